/*
 * Checks the br text conversions against fixed strings: numbers with a decimal comma and optional
 * dot grouping, parsing that accepts only that form and throws ConversionError on anything else,
 * dd/mm/yyyy dates, hh:mm:ss times and a long Portuguese date.
 */
#include "platform/Errors.h"
#include "platform/text/BrFormat.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace platform;

TEST(BrFormat, FloatToStrUsesDecimalCommaAndShortestForm)
{
    // As a double, 0.1 + 0.2 is not exactly 0.3, so expecting "0,3" requires the output to drop
    // that binary remainder. Whole values print with no fractional part, and exponents use a
    // capital E with no comma when the mantissa is whole.
    const struct { double v; const char* text; } cases[] = {
        {12.5, "12,5"}, {3.0, "3"}, {-0.25, "-0,25"}, {0.1 + 0.2, "0,3"},
        {1234567.891, "1234567,891"}, {1e20, "1E20"}, {1.5e-7, "1,5E-7"}, {0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(br::floatToStr(c.v), QString::fromUtf8(c.text)) << c.v;
}

TEST(BrFormat, StrToFloatReadsTheBrazilianFormOnly)
{
    EXPECT_DOUBLE_EQ(br::strToFloat(QStringLiteral(" 12,5 ")), 12.5);
    EXPECT_DOUBLE_EQ(br::strToFloat(QStringLiteral("-3")), -3.0);
    EXPECT_DOUBLE_EQ(br::strToFloat(QStringLiteral("1,5E-7")), 1.5e-7);
    for (const char* bad : {"", " ", "12.5", "1.234,5", "abc", "1,2,3", "E5", "--1"})
        EXPECT_THROW(br::strToFloat(QString::fromUtf8(bad)), ConversionError) << bad;
}

TEST(BrFormat, IndependentOfTheProcessLocale)
{
    // Forcing the C locale first shows that the comma and dot grouping come from the formatter
    // itself.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(br::formatNumber(1234.5, 2, true), QStringLiteral("1.234,50"));
    // 2.675 has no exact double and is stored just below it, so "2,68" shows rounding that treats
    // the value as the decimal 2.675. A result smaller than half a cent rounds to zero and loses
    // its minus sign.
    EXPECT_EQ(br::formatNumber(2.675, 2, false), QStringLiteral("2,68"));
    EXPECT_EQ(br::formatNumber(-0.004, 2, false), QStringLiteral("0,00"));
    // The rounding carry runs into a new thousands group: 999.995 becomes 1000,00 and is grouped
    // as "1.000,00". With zero decimals, -1234567.5 rounds away from zero and prints no comma.
    EXPECT_EQ(br::formatNumber(999.995, 2, true), QStringLiteral("1.000,00"));
    EXPECT_EQ(br::formatNumber(-1234567.5, 0, true), QStringLiteral("-1.234.568"));
}

TEST(BrFormat, DatesAndTimes)
{
    EXPECT_EQ(br::dateToStr(QDate(2016, 3, 5)), QStringLiteral("05/03/2016"));
    EXPECT_EQ(br::timeToStr(QTime(7, 4, 9)), QStringLiteral("07:04:09"));
    // A midnight time is left out of dateTimeToStr, and any other time is appended after a space.
    EXPECT_EQ(br::dateTimeToStr(QDateTime(QDate(2016, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2016"));
    EXPECT_EQ(br::dateTimeToStr(QDateTime(QDate(2016, 3, 5), QTime(13, 2, 0))),
              QStringLiteral("05/03/2016 13:02:00"));
    // Single-digit day and month are accepted, and a two-digit year 16 is read as 2016. An
    // impossible calendar day (31/02) and the ISO form are rejected.
    EXPECT_EQ(br::strToDate(QStringLiteral("5/3/2016")), QDate(2016, 3, 5));
    EXPECT_EQ(br::strToDate(QStringLiteral("29/02/16")), QDate(2016, 2, 29));
    for (const char* bad : {"", "31/02/2016", "2016-03-05", "aa/bb/cccc", "1/2/3/4"})
        EXPECT_THROW(br::strToDate(QString::fromUtf8(bad)), ConversionError) << bad;
    EXPECT_EQ(br::longDate(QDate(2016, 12, 14)), QStringLiteral("quarta-feira, 14 de dezembro de 2016"));
}
