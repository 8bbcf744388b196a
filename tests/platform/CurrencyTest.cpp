/*
 * Checks Currency as a fixed-point amount counted in ten-thousandths. Parsing reads comma or dot
 * decimals and exponents, and rounds half away from zero at the fourth place. Sums and products
 * stay exact, and text output uses the comma form.
 */
#include "platform/text/Currency.h"

#include <gtest/gtest.h>

using platform::Currency;

TEST(Currency, ParsesExactlyAndRoundsHalfAwayFromZeroAtTheFourthDecimal)
{
    // Each text maps to a count of 1/10000 units. "-0,00005" is exactly half a unit and rounds
    // away from zero to -1, while "0,00004" is below half and gives 0. The last case carries
    // through every digit to 10^15.
    const struct { const char* text; long long units; } cases[] = {
        {"1234,5678", 12345678}, {"0,1", 1000}, {"-0,00005", -1}, {"0,00004", 0},
        {"12.5", 125000}, {"1,5E2", 1500000}, {"99999999999,99995", 1000000000000000},
    };
    for (const auto& c : cases) {
        const auto v = Currency::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->units(), c.units) << c.text;
    }
    EXPECT_FALSE(Currency::parse(QStringLiteral("1.234,5")).has_value());
    EXPECT_FALSE(Currency::parse(QStringLiteral("")).has_value());
}

TEST(Currency, SumsWithoutBinaryDrift)
{
    Currency total;
    for (int i = 0; i < 1000; ++i)
        total += *Currency::parse(QStringLiteral("0,1"));
    EXPECT_EQ(total, Currency::fromInt(100));
    // The double 0.1 + 0.2 is not exactly 0.3, yet fromDouble rounds it to four decimals and lands
    // on 3000 units.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), *Currency::parse(QStringLiteral("0,3")));
}

TEST(Currency, TextForms)
{
    EXPECT_EQ(Currency::fromUnits(125000).toString(), QStringLiteral("12,5"));
    EXPECT_EQ(Currency::fromInt(12).toString(), QStringLiteral("12"));
    EXPECT_EQ(Currency::fromUnits(-1).toString(), QStringLiteral("-0,0001"));
    EXPECT_EQ(Currency::fromUnits(12345678).format(2, true), QStringLiteral("1.234,57"));
    EXPECT_EQ(Currency::fromUnits(-50).format(2), QStringLiteral("-0,01"));
    EXPECT_EQ(Currency::fromUnits(-49).format(2), QStringLiteral("0,00"));
    EXPECT_EQ(Currency::fromUnits(-150).cents(), -2);
}

TEST(Currency, ProductRoundsToFourDecimals)
{
    EXPECT_EQ(*Currency::parse(QStringLiteral("0,0003")) * *Currency::parse(QStringLiteral("0,5")),
              Currency::fromUnits(2));
    EXPECT_EQ(Currency::fromInt(3) * *Currency::parse(QStringLiteral("1,25")), *Currency::parse(QStringLiteral("3,75")));
}
