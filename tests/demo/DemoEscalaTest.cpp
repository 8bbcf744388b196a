#include "demo/DemoEscala.h"

#include "db/TestDatabase.h"
#include "demo/DemoData.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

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

    // Each entity's journal balances as much as the small town's does.
    const QString balance = QStringLiteral("SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE WHERE UG = ?");
    for (int entity = 1; entity <= 3; ++entity)
        EXPECT_EQ(number(l, balance, {entity}), number(s, balance, {entity})) << entity;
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
