#include "demo/DemoGeneration.h"

#include "demo/DemoStatements.h"
#include "demo/Random.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kYear = 2016;
constexpr int kEntities = 3;
// Entry types of the journal: the year's opening lines (no event) are type 1,
// which the trial balances keep out of the movement; every operation of the
// year is an ordinary entry (3), the month's movement.
constexpr int kAbertura = 1;
constexpr int kOrdinario = 3;
// The chamber's sheet of the transfers it receives, and the numbers of their
// revenue entries (the month's is this number plus the month), apart from
// the numbers of the monthly collections.
constexpr int kFichaDuodecimo = 8802;
constexpr int kLancamentoDuodecimo = 47000;
// June's transfer is the one the statements show (185.000,00).
constexpr qint64 kDuodecimoDeJunho = 18500000;

const QStringList kMonthNames = {
    QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
    QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
};

// The revenue rubrics of the demo and the entity whose sheet takes them.
struct Rubric
{
    const char* code;
    const char* name;
    int entity;
};
const Rubric kRubrics[] = {
    {"1112020000", "IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU", 1},
    {"1113050100", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISSQN", 1},
    {"1721010200", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM", 1},
    {"1721330100", "TRANSFERÊNCIAS DE RECURSOS DO SUS - ATENÇÃO BÁSICA", 3},
};

// The accounts of each entity: cash (class 3), current account (class 1) and
// investment account (class 2). Numbers are the entity followed by the kind.
// The cash account has its ledger account under the chart's cash heading, as
// the statements that state the cash read it; the bank accounts take theirs
// with their names at the bank (DemoAnexosPrestacao).
struct AccountKind
{
    const char* classPi;
    const char* name;
    const char* bank;
    const char* ledger;
};
const AccountKind kAccounts[] = {
    {"3", "CAIXA", nullptr, "311110100"},
    {"1", "BANCO DO BRASIL - MOVIMENTO", "001", nullptr},
    {"2", "CAIXA ECONÔMICA FEDERAL - APLICAÇÃO", "104", nullptr},
};

QString account(int entity, int kind)
{
    return QStringLiteral("%1%2").arg(entity).arg(kind + 1, 3, 10, QChar(u'0'));
}

// The journal of the demo: each operation posts a debit and a credit line.
class Journal
{
public:
    explicit Journal(Connection& c) : m_c(c) {}

    struct Line
    {
        int entity;
        QDate date;
        const char* chart;
        const char* title;
        QString history;
        QVariant event;
        QVariant key;
        QVariant revenueEntry;
        QVariant bankAccount;
    };

    void post(const Line& debit, const Line& credit, const Currency& amount)
    {
        insert(debit, amount, Currency());
        insert(credit, Currency(), amount);
    }

private:
    void insert(const Line& l, const Currency& debit, const Currency& credit)
    {
        m_c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, TITCO, HISTO, DISCRI, DEBIT, "
                                   "CREDI, IE, EVENTO, CHAVE, RECEIT, CONTA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {++m_sequence, l.entity, l.date, QString::fromLatin1(l.chart), QString::fromUtf8(l.title),
                     l.history, l.history, QVariant::fromValue(debit), QVariant::fromValue(credit),
                     l.event.isNull() ? kAbertura : kOrdinario, l.event, l.key,
                     l.revenueEntry, l.bankAccount});
    }

    Connection& m_c;
    int m_sequence = 0;
};

void insertAccounts(Connection& c, Random& random, Journal& journal)
{
    const QString sql = QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BANCO, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, "
        "DV_CONTA_XML, CONTAC, BALCO, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', "
        "'00', '000')");
    for (int entity = 1; entity <= kEntities; ++entity) {
        for (int kind = 0; kind < static_cast<int>(std::size(kAccounts)); ++kind) {
            const AccountKind& k = kAccounts[kind];
            const bool bank = k.bank != nullptr;
            const QString agency = bank ? random.digits(4) : QString();
            const QString number = bank ? random.digits(8) : QString();
            const QString digit = bank ? random.digits(1) : QString();
            c.execute(sql, {account(entity, kind), entity, QString::fromUtf8(k.name), QString::fromLatin1(k.classPi),
                            bank ? QVariant(QString::fromLatin1(k.bank)) : QVariant(), agency,
                            bank ? QVariant(agency) : QVariant(), bank ? QVariant(random.digits(1)) : QVariant(),
                            bank ? QVariant(number) : QVariant(), bank ? QVariant(digit) : QVariant(),
                            QStringLiteral("1111101%1").arg(kind + 1, 2, 10, QChar(u'0')),
                            k.ledger ? QVariant(QString::fromLatin1(k.ledger)) : QVariant()});
            // Opening balance: a journal line without event or key.
            const Currency opening = Currency::fromCents(random.between(100000, 5000000));
            journal.post({entity,
                          QDate(kYear, 1, 1),
                          "111110100",
                          "BANCOS CONTA MOVIMENTO",
                          QStringLiteral("SALDO DE ABERTURA"),
                          {},
                          {},
                          {},
                          account(entity, kind)},
                         {entity,
                          QDate(kYear, 1, 1),
                          "237110100",
                          "SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES",
                          QStringLiteral("SALDO DE ABERTURA"),
                          {},
                          {},
                          {},
                          {}},
                         opening);
        }
    }
}

void insertSheets(Connection& c)
{
    int sheet = 100;
    for (const Rubric& r : kRubrics) {
        const QString code = QString::fromLatin1(r.code);
        c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES (?, ?, 'A')"),
                  {code, QString::fromUtf8(r.name)});
        c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO, "
                                 "VINCODIGO, COD_QV, EXTRA) VALUES (?, ?, ?, '1', '00', '000', '000', ?, 'N')"),
                  {++sheet, r.entity, code, code});
    }
}

// The chamber's extra-budget revenue sheet of the transfers it receives from
// the prefecture: a '3237' sheet posting to an extra-budget account of the
// court's type "04 - Transferências Financeiras", subtype "Câmara Municipal",
// detail "Duodécimo".
void insertTransferSheet(Connection& c)
{
    insertDuodecimoAccount(c, kFichaDuodecimo, 2, QStringLiteral("REPASSE FINANCEIRO RECEBIDO - DUODÉCIMO"));
    c.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370102', ?)"),
              {QStringLiteral("REPASSE FINANCEIRO RECEBIDO - DUODÉCIMO")});
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA, "
                             "FICHA_EXTRA, BALCO) VALUES (?, 2, '1', '00', '000', '000', 'S', ?, '32370102')"),
              {kFichaDuodecimo, kFichaDuodecimo});
}

} // namespace

void fillGeneration(Connection& c, Random& random, const Options& options)
{
    c.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ?"),
              {QDate(kYear, kDemoClosedMonth, 1).addMonths(1).addDays(-1)});
    for (int entity = 1; entity <= kEntities; ++entity)
        for (int month = 1; month < kDemoClosedMonth; ++month)
            c.execute(
                QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('QV', ?, ?, ?, ?)"),
                {entity, kYear, month, QDate(kYear, month + 1, 15)});

    // Organ and unit changes: one of March that ended in April, one of June
    // still in force, and one of June without an end date.
    const QString change = QStringLiteral(
        "INSERT INTO TCEQV_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, UNID_DEST, DATA_INICIO, DATA_FIM, "
        "JUSTIFICATIVA) VALUES (0, ?, ?, 1, ?, ?, ?, ?, ?)");
    c.execute(
        change,
        {1, 1, 1, 2, QDate(kYear, 3, 10), QDate(kYear, 4, 30),
         QStringLiteral("CRIAÇÃO TEMPORÁRIA DA UNIDADE DE OBRAS (DECRETO Nº %1/2016)").arg(random.between(10, 99))});
    c.execute(change, {3, 3, 3, 2, QDate(kYear, 6, 1), QDate(kYear, 12, 31),
                       QStringLiteral("REORGANIZAÇÃO ADMINISTRATIVA DO FUNDO MUNICIPAL DE SAÚDE (LEI MUNICIPAL Nº "
                                      "%1/2016)")
                           .arg(random.between(1000, 1999))});
    c.execute(change,
              {2, 2, 2, 2, QDate(kYear, 6, 15), QVariant(), QStringLiteral("NOVA UNIDADE DA ESCOLA DO LEGISLATIVO")});

    Journal journal(c);
    insertAccounts(c, random, journal);
    insertSheets(c);
    insertTransferSheet(c);

    // Every month's revenue entries, each deposited in the entity's current
    // account by a credit order of the same day.
    int entry = 0;
    int creditOrder = 0;
    int transfer = 0;
    for (int month = 1; month <= kDemoClosedMonth; ++month) {
        int sheet = 100;
        for (const Rubric& r : kRubrics) {
            ++sheet;
            for (int i = 0; i < options.scale; ++i) {
                const QDate day(kYear, month, random.between(2, 28));
                const Currency amount = Currency::fromCents(random.between(50000, 30000000));
                const QString bank = account(r.entity, 1);
                const QString history =
                    QStringLiteral("RECEITA DE %1 - %2")
                        .arg(QString::fromUtf8(r.name).section(u' ', 0, 3), kMonthNames.at(month - 1));
                ++creditOrder;
                c.execute(
                    QStringLiteral("INSERT INTO ORDCRE (ORDCRE, CONTA, DTLAN, VALOR, NOME) VALUES (?, ?, ?, ?, ?)"),
                    {creditOrder, bank, day, QVariant::fromValue(amount), history.left(100)});
                c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, CONTA, HISTO, ORDCRE) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {++entry, sheet, day, day, QVariant::fromValue(amount), bank, history, creditOrder});
                journal.post({r.entity, day, "111110100", "BANCOS CONTA MOVIMENTO", history, QStringLiteral("1.R.001"),
                              QString::number(entry), entry, bank},
                             {r.entity,
                              day,
                              "621200000",
                              "RECEITA REALIZADA",
                              history,
                              QStringLiteral("1.R.001"),
                              QString::number(entry),
                              entry,
                              {}},
                             amount);
            }
        }
        // The monthly transfer of the prefecture to the chamber (the prefecture
        // pays it by an extra-budget order, DemoTreasury), received in the
        // chamber's current account: a credit order and the extra-budget
        // receipt it deposits.
        const QDate day(kYear, month, 20);
        const Currency drawn = Currency::fromCents(random.between(8000000, 12000000));
        const Currency amount = month == 6 ? Currency::fromCents(kDuodecimoDeJunho) : drawn;
        const QString history = QStringLiteral("DUODÉCIMO DE ") + kMonthNames.at(month - 1);
        c.execute(QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, "
                                 "CONTAORIGEM, CONTADESTINO, HISTO, DTLAN, VALOR) VALUES (?, 1, 2, ?, ?, ?, ?, ?)"),
                  {++transfer, account(1, 1), account(2, 1), history, day, amount.toDouble()});
        c.execute(QStringLiteral("INSERT INTO ORDCRE (ORDCRE, CONTA, DTLAN, VALOR, NOME, TRANSFENTIDADE) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {++creditOrder, account(2, 1), day, QVariant::fromValue(amount), history, transfer});
        c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, CONTA, HISTO, ORDCRE, "
                                 "TRANSFENTIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {kLancamentoDuodecimo + month, kFichaDuodecimo, day, day, QVariant::fromValue(amount),
                   account(2, 1), history, creditOrder, transfer});
        journal.post({2,
                      day,
                      "111110100",
                      "BANCOS CONTA MOVIMENTO",
                      history,
                      QStringLiteral("3.R.070"),
                      QString::number(transfer),
                      {},
                      account(2, 1)},
                     {2,
                      day,
                      "451120100",
                      "TRANSFERÊNCIAS RECEBIDAS PARA EXECUÇÃO ORÇAMENTÁRIA",
                      history,
                      QStringLiteral("3.R.070"),
                      QString::number(transfer),
                      {},
                      {}},
                     amount);
    }
}

} // namespace demo
