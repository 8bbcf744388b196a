/*
 * Runs the correction step FazAjustes on a test database to check how it numbers settlement
 * documents. The fixture writes a client row, two entities and four expense sheets. settle and
 * note add commitments, settlements and their notes. Each test then runs one or more correction
 * scopes and reads the numbers back through VIEWLIQ and the yearly counters through TCE_CONTROLE.
 * The cases are a first run of the year, counters already present, a period cut short, a planning
 * run and a counter that is not a number, and one test runs twice to show that a repeated run
 * changes nothing.
 */
#include "generation/FazAjustes.h"

#include "db/TestDatabase.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <gtest/gtest.h>

using generation::CorrectionResults;
using generation::CorrectionScope;
using platform::Currency;
using testsupport::TestDatabase;

namespace {

constexpr int kYear = 2016;

// Scope of one month for entity: the month as two digits, from its first to its last day; month 2
// gives 02, from the 1st to the 29th, since 2016 is a leap year.
CorrectionScope monthly(int entity, int month)
{
    const QDate first(kYear, month, 1);
    return {QString::number(entity), QStringLiteral("2016"), QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')),
            first, first.addMonths(1).addDays(-1)};
}

// The document numbering of the month's settlements: sheets 1 (budget), 2
// (extra-budget of remainders, account 3211...) and 3 (other extra-budget) of
// entity 1, sheet 4 of entity 2.
class DocumentNumbersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // EST holds QV, the UF that the counters query filters on.
        db.insert(QStringLiteral("CADCLI"),
                  {{QStringLiteral("MEXER"), QStringLiteral("2016")}, {QStringLiteral("EST"), QStringLiteral("QV")}});
        for (int e = 1; e <= 2; ++e)
            db.insert(QStringLiteral("TABEMPRESA"), {{QStringLiteral("EMPRESA"), e}});
        struct Sheet
        {
            int ficha;
            int empresa;
            const char* extra;
            const char* balco;
        };
        // Sheet 4 belongs to entity 2, so its settlements stay out of every entity-1 run.
        for (const Sheet& s : {Sheet{1, 1, "N", "333903000"}, Sheet{2, 1, "S", "321101"}, Sheet{3, 1, "S", "218811"},
                               Sheet{4, 2, "N", "333903000"}})
            db.insert(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), s.ficha},
                                                 {QStringLiteral("EMPRESA"), s.empresa},
                                                 {QStringLiteral("EXTRA"), QString::fromLatin1(s.extra)},
                                                 {QStringLiteral("BALCO"), QString::fromLatin1(s.balco)}});
    }

    platform::db::Connection& c() { return db.connection(); }

    // Filled in member order; the trailing members default to 100,00, no number, type OR and no
    // related commitment.
    struct Settlement
    {
        qint64 pkemp;
        int numsub;
        int ficha;
        int month;
        int day;
        const char* doc;
        qint64 cents = 10000;
        QVariant numero = {};
        const char* tpem = "OR";
        QVariant pkempa = {};
    };

    // Writes the commitment only the first time its pkemp appears, so several sub-numbers share
    // one DESPES row whose sheet, date, type and related commitment come from the first call.
    // Every call adds a DESLIQ row, with a null DOC when doc is null.
    void settle(const Settlement& s)
    {
        const QDate date(kYear, s.month, s.day);
        auto exists = c().query(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE PKEMP = ?"));
        exists.execute({s.pkemp});
        exists.next();
        const bool known = exists.value(0).toInt() > 0;
        exists.close();
        if (!known)
            db.insert(QStringLiteral("DESPES"), {{QStringLiteral("PKEMP"), s.pkemp},
                                                 {QStringLiteral("FICHA"), s.ficha},
                                                 {QStringLiteral("DATAE"), date},
                                                 {QStringLiteral("TPEM"), QString::fromLatin1(s.tpem)},
                                                 {QStringLiteral("PKEMPA"), s.pkempa}});
        db.insert(QStringLiteral("DESLIQ"), {{QStringLiteral("PKEMP"), s.pkemp},
                                             {QStringLiteral("NUMSUB"), s.numsub},
                                             {QStringLiteral("DATAE"), date},
                                             {QStringLiteral("VADEM"), QVariant::fromValue(Currency::fromCents(s.cents))},
                                             {QStringLiteral("DOC"), s.doc ? QVariant(QString::fromUtf8(s.doc)) : QVariant()},
                                             {QStringLiteral("NUMERODOC"), s.numero}});
    }

    void note(qint64 pkemp, int numsub, const char* nota)
    {
        db.insert(QStringLiteral("NOTA"), {{QStringLiteral("PKEMP"), pkemp},
                                           {QStringLiteral("NUMSUB"), numsub},
                                           {QStringLiteral("NOTA"), QString::fromLatin1(nota)}});
    }

    // Reads the number back through VIEWLIQ; a missing row gives the text <no row>, which differs
    // both from a number and from the null of an unnumbered settlement.
    QVariant numero(qint64 pkemp, int numsub)
    {
        auto q = c().query(QStringLiteral("SELECT NUMERODOC FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?"));
        q.execute({pkemp, numsub});
        const QVariant v = q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
        q.close();
        return v;
    }

    // Same lookup for DOC, giving <no row> when the settlement is absent.
    QString doc(qint64 pkemp, int numsub)
    {
        auto q = c().query(QStringLiteral("SELECT DOC FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?"));
        q.execute({pkemp, numsub});
        const QString v = q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
        q.close();
        return v;
    }

    // Kind -> "CONTROLE/MES_INICIO" of the entity's counters of the year.
    QStringList counters(int entity)
    {
        // Nulls show as <null> and rows are sorted by kind, so the order is CUPOM, FOLHA, RECIBO.
        auto q = c().query(QStringLiteral("SELECT TRIM(TIPO_CONTROLE) || '=' || COALESCE(CONTROLE, '<null>') || '/' || "
                                          "COALESCE(MES_INICIO, '<null>') FROM TCE_CONTROLE "
                                          "WHERE UF = 'QV' AND EMPRESA = ? AND ANO = 2016 ORDER BY TIPO_CONTROLE"));
        q.execute({entity});
        QStringList rows;
        while (q.next())
            rows.append(q.value(0).toString());
        return rows;
    }

    // Each call is a separate correction run over the same database.
    CorrectionResults run(const CorrectionScope& scope) { return generation::FazAjustes(c(), scope); }

    TestDatabase db;
};

TEST_F(DocumentNumbersTest, TheFirstMonthNumbersItsSettlementsFromNewCountersAndTheEarlierMonthsFromTheirKeys)
{
    // The null QVariant that an unnumbered settlement reads back as.
    const QVariant none;
    // March, the month of the run.
    settle({101, 1, 1, 3, 2, "BILHETE PASSAGEM"});
    settle({100, 1, 1, 3, 5, "RECIBO"});
    settle({100, 2, 1, 3, 5, "FOLHA DE PAGAMEN"});
    settle({102, 1, 1, 3, 5, "NOTA FISCAL"});
    settle({103, 1, 2, 3, 10, "DIÁRIA"});
    settle({104, 1, 3, 3, 10, "OUTROS"});
    settle({105, 1, 1, 3, 11, "CONTRATO", 0});
    settle({106, 1, 1, 3, 12, "RECIBO", 10000, 777});
    // Inserted before 107 on the same day, yet 107 gets 1600000003 and 108 gets 1600000004, so
    // settlements on the same date are not numbered in insertion order.
    settle({108, 1, 1, 3, 25, "OUTROS"});
    settle({107, 1, 1, 3, 25, "CONTRATO"});
    settle({109, 1, 4, 3, 26, "RECIBO"});
    settle({110, 1, 1, 3, 27, "OUTRO DOCUMENTO"});
    // January and February.
    settle({200, 1, 1, 1, 15, "RECIBO"});
    settle({201, 3, 1, 2, 10, "FOLHA DE PAGAMEN"});
    note(201, 3, "12-345");
    settle({202, 1, 1, 2, 11, "NOTA FISCAL"});
    note(202, 1, "000457");
    settle({203, 1, 2, 2, 12, "RECIBO"});
    settle({2016000123, 12, 1, 2, 20, "BILHETE PASSAGEM"});
    note(2016000123, 12, "98765432101234");
    settle({204, 1, 1, 2, 21, "RECIBO"});
    note(204, 1, "B2");
    note(204, 1, "A1");
    // An advance of February, numbered when paid, and its devolution of March;
    // another devolution whose advance has no number.
    settle({300, 1, 1, 2, 5, "RECIBO", 10000, 4512, "AD"});
    // Devolution 301 of advance 300 takes the advance's 4512 and its DOC RECIBO; 302, of the
    // unnumbered 303, stays empty, so devolucoesNumeradas is 1.
    settle({301, 1, 1, 3, 20, nullptr, 10000, none, "DA", 300});
    settle({303, 1, 1, 2, 6, "NOTA FISCAL", 10000, none, "AD"});
    settle({302, 1, 1, 3, 21, nullptr, 10000, none, "DA", 303});

    const CorrectionResults r = run(monthly(1, 3));

    // Three counters created, six March settlements, four earlier ones (200, 201, 2016000123, 204)
    // and one devolution.
    EXPECT_EQ(r.contadoresCriados, 3);
    EXPECT_EQ(r.liquidacoesNumeradas, 6);
    EXPECT_EQ(r.liquidacoesAnterioresNumeradas, 4);
    EXPECT_EQ(r.devolucoesNumeradas, 1);
    // New counters start handing out from 1600000001 and hold the last number given; MES_INICIO is
    // the run's month.
    EXPECT_EQ(counters(1), QStringList({QStringLiteral("CUPOM=1600000001/03"), QStringLiteral("FOLHA=1600000001/03"),
                                        QStringLiteral("RECIBO=1600000004/03")}));

    struct Expected
    {
        qint64 pkemp;
        int numsub;
        QVariant numero;
    };
    const Expected expected[] = {
        {101, 1, 1600000001LL},
        {100, 1, 1600000001LL},
        {100, 2, 1600000001LL},
        {102, 1, none},
        {103, 1, 1600000002LL},
        {104, 1, none},
        {105, 1, none},
        {106, 1, 777LL},
        {107, 1, 1600000003LL},
        {108, 1, 1600000004LL},
        {109, 1, none},
        {110, 1, none},
        {200, 1, 20010LL},
        {201, 3, 201312345LL},
        {202, 1, none},
        {203, 1, none},
        {2016000123, 12, 5432101234LL},
        {204, 1, 20411LL},
        {300, 1, 4512LL},
        {301, 1, 4512LL},
        {302, 1, none},
        {303, 1, none},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(e.pkemp).arg(e.numsub).toStdString());
        EXPECT_EQ(numero(e.pkemp, e.numsub), e.numero);
    }
    EXPECT_EQ(doc(301, 1), QStringLiteral("RECIBO"));

    // A second run of the same month must number nothing and leave every table as it was dumped
    // after the first run.
    const QString settled = testsupport::dumpTables(c());
    const CorrectionResults second = run(monthly(1, 3));
    EXPECT_EQ(second.liquidacoesNumeradas + second.liquidacoesAnterioresNumeradas + second.devolucoesNumeradas, 0);
    EXPECT_EQ(testsupport::dumpTables(c()), settled);
}

TEST_F(DocumentNumbersTest, ExistingCountersGoOnAndAKindStartingLaterWaits)
{
    const QString counter = QStringLiteral(
        "INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) VALUES ('QV', 1, 2016, ?, ?, ?)");
    // RECIBO carries on from 1600000010, FOLHA has a null value and CUPOM starts in May.
    c().execute(counter, {QStringLiteral("RECIBO"), QStringLiteral("1600000010"), QStringLiteral("01")});
    c().execute(counter, {QStringLiteral("FOLHA"), QVariant(), QStringLiteral("01")});
    c().execute(counter, {QStringLiteral("CUPOM"), QStringLiteral("1600000005"), QStringLiteral("05")});
    settle({100, 1, 1, 3, 5, "RECIBO"});
    settle({101, 1, 1, 3, 6, "FOLHA DE PAGAMEN"});
    settle({102, 1, 1, 3, 7, "BILHETE PASSAGEM"});
    settle({200, 1, 1, 2, 7, "RECIBO"});

    const CorrectionResults r = run(monthly(1, 3));

    EXPECT_EQ(r.contadoresCriados, 0);
    // RECIBO continues: 1600000010 + 1.
    EXPECT_EQ(numero(100, 1), QVariant(1600000011LL));
    // A null counter value counts from zero, so FOLHA gives 1 and stores it, as the counters check
    // shows.
    EXPECT_EQ(numero(101, 1), QVariant(1LL));
    // CUPOM starts in month 05, after this March run, so the ticket stays unnumbered and its
    // counter keeps 1600000005.
    EXPECT_TRUE(numero(102, 1).isNull());
    // The numbering began in January: February is no earlier month of this run.
    EXPECT_TRUE(numero(200, 1).isNull());
    EXPECT_EQ(counters(1), QStringList({QStringLiteral("CUPOM=1600000005/05"), QStringLiteral("FOLHA=1/01"),
                                        QStringLiteral("RECIBO=1600000011/01")}));
}

TEST_F(DocumentNumbersTest, AFirstMonthWithoutSettlementsLeavesTheCountersAtZero)
{
    // Entity 2 runs January with no settlements, and the three counters are still created, at 0
    // from month 01.
    const CorrectionResults january = run(monthly(2, 1));
    EXPECT_EQ(january.contadoresCriados, 3);
    EXPECT_EQ(counters(2), QStringList({QStringLiteral("CUPOM=0/01"), QStringLiteral("FOLHA=0/01"),
                                        QStringLiteral("RECIBO=0/01")}));

    // Sheet 4 belongs to entity 2; the February run numbers from the zero counter, giving 1
    // instead of 1600000001.
    settle({400, 1, 4, 2, 3, "RECIBO"});
    run(monthly(2, 2));
    EXPECT_EQ(numero(400, 1), QVariant(1LL));
    EXPECT_EQ(counters(2), QStringList({QStringLiteral("CUPOM=0/01"), QStringLiteral("FOLHA=0/01"),
                                        QStringLiteral("RECIBO=1/01")}));
}

TEST_F(DocumentNumbersTest, OnlyTheSettlementsWithinThePeriodEditsAreNumbered)
{
    settle({100, 1, 1, 3, 5, "RECIBO"});
    settle({101, 1, 1, 3, 25, "RECIBO"});
    CorrectionScope scope = monthly(1, 3);
    // Ending the scope on the 20th leaves the settlement of the 25th outside the run.
    scope.fim = QDate(kYear, 3, 20);
    run(scope);
    EXPECT_EQ(numero(100, 1), QVariant(1600000001LL));
    EXPECT_TRUE(numero(101, 1).isNull());
}

TEST_F(DocumentNumbersTest, APlanningRunNumbersNothing)
{
    settle({100, 1, 1, 3, 5, "RECIBO"});
    // An empty month with the whole year as the period is a planning run: no counter is created
    // and the settlement keeps its null number.
    run({QStringLiteral("1"), QStringLiteral("2016"), QString(), QDate(kYear, 1, 1), QDate(kYear, 12, 31)});
    EXPECT_TRUE(counters(1).isEmpty());
    EXPECT_TRUE(numero(100, 1).isNull());
}

TEST_F(DocumentNumbersTest, ACounterThatIsNoNumberStopsTheNumberingAndChangesNothing)
{
    // A FOLHA counter whose value is not a number.
    c().execute(QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                               "VALUES ('QV', 1, 2016, 'FOLHA', 'XII', '01')"));
    settle({100, 1, 1, 3, 5, "RECIBO"});
    // The run throws even though the settlement is a RECIBO; afterwards neither a RECIBO counter
    // nor a number has been written.
    EXPECT_THROW(run(monthly(1, 3)), platform::ConversionError);
    EXPECT_EQ(counters(1), QStringList({QStringLiteral("FOLHA=XII/01")}));
    EXPECT_TRUE(numero(100, 1).isNull());
}

} // namespace
