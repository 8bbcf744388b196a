/*
 * Inserts fixed demo rows with hard-coded keys in five steps, which fillCorrections runs in order.
 * The steps cover bank accounts with their source details and the rows that point to detail 9002;
 * units of measure; the health programme's sheets and their alterations; one chart row; and
 * settlements with their commitments and notes. Amounts pass through money, which wraps cents in a
 * Currency value. Alterations use sheets 9101 to 9103 and settlements use 9101 and 9102, so
 * insertAlterations runs before insertSettlements. Every statement is a plain INSERT with no
 * existence check.
 */
#include "demo/DemoCorrections.h"

#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QVariant>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

// Year of every date built in this file.
constexpr int kYear = 2016;

// Turns cents into a Currency QVariant, so 150000 stands for 1500.00.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// Two accounts typed without the court's agency and account fields: the
// prefecture's agreement account, whose sources were kept as 1/00/000 and
// 2/00/000 with pointers to the second, and the chamber's reserve account,
// kept under 2/00/000 alone.
void insertAccounts(Connection& c)
{
    // The statement fixes FONGRUPO 1, FONCODIGO 00 and VINGRUPO 000 for both accounts. The
    // parameters fill account, entity, name, CLASSPI, bank, agency and CONTAC, in that order.
    const QString account = QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BANCO, AGENCIA, CONTAC, FONGRUPO, FONCODIGO, VINGRUPO) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, '1', '00', '000')");
    c.execute(account, {QStringLiteral("58.213-X"), 1, QStringLiteral("BANCO DO BRASIL - CONVÊNIO SAÚDE"),
                        QStringLiteral("2"), QStringLiteral("001"), QStringLiteral("1234-5"),
                        QStringLiteral("111110104")});
    c.execute(account, {QStringLiteral("7.310-2"), 2, QStringLiteral("CAIXA ECONÔMICA FEDERAL - RESERVA"),
                        QStringLiteral("1"), QStringLiteral("104"), QStringLiteral("0871"),
                        QStringLiteral("111110104")});

    // The details differ only in FONGRUPO and balance. Account 58.213-X gets 9001 under 1 with
    // 1500.00 and 9002 under 2 with 320.50. Account 7.310-2 gets only 9003 under 2 with 80.00.
    const QString detail = QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, SALDOINICIAL) "
        "VALUES (?, ?, ?, '00', '000', ?)");
    c.execute(detail, {9001, QStringLiteral("58.213-X"), QStringLiteral("1"), money(150000)});
    c.execute(detail, {9002, QStringLiteral("58.213-X"), QStringLiteral("2"), money(32050)});
    c.execute(detail, {9003, QStringLiteral("7.310-2"), QStringLiteral("2"), money(8000)});

    // The agreement, the source link to sheet 101 and the extra-budget control all point to detail
    // 9002, the 2/00/000 detail of 58.213-X.
    c.execute(QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, NOME, CONTA, CONTAD) VALUES (?, ?, ?, ?, ?)"),
              {1, 1, QStringLiteral("CONVÊNIO ESTADUAL DE ATENÇÃO BÁSICA"), QStringLiteral("58.213-X"), 9002});
    c.execute(QStringLiteral("INSERT INTO DESCON_RECDIS (ID, CONTA, CONTAD, FICHA) VALUES (?, ?, ?, ?)"),
              {1, QStringLiteral("58.213-X"), 9002, 101});
    c.execute(QStringLiteral("INSERT INTO CONTROLE_EXTRA (ID, EMPRESA, EXTRA, CONTA, CONTAD) VALUES (?, ?, ?, ?, ?)"),
              {1, 1, 0, QStringLiteral("58.213-X"), 9002});
}

void insertUnits(Connection& c)
{
    struct Unit
    {
        const char* descricao;
        const char* sigla;
        const char* codigo;
    };
    // Only LITRO has a court code; a null code is bound as a null QVariant. Metro and MÊS share
    // the sigla M.
    const Unit units[] = {
        {"UNIDADE", "UN", nullptr},   {"Metro", "M", nullptr},    {"MÊS", "M", nullptr},
        {"QUILOGRAMA", "KG", nullptr}, {"CAIXA", "CX", nullptr},   {"LITRO", "L", "06"},
        {"HORA", "H", nullptr},       {"METRO QUADRADO", "M²", nullptr},
    };
    // Codes are assigned 1 to 8 in array order.
    int code = 0;
    for (const Unit& u : units)
        c.execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (CODIGO, DESCRICAO, SIGLA, TCEZN_COD) VALUES (?, ?, ?, ?)"),
                  {++code, QString::fromUtf8(u.descricao), QString::fromUtf8(u.sigla),
                   u.codigo ? QVariant(QString::fromLatin1(u.codigo)) : QVariant()});
}

// The prefecture's expense sheets of the health programme, and the budget
// alterations of the half year on them: a supplementation by surplus, a
// reallocation (annulled on one sheet, supplemented on another), a special
// credit by excess collection, and one already typed.
void insertAlterations(Connection& c)
{
    // Every sheet belongs to entity 1, organ 02, function 10, subfunction 301 and source 1/00/000,
    // and is not extra. The parameters give sheet, programme, project, element, BALCO, DOTAC and
    // CREDITO. Sheet 9103 has a zero appropriation and CREDITO 'ES'.
    const QString sheet = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, ORGAO, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, VINGRUPO, EXTRA, BALCO, DOTAC, CREDITO) "
        "VALUES (?, 1, ?, '02', '10', '301', ?, '3', '3', '90', ?, '00', '1', '00', '000', 'N', ?, ?, ?)");
    c.execute(sheet, {9101, QStringLiteral("0010"), QStringLiteral("2001"), QStringLiteral("30"),
                      QStringLiteral("333903000"), money(5000000), QVariant()});
    c.execute(sheet, {9102, QStringLiteral("0010"), QStringLiteral("2001"), QStringLiteral("36"),
                      QStringLiteral("333903600"), money(2000000), QVariant()});
    c.execute(sheet, {9103, QStringLiteral("0010"), QStringLiteral("1001"), QStringLiteral("39"),
                      QStringLiteral("333903900"), money(0), QStringLiteral("ES")});

    // Launch 9002 is written twice: -2000.00 on 9101 and +2000.00 on 9102, so the reallocation
    // nets to zero. Launch 9004 has the same IE 3 as 9001 and is the only launch with TIPO_QV
    // filled.
    const QString launch =
        QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE, TIPO_QV) VALUES (?, ?, ?, ?, ?, ?, ?)");
    c.execute(launch, {9001, 9101, QDate(kYear, 2, 15), money(500000), QStringLiteral("012/2016"), 3, QVariant()});
    c.execute(launch, {9002, 9101, QDate(kYear, 3, 10), money(-200000), QStringLiteral("021/2016"), 1, QVariant()});
    c.execute(launch, {9002, 9102, QDate(kYear, 3, 10), money(200000), QStringLiteral("021/2016"), 1, QVariant()});
    c.execute(launch, {9003, 9103, QDate(kYear, 4, 5), money(800000), QStringLiteral("033/2016"), 2, QVariant()});
    c.execute(launch, {9004, 9102, QDate(kYear, 5, 20), money(100000), QStringLiteral("040/2016"), 3,
                       QStringLiteral("01 - Suplementação - Superávit Financeiro")});
}

void insertChart(Connection& c)
{
    // Account 431910000 gets every level N1 to N7 filled and a court code equal to its own code.
    c.execute(QStringLiteral(
                  "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, N1, N2, N3, N4, N5, N6, N7, ESCRITURACAO, "
                  "CODIGO_TCE, ENVIADO_TCE, USUARIO) VALUES ('431910000', ?, 'C', 'A', ?, '4', '43', '431', '4319', "
                  "'43191', '431910000', '431910000', 'S', '431910000', '01', 'K')"),
              {QStringLiteral("GANHOS COM ALIENAÇÃO DE DEMAIS ATIVOS"),
               QStringLiteral("Registra o ganho com a alienação de ativos não classificados em outras contas.")});
}

// The prefecture's settlements of January to June, none numbered yet: the
// first monthly run creates the document counters and numbers its month
// from them, and the earlier months from their own keys. The advance of
// April was numbered when it was paid; its devolution of June takes that
// document.
void insertSettlements(Connection& c)
{
    // A null doc and a zero numero are written as NULL. A pkempa of 0 means there is no linked
    // commitment.
    struct Settlement
    {
        int pkemp;
        int ficha;
        const char* tpem;
        int month;
        int day;
        qint64 cents;
        const char* doc; // null: no document typed
        qint64 numero;   // 0: no number
        int pkempa;
    };
    // Keys run from 9001 to 9011. Only the advance 9005 has a document number. The devolution 9011
    // points to 9005 through pkempa and has no document.
    const Settlement settlements[] = {
        {9001, 9101, "OR", 1, 20, 120000, "RECIBO", 0, 0},
        {9002, 9102, "OR", 2, 18, 4530000, "FOLHA DE PAGAMEN", 0, 0},
        {9003, 9101, "OR", 3, 9, 89000, "NOTA FISCAL", 0, 0},
        {9004, 9102, "OR", 4, 14, 41000, "BILHETE PASSAGEM", 0, 0},
        {9005, 9101, "AD", 4, 22, 60000, "RECIBO", 4512, 0},
        {9006, 9102, "OR", 5, 11, 27000, "DIÁRIA", 0, 0},
        {9007, 9101, "OR", 6, 3, 150000, "RECIBO", 0, 0},
        {9008, 9102, "OR", 6, 3, 4610000, "FOLHA DE PAGAMEN", 0, 0},
        {9009, 9101, "OR", 6, 17, 38000, "BILHETE PASSAGEM", 0, 0},
        {9010, 9101, "OR", 6, 24, 99000, "NOTA FISCAL", 0, 0},
        {9011, 9101, "DA", 6, 28, 15000, nullptr, 0, 9005},
    };
    for (const Settlement& s : settlements) {
        const QDate day(kYear, s.month, s.day);
        // Each settlement first gets its commitment, dated five days before the settlement. NEMPG
        // is the key minus 8100, so 9001 gives 901 and 9011 gives 911.
        c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, HISTO, PKEMPA) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {s.pkemp, s.ficha, s.pkemp - 9000 + 900, day.addDays(-5), QString::fromLatin1(s.tpem),
                   money(s.cents), QStringLiteral("DESPESA DO PROGRAMA DE SAÚDE DA FAMÍLIA"),
                   s.pkempa ? QVariant(s.pkempa) : QVariant()});
        // Each commitment then gets one settlement, NUMSUB 1, for its full amount on the
        // settlement date.
        c.execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC, NUMERODOC) "
                                 "VALUES (?, 1, ?, ?, ?, ?, ?)"),
                  {s.pkemp, day, money(s.cents), QStringLiteral("LIQUIDAÇÃO DA DESPESA"),
                   s.doc ? QVariant(QString::fromUtf8(s.doc)) : QVariant(),
                   s.numero ? QVariant(s.numero) : QVariant()});
    }
    // Only the two invoice settlements, 9003 and 9010, get a series A note, for their full amount
    // on their settlement date.
    const QString note =
        QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (?, 1, ?, 'A', ?, ?)");
    c.execute(note, {9003, QStringLiteral("000457"), QDate(kYear, 3, 9), money(89000)});
    c.execute(note, {9010, QStringLiteral("001022"), QDate(kYear, 6, 24), money(99000)});
}

} // namespace

void fillCorrections(Connection& connection)
{
    insertAccounts(connection);
    insertUnits(connection);
    insertAlterations(connection);
    insertChart(connection);
    insertSettlements(connection);
}

} // namespace demo
