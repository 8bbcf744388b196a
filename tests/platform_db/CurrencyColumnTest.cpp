/*
 * Tests that NUMERIC and DECIMAL columns map to platform::Currency in both directions. Bound
 * Currency values must be stored exactly, and engine results with more than four decimals must
 * read as Currency rounded half away from zero. INTEGER, BIGINT and DOUBLE keep their own QVariant
 * types. Amounts are written with a decimal comma and turned into Currency by Currency::parse.
 * readCurrency checks the value's type before converting it, so a column read as a double fails
 * even when its number matches.
 */
#include "db/TestDatabase.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using platform::Currency;
using platform::db::Connection;
using testsupport::TestDatabase;

namespace {

Currency amount(const char* text)
{
    // The parse result is dereferenced directly, so every text passed here must be a valid amount.
    return *Currency::parse(QString::fromLatin1(text));
}

Currency readCurrency(Connection& c, const QString& sql, const QVariantList& values = {})
{
    auto q = c.query(sql);
    q.execute(values);
    EXPECT_TRUE(q.next()) << sql.toStdString();
    const QVariant v = q.value(0);
    // The type is checked first, so a correct number carried as a double or integer still fails.
    EXPECT_EQ(v.typeId(), qMetaTypeId<Currency>()) << sql.toStdString() << " gave " << v.typeName();
    return v.value<Currency>();
}

void makeAmounts(Connection& c)
{
    // V4 keeps four decimals while V2 and D keep two, giving three precisions to round-trip.
    c.executeImmediate(QStringLiteral(
        "CREATE TABLE VALORES (ID INTEGER NOT NULL PRIMARY KEY, V4 NUMERIC(18,4), V2 NUMERIC(15,2), D DECIMAL(9,2))"));
}

} // namespace

TEST(CurrencyColumn, AmountsTravelBothWaysWithoutLosingADigit)
{
    TestDatabase db;
    Connection& c = db.connection();
    makeAmounts(c);
    // 99999999999999,9999 has 18 digits, the full NUMERIC(18,4), and 9999999999999,99 fills
    // NUMERIC(15,2); the negative and smallest values check sign and the last decimal.
    const struct
    {
        const char* text;
        const char* column;
    } cases[] = {
        {"12345678901,2345", "V4"},
        {"-12345678901,2345", "V4"},
        {"99999999999999,9999", "V4"},
        {"0,0001", "V4"},
        {"-0,0001", "V4"},
        {"9999999999999,99", "V2"},
        {"0,1", "V2"},
        {"-0,01", "V2"},
        {"1234567,89", "D"},
    };
    // The id rises with each case, so each read finds only its own row.
    int id = 0;
    for (const auto& k : cases) {
        ++id;
        const QString column = QString::fromLatin1(k.column);
        c.execute(QStringLiteral("INSERT INTO VALORES (ID, %1) VALUES (?, ?)").arg(column),
                  {id, QVariant::fromValue(amount(k.text))});
        EXPECT_EQ(readCurrency(c, QStringLiteral("SELECT %1 FROM VALORES WHERE ID = ?").arg(column), {id}),
                  amount(k.text))
            << k.text << " in " << k.column;
    }
}

TEST(CurrencyColumn, SumsComputedByTheEngineAreExact)
{
    TestDatabase db;
    Connection& c = db.connection();
    makeAmounts(c);
    c.execute(QStringLiteral("INSERT INTO VALORES (ID, V2, V4) VALUES (1, 0.1, 0.1)"));
    c.execute(QStringLiteral("INSERT INTO VALORES (ID, V2, V4) VALUES (2, 0.2, 0.2)"));
    // 0,1 plus 0,2 must read exactly 0,3, which a binary double sum would not give.
    EXPECT_EQ(readCurrency(c, QStringLiteral("SELECT SUM(V2) FROM VALORES")), amount("0,3"));
    EXPECT_EQ(readCurrency(c, QStringLiteral("SELECT SUM(V4) FROM VALORES")), amount("0,3"));

    auto insert = c.query(QStringLiteral("INSERT INTO VALORES (ID, V2) VALUES (?, ?)"));
    for (int i = 3; i < 1003; ++i)
        insert.execute({i, QVariant::fromValue(amount("0,1"))});
    // The 1000 added rows of 0,1 bring 100 on top of the 0,3 already in V2, giving 100,3.
    EXPECT_EQ(readCurrency(c, QStringLiteral("SELECT SUM(V2) FROM VALORES")), amount("100,3"));
}

TEST(CurrencyColumn, MoreDecimalsThanFourRoundHalfAwayFromZero)
{
    TestDatabase db;
    // At scales 5 and 6, 1.00005 rounds up to 1,0001 and its negative away from zero to -1,0001,
    // while 1.000049 rounds down to 1. The quotient 0.666... rounds to 0,6667.
    const struct
    {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"CAST(1.00005 AS NUMERIC(18,5))", "1,0001"},
        {"CAST(-1.00005 AS NUMERIC(18,5))", "-1,0001"},
        {"CAST(1.000049 AS NUMERIC(18,6))", "1"},
        {"CAST(2 AS NUMERIC(18,3)) / CAST(3 AS NUMERIC(18,3))", "0,6667"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(readCurrency(db.connection(),
                               QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(QString::fromLatin1(k.expression))),
                  amount(k.expected))
            << k.expression;
}

TEST(CurrencyColumn, IntegersAndDoublesAreNotAmounts)
{
    TestDatabase db;
    auto q = db.connection().query(QStringLiteral(
        "SELECT CAST(7 AS INTEGER), CAST(7 AS BIGINT), CAST(0.5 AS DOUBLE PRECISION) FROM RDB$DATABASE"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).typeId(), QMetaType::Int);
    EXPECT_EQ(q.value(1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(q.value(2).typeId(), QMetaType::Double);
    // The field description also reports Double, not Numeric.
    EXPECT_EQ(q.field(2).type, platform::db::FieldType::Double);
}

TEST(CurrencyColumn, DescribedWithTheirScale)
{
    TestDatabase db;
    makeAmounts(db.connection());
    auto q = db.connection().query(QStringLiteral("SELECT V4, V2 FROM VALORES"));
    EXPECT_EQ(q.field(0).type, platform::db::FieldType::Numeric);
    // scale is the column's declared number of decimals: 4 for V4 and 2 for V2.
    EXPECT_EQ(q.field(0).scale, 4);
    EXPECT_EQ(q.field(1).scale, 2);
}
