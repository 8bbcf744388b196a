/*
 * Adds revenue-side data on top of existing sheets and accounts: source details for accounts that
 * lack them, June revenue entries of the fund (entity 3), and budget-alteration decrees and
 * launches. Each step reads what earlier fills or steps wrote. fundRevenue needs the fund's
 * revenue sheet and the details accountSources creates, and it writes nothing without that sheet.
 * alterations needs two of the fund's expense sheets for its fund part and takes the budget law
 * from PARAMORC. New keys continue from the table's current maximum wherever the code computes
 * them.
 */
#include "demo/DemoRevenue.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kYear = 2016;
constexpr int kFundo = 3;

// Amounts are kept in integer cents and bound as Currency: 150000 becomes 1500.00.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// Returns MAX + 1 of the query's first column. On an empty table the maximum is null and reads as
// 0, so numbering starts at 1.
int nextValue(Connection& c, const char* sql)
{
    auto q = c.query(QString::fromLatin1(sql));
    q.execute();
    const int value = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return value + 1;
}

// Every account of the entities without a source gets the source of its own
// register (1/00/100), and every revenue entry its account's source.
void accountSources(Connection& c)
{
    QStringList accounts;
    auto q = c.query(QStringLiteral("SELECT A.CONTA FROM DESCON A WHERE NOT EXISTS "
                                    "(SELECT 1 FROM DESCON_DETALHE D WHERE D.CONTA = A.CONTA) ORDER BY A.CONTA"));
    q.execute();
    while (q.next())
        accounts << q.value(0).toString();
    q.close();
    // New detail keys start at 8001 (pre-increment) and rise by one per account, in account order.
    int contad = 8000;
    for (const QString& account : accounts)
        c.execute(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO) "
                                 "VALUES (?, ?, '1', '00', '000')"),
                  {++contad, account});
    // Revenue entries that have an account but no detail get their account's lowest detail with
    // source 1/00 and link 000, such as the one just created for accounts that had none.
    c.execute(QStringLiteral("UPDATE RECEIT R SET CONTAD = (SELECT MIN(D.CONTAD) FROM DESCON_DETALHE D "
                             "WHERE D.CONTA = R.CONTA AND D.FONGRUPO = '1' AND D.FONCODIGO = '00' "
                             "AND D.VINGRUPO = '000') WHERE R.CONTAD IS NULL AND R.CONTA IS NOT NULL"));
}

// The fund's June beyond its monthly collections: a collection into the
// health source of its bank account, a discount, and annulments.
void fundRevenue(Connection& c)
{
    // The fund's first non-extra revenue sheet with this COD_QV receives all four entries; without
    // one, nothing below is written.
    auto q = c.query(QStringLiteral("SELECT FIRST 1 D.FICHA FROM RECDIS D WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
                                    "AND D.COD_QV = '1721330100' ORDER BY D.FICHA"));
    q.execute({kFundo});
    if (!q.next())
        return;
    const int sheet = q.value(0).toInt();
    q.close();
    // The fund's accounts as the demo numbers them: entity, then 001 cash, 002 bank.
    const QString bank = QString::number(kFundo) + QStringLiteral("002");
    const QString cash = QString::number(kFundo) + QStringLiteral("001");
    // The bank account's health source, unless the treasury gave it one.
    int health = 0;
    {
        // An existing 1/02/000 detail on the bank account is reused. Otherwise a new one is
        // created with the next free CONTAD.
        auto h = c.query(QStringLiteral("SELECT CONTAD FROM DESCON_DETALHE WHERE CONTA = ? AND FONGRUPO = '1' "
                                        "AND FONCODIGO = '02' AND VINGRUPO = '000'"));
        h.execute({bank});
        health = h.next() ? h.value(0).toInt() : 0;
        h.close();
    }
    if (health == 0) {
        health = nextValue(c, "SELECT MAX(CONTAD) FROM DESCON_DETALHE");
        c.execute(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO) "
                                 "VALUES (?, ?, '1', '02', '000')"),
                  {health, bank});
    }
    // The lowest detail with source code 00 on an account, or 0 when there is none (MIN yields a
    // null value).
    const auto sourceOf = [&c](const QString& account) {
        auto s = c.query(QStringLiteral("SELECT MIN(CONTAD) FROM DESCON_DETALHE WHERE CONTA = ? AND FONCODIGO = '00'"));
        s.execute({account});
        const int contad = s.next() ? s.value(0).toInt() : 0;
        s.close();
        return contad;
    };
    // Both lookups run after accountSources, so an account that had no detail now has one with
    // code 00.
    const int ordinary = sourceOf(bank);
    const int cashSource = sourceOf(cash);

    struct Entry
    {
        int day;
        qint64 cents;
        const QString* account;
        int contad;
        const char* history;
    };
    // Positive entries are collections and negative ones annulments: 1500.00 and 80.00 in, 250.00
    // and 40.00 out. The bank account nets 1330.00 and the cash account -40.00.
    const Entry entries[] = {
        {12, 150000, &bank, health, "RECEITA DO SUS - COMPLEMENTO DA ATENÇÃO BÁSICA"},
        {14, 8000, &bank, ordinary, "Receita Desc. - DESCONTO NA TRANSFERÊNCIA DO SUS"},
        {20, -25000, &bank, ordinary, "ANULAÇÃO DE RECEITA DO SUS - DEVOLUÇÃO AO FUNDO NACIONAL"},
        {21, -4000, &cash, cashSource, "ANULAÇÃO DE RECEITA DO SUS - ESTORNO NO CAIXA"},
    };
    // Entry numbers continue from RECEIT's maximum, one per entry. Receipt and launch dates are
    // the same June day.
    int nlanc = nextValue(c, "SELECT MAX(NLANC) FROM RECEIT");
    for (const Entry& e : entries) {
        const QDate day(kYear, 6, e.day);
        c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, CONTA, CONTAD, HISTO) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {nlanc++, sheet, day, day, money(e.cents), *e.account, e.contad, QString::fromUtf8(e.history)});
    }
}

// The decrees of the prefecture's alterations of February to May, under the
// laws that authorised them, and the fund's alterations: in May a
// supplementation under a law of its own (whose text the court wants beside
// May's files), in June a supplementation by annulment of another sheet and a
// transposition (court type 16), both under the budget law's authorisation.
void alterations(Connection& c)
{
    // The four prefecture decrees are written before any check, so they exist even when the fund's
    // part below is skipped.
    const QString decree = QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (?, ?, ?, ?)");
    c.execute(decree, {QStringLiteral("012/2016"), QStringLiteral("1701/2016"), QDate(kYear, 2, 1),
                       QDate(kYear, 2, 15)});
    c.execute(decree, {QStringLiteral("021/2016"), QStringLiteral("1701/2016"), QDate(kYear, 2, 1),
                       QDate(kYear, 3, 10)});
    c.execute(decree, {QStringLiteral("033/2016"), QStringLiteral("1712/2016"), QDate(kYear, 3, 28),
                       QDate(kYear, 4, 5)});
    c.execute(decree, {QStringLiteral("040/2016"), QStringLiteral("1701/2016"), QDate(kYear, 2, 1),
                       QDate(kYear, 5, 20)});

    // The fund's first two non-extra expense sheets, in FICHA order. In each pair below, the first
    // sheet receives and the second gives up.
    QList<int> sheets;
    auto q = c.query(QStringLiteral("SELECT FIRST 2 FICHA FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N' ORDER BY FICHA"));
    q.execute({kFundo});
    while (q.next())
        sheets << q.value(0).toInt();
    q.close();
    // The law from PARAMORC's first row, or null when there is none; the June decrees then carry
    // no law.
    auto budgetLaw = c.query(QStringLiteral("SELECT FIRST 1 LEI FROM PARAMORC"));
    budgetLaw.execute();
    const QVariant lei = budgetLaw.next() ? budgetLaw.value(0) : QVariant();
    budgetLaw.close();
    // With fewer than two sheets, neither the fund's decrees nor its launches are written.
    if (sheets.size() < 2)
        return;
    c.execute(decree, {QStringLiteral("045/2016"), QStringLiteral("1730/2016"), QDate(kYear, 5, 2),
                       QDate(kYear, 5, 12)});
    c.execute(decree, {QStringLiteral("051/2016"), lei, QDate(2015, 12, 15), QDate(kYear, 6, 8)});
    c.execute(decree, {QStringLiteral("052/2016"), lei, QDate(2015, 12, 15), QDate(kYear, 6, 22)});
    const QString launch = QStringLiteral(
        "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE, TIPO_QV) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Launch 9500 is a lone supplementation of 1000.00 with IE 2. The 9501 and 9502 pairs have IE
    // 1, and each pair shares one NLANC across its two rows.
    c.execute(launch, {9500, sheets[0], QDate(kYear, 5, 12), money(100000), QStringLiteral("045/2016"), 2,
                       QStringLiteral("01 - Suplementação - Excesso de Arrecadação")});
    c.execute(launch, {9501, sheets[0], QDate(kYear, 6, 8), money(250000), QStringLiteral("051/2016"), 1,
                       QStringLiteral("01 - Suplementação - Anulação de Dotação")});
    // Each pair moves one amount from the second sheet to the first, so 2500.00 and 400.00 net to
    // zero across the fund's sheets.
    c.execute(launch, {9501, sheets[1], QDate(kYear, 6, 8), money(-250000), QStringLiteral("051/2016"), 1,
                       QStringLiteral("02 - Anulação de Dotação")});
    c.execute(launch, {9502, sheets[0], QDate(kYear, 6, 22), money(40000), QStringLiteral("052/2016"), 1,
                       QStringLiteral("16 - Transposição")});
    c.execute(launch, {9502, sheets[1], QDate(kYear, 6, 22), money(-40000), QStringLiteral("052/2016"), 1,
                       QStringLiteral("16 - Transposição")});
}

} // namespace

// accountSources runs first because fundRevenue's lookups of code-00 details rely on the details
// it creates, and fundRevenue's new health detail takes the key after them.
void fillRevenue(Connection& connection)
{
    accountSources(connection);
    fundRevenue(connection);
    alterations(connection);
}

} // namespace demo
