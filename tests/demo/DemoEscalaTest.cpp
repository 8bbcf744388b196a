#include "demo/DemoEscala.h"

#include "TaxNumberRules.h"
#include "db/TestDatabase.h"
#include "demo/DemoData.h"
#include "demo/DemoEntidades.h"
#include "demo/TipoOrgao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using testsupport::TestDatabase;

namespace {

QString number(platform::db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    auto q = c.query(sql);
    q.execute(values);
    EXPECT_TRUE(q.next());
    return q.value(0).toString();
}

int count(platform::db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    return number(c, sql, values).toInt();
}

} // namespace

TEST(DemoEscala, NothingIsAddedAtScaleOne)
{
    const demo::EscalaCounts one = demo::escalaCounts(1);
    EXPECT_EQ(one.commitmentsPerMonth + one.revenuePerMonth + one.journalLinesPerMonth + one.bankAccounts, 0);
    const demo::EscalaCounts hundred = demo::escalaCounts(100);
    EXPECT_EQ(hundred.commitmentsPerMonth, 5000);
    EXPECT_EQ(hundred.revenuePerMonth, 2000);
    EXPECT_EQ(hundred.journalLinesPerMonth, 100000);
    EXPECT_EQ(hundred.bankAccounts, 500);
}

// Every month of the period gains the scale's commitments, each settled and
// paid in the month for its whole value, its revenue entries and journal
// lines; the journal still balances and the accounts are the entities'.
TEST(DemoEscala, AtScaleThreeEveryMonthGainsItsRows)
{
    TestDatabase small;
    demo::fillDatabase(small.connection(), {2016, 1});
    TestDatabase large;
    demo::fillDatabase(large.connection(), {2016, 3});
    auto& s = small.connection();
    auto& l = large.connection();
    const demo::EscalaCounts added = demo::escalaCounts(3);
    ASSERT_EQ(added.commitmentsPerMonth, 150);

    struct PerMonth
    {
        const char* what;
        const char* sql;
    };
    const PerMonth exact[] = {
        {"commitments", "SELECT COUNT(*) FROM DESPES WHERE EXTRACT(YEAR FROM DATAE) = 2016 AND "
                        "EXTRACT(MONTH FROM DATAE) = ?"},
        {"settlements", "SELECT COUNT(*) FROM DESLIQ WHERE EXTRACT(MONTH FROM DATAE) = ?"},
        {"payment orders", "SELECT COUNT(*) FROM ORDPAG WHERE EXTRACT(MONTH FROM DTPAG) = ?"},
        {"payments", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE EXTRACT(MONTH FROM DTLAN) = ?"},
    };
    for (int month = 1; month <= 6; ++month) {
        for (const PerMonth& m : exact)
            EXPECT_EQ(count(l, QString::fromLatin1(m.sql), {month}) - count(s, QString::fromLatin1(m.sql), {month}),
                      added.commitmentsPerMonth)
                << m.what << " " << month;
        const QString revenue = QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE EXTRACT(MONTH FROM DTLAN) = ?");
        EXPECT_GE(count(l, revenue, {month}) - count(s, revenue, {month}), added.revenuePerMonth) << month;
        const QString journal = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE EXTRACT(MONTH FROM DATAE) = ? "
                                               "AND EXTRACT(YEAR FROM DATAE) = 2016");
        EXPECT_GE(count(l, journal, {month}) - count(s, journal, {month}), added.journalLinesPerMonth) << month;
    }
    EXPECT_EQ(count(l, QStringLiteral("SELECT COUNT(*) FROM DESCON")) -
                  count(s, QStringLiteral("SELECT COUNT(*) FROM DESCON")),
              added.bankAccounts);

    // The small town keeps its three entities; the larger municipality ten,
    // over which the scale's rows fall: each its share of the commitments
    // of every month, some revenue (the chamber collects none), accounts and
    // journal lines of its own.
    EXPECT_EQ(count(s, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")), 3);
    EXPECT_EQ(count(l, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")), demo::kEscalaEntities);
    ASSERT_EQ(demo::kEscalaEntities, 10);
    const QString commitments = QStringLiteral(
        "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? "
        "AND EXTRACT(YEAR FROM A.DATAE) = 2016 AND EXTRACT(MONTH FROM A.DATAE) = ?");
    const QString revenueOf = QStringLiteral("SELECT COUNT(*) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                             "WHERE D.EMPRESA = ?");
    const QString accountsOf = QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE EMPRESA = ?");
    const QString journalOf = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ?");
    for (int entity = 1; entity <= 10; ++entity) {
        for (int month = 1; month <= 6; ++month)
            EXPECT_EQ(count(l, commitments, {entity, month}) - count(s, commitments, {entity, month}),
                      added.commitmentsPerMonth / 10)
                << entity << " " << month;
        if (entity != 2) {
            EXPECT_GT(count(l, revenueOf, {entity}) - count(s, revenueOf, {entity}), 0) << entity;
        }
        EXPECT_GT(count(l, accountsOf, {entity}) - count(s, accountsOf, {entity}), 0) << entity;
        EXPECT_GT(count(l, journalOf, {entity}) - count(s, journalOf, {entity}), added.journalLinesPerMonth / 10)
            << entity;
    }

    // Each entity's journal balances as much as the small town's does, the new ones exactly.
    const QString balance = QStringLiteral("SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE WHERE UG = ?");
    for (int entity = 1; entity <= 3; ++entity)
        EXPECT_EQ(number(l, balance, {entity}), number(s, balance, {entity})) << entity;
    EXPECT_EQ(count(l, QStringLiteral("SELECT COUNT(*) FROM (SELECT UG FROM CONDIA_TCE WHERE UG > 3 GROUP BY UG "
                                      "HAVING SUM(DEBIT) <> SUM(CREDI))")),
              0);
    // Every order pays a whole settlement of its month, from an account of its entity.
    const QString paid = QStringLiteral(
        "SELECT COUNT(*) FROM ORDPAG O JOIN SUBORD S ON S.ORDPG = O.ORDPG "
        "JOIN DESLIQ Q ON Q.PKEMP = S.PKEMP AND Q.NUMSUB = S.NUMSUB JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG "
        "JOIN DESCON C ON C.CONTA = R.CONTA WHERE O.VALOR = Q.VADEM AND R.VALOR = Q.VADEM "
        "AND C.EMPRESA = O.EMPRESA AND EXTRACT(MONTH FROM O.DTPAG) = EXTRACT(MONTH FROM Q.DATAE)");
    EXPECT_EQ(count(l, paid) - count(s, paid), added.commitmentsPerMonth * 6);
}

TEST(DemoEscala, TheSameSeedGivesTheSameDatabase)
{
    TestDatabase first;
    demo::fillDatabase(first.connection(), {11, 2});
    TestDatabase second;
    demo::fillDatabase(second.connection(), {11, 2});
    const QString dump = testsupport::dumpTables(first.connection());
    EXPECT_EQ(dump, testsupport::dumpTables(second.connection()));
    TestDatabase other;
    demo::fillDatabase(other.connection(), {12, 2});
    EXPECT_NE(dump, testsupport::dumpTables(other.connection()));
}

// The entities 4 to 10 are registered as the health fund is, each under keys
// of its own: the entity with its organ code, organ type and a valid CNPJ;
// its budget organ, unit and authoriser; its people, extra-budget sheets,
// actions, budget lines and expense and revenue sheets, as many as the fund
// keeps at that scale, the budget still balanced; and the organ table the
// installation writes lists all ten organs with the entities' types (the
// small town's, the court's list alone).
TEST(DemoEscala, AtScaleTwoTheNewEntitiesAreRegisteredAsTheFundIs)
{
    TestDatabase small;
    demo::fillDatabase(small.connection(), {2016, 1});
    TestDatabase large;
    demo::fillDatabase(large.connection(), {2016, 2});
    auto& l = large.connection();

    EXPECT_EQ(count(l, QStringLiteral("SELECT COUNT(DISTINCT CODAUDESP) FROM TABEMPRESA")), 10);
    EXPECT_EQ(count(l, QStringLiteral("SELECT COUNT(DISTINCT CGC) FROM TABEMPRESA")), 10);
    auto entities = l.query(QStringLiteral("SELECT EMPRESA, CGC, NOME, TIPO_TCE, COD_TCE, COD_UNID FROM TABEMPRESA "
                                           "WHERE EMPRESA > 3 ORDER BY EMPRESA"));
    entities.execute();
    int rows = 0;
    while (entities.next()) {
        ++rows;
        EXPECT_TRUE(demotest::validCnpj(entities.value(1).toString())) << entities.value(1).toString().toStdString();
        EXPECT_FALSE(entities.value(2).toString().isEmpty());
        EXPECT_FALSE(entities.isNull(3));
        EXPECT_EQ(entities.value(4).toString(), QStringLiteral("%1").arg(entities.value(0).toInt(), 2, 10, QChar(u'0')));
        EXPECT_EQ(entities.value(5).toInt(), 1);
    }
    EXPECT_EQ(rows, 7);

    struct PerEntity
    {
        const char* what;
        const char* sql;
    };
    const PerEntity kept[] = {
        {"budget organ", "SELECT COUNT(*) FROM TABORGAO O JOIN TABEMPRESA E ON E.COD_TCE = O.ORGAO WHERE E.EMPRESA = ?"},
        {"budget unit", "SELECT COUNT(*) FROM TABUNIDADE U JOIN TABEMPRESA E ON E.COD_TCE = U.ORGAO WHERE "
                        "E.EMPRESA = ?"},
        {"authoriser", "SELECT COUNT(*) FROM TABAUTORIZADOR A JOIN TABEMPRESA E ON E.COD_TCE = A.ORGAO WHERE "
                       "E.EMPRESA = ?"},
        {"sheets on the organ", "SELECT COUNT(*) FROM DESDIS D JOIN TABEMPRESA E ON E.COD_TCE = D.ORGAO WHERE "
                                "D.EMPRESA = ? AND D.EMPRESA = E.EMPRESA"},
        {"people", "SELECT COUNT(*) FROM RESPONSAVEIS WHERE EMPRESA = ?"},
        {"extra-budget sheets", "SELECT COUNT(*) FROM EXTRA WHERE EMPRESA = ?"},
        {"actions", "SELECT COUNT(*) FROM PPA_ACOES WHERE EMPRESA = ? AND TIPO_LANC IN ('NV', 'IN')"},
        {"revenue sheets", "SELECT COUNT(*) FROM RECDIS WHERE EMPRESA = ?"},
        {"organ alterations", "SELECT COUNT(*) FROM TCEQV_ALT_ORGAO A JOIN TABEMPRESA E ON E.CODAUDESP = "
                              "A.ORGAO_ORI WHERE A.EMPRESA = ? AND A.EMPRESA = E.EMPRESA"},
    };
    // The plan's copies of the larger municipality fall on the fund's and on theirs alike.
    const QString budget = QStringLiteral("SELECT SUM(DOTAC) FROM DESORC WHERE EMPRESA = ?");
    for (int entity = 4; entity <= 10; ++entity) {
        for (const PerEntity& k : kept) {
            const int fund = count(l, QString::fromLatin1(k.sql), {3});
            EXPECT_GT(fund, 0) << k.what;
            EXPECT_EQ(count(l, QString::fromLatin1(k.sql), {entity}), fund) << k.what << " " << entity;
        }
        EXPECT_EQ(number(l, budget, {entity}), number(l, budget, {3})) << entity;
    }

    // The budget stays balanced, with the guidelines law's goals to match.
    const QString credits = QStringLiteral("SELECT SUM(DOTAC) FROM DESORC");
    EXPECT_EQ(number(l, QStringLiteral("SELECT SUM(TOTOR) FROM RECORC")), number(l, credits));
    for (const char* goal : {"Receita Total", "Despesa Total"})
        EXPECT_EQ(number(l, QStringLiteral("SELECT SUM(VCRRA) FROM LDO_META WHERE ESP = ?"), {QString::fromLatin1(goal)}),
                  number(l, credits))
            << goal;

    // The organ table of each installation.
    const auto organs = [](platform::db::Connection& c) {
        QTemporaryDir data;
        demo::writeTipoOrgao(c, data.path() + u'/', qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data/"));
        platform::ClientDataSet table(QStringLiteral("CdsEnt"));
        table.loadFromFile(QDir(data.path()).filePath(QStringLiteral("TIPO_ORGAO.XML")));
        std::map<int, int> types;
        for (table.first(); !table.eof(); table.next())
            types[table.fieldByName(QStringLiteral("CodOrgao")).asInteger()] =
                table.fieldByName(QStringLiteral("CodTipoOrgao")).asInteger();
        return types;
    };
    const std::map<int, int> court = organs(small.connection());
    EXPECT_EQ(court, (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}, {4, 99}}));
    std::map<int, int> entityTypes;
    auto types = l.query(QStringLiteral("SELECT CODAUDESP, TIPO_TCE FROM TABEMPRESA"));
    types.execute();
    while (types.next())
        entityTypes[types.value(0).toInt()] = types.value(1).toInt();
    EXPECT_EQ(organs(l), entityTypes);
}
