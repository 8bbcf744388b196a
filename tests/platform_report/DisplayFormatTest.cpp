/*
 * Checks formatValue, which turns a QVariant and a mask into display text, and
 * spreadsheetNumberFormat, which turns a mask into a spreadsheet number format. The expected
 * strings fix the Brazilian conventions: a dot between thousands, a comma before decimals,
 * semicolons splitting the positive, negative and zero sections, and a day/month/year date when no
 * mask is given. Each table case runs under SCOPED_TRACE with its name, so a failure says which
 * case broke. The money test pins no strings; it only requires a Currency to print as its decimal
 * form does.
 */
#include "platform/report/DisplayFormat.h"
#include "platform/text/Currency.h"
#include "platform/text/Decimal.h"

#include <QDate>

#include <gtest/gtest.h>

using platform::Currency;
using platform::report::formatValue;
using platform::report::spreadsheetNumberFormat;

namespace {

// One table row: name labels the failure trace, value is the input, format is the mask (empty for
// none) and expected is the exact output.
struct Case
{
    const char* name;
    QVariant value;
    QString format;
    QString expected;
};

TEST(DisplayFormat, FormatsInTheBrazilianSettings)
{
    // As the expected strings show, Currency::fromUnits counts ten-thousandths: 12345000 units
    // print as 1.234,50, and 12345678910 units (1234567,891) round to 1.234.567,89. The 2.675 case
    // needs decimal rounding because the nearest double lies just below 2.675, so rounding the
    // binary value would give 2,67. The -0.001 case takes the negative section but rounds to 0,00,
    // and the minus sign must go with it. The -0.125 case rounds half away from zero, to -0,13.
    const Case cases[] = {
        {"money with thousands", QVariant::fromValue(Currency::fromUnits(12345000)), "#,0.00", "1.234,50"},
        {"negative section", -1234.5, "#,0.00;-#,0.00", "-1.234,50"},
        {"negative rounded to zero prints no sign", -0.001, "#,0.00;-#,0.00", "0,00"},
        {"negative without its section", QVariant::fromValue(Currency::fromInt(-5)), "#,0.00", "-5,00"},
        {"zero section", 0.0, "#,0.00;-#,0.00;\"zero\"", "zero"},
        {"leading zeros", 42, "#00000", "00042"},
        {"long thousands mask", QVariant::fromValue(Currency::fromUnits(12345678910)), "###,###,##0.00",
         "1.234.567,89"},
        {"no integer digit before the comma mask", 0.5, ",0.00", "0,50"},
        {"decimal rounding, not binary", 2.675, "#,0.00", "2,68"},
        {"half away from zero", -0.125, "#,##0.00", "-0,13"},
        {"integer with thousands", 1234567, "#,##0", "1.234.567"},
        {"optional decimals", 7.0, "0.0#", "7,0"},
        {"optional decimals used", 7.125, "0.0#", "7,13"},
        {"literal prefix", 12, "\"Nº \"000", "Nº 012"},
        {"date", QDate(2016, 3, 1), "dd/mm/yyyy", "01/03/2016"},
        {"date without format", QDate(2016, 12, 31), "", "31/12/2016"},
        {"text is left alone", QString("abc"), "#,0.00", "abc"},
        {"null prints nothing", QVariant(), "#,0.00", ""},
        {"double without format", 1234.5, "", "1234,5"},
        {"money without format", QVariant::fromValue(Currency::fromCents(1050)), "", "10,5"},
    };
    // EXPECT_EQ does not stop the test, so every case runs even after one fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatValue(c.value, c.format), c.expected);
    }
}

// Money prints as its decimal form does, under every kind of section and
// number of places, at the rounding edges and at large amounts.
TEST(DisplayFormat, MoneyPrintsAsItsDecimalForm)
{
    // The masks cover one, two and three sections, an empty zero section, an empty negative
    // section followed by a literal zero section, from no places up to five, a mask that starts at
    // the comma, and a literal prefix.
    const QString formats[] = {"#,0.00",          "#,##0.00;-#,##0.00",      "#,0.00;(#,0.00);\"zero\"",
                               "#,##0",           "0.0#",                    "0.000",
                               "0.0000",          "0.00000",                 ",0.00",
                               "\"R$ \"#,0.00", "#,0.00;-#,0.00;",         "#,##0.00;;\"-\"",
                               "##0.0",           "#"};
    // At ten-thousandths per unit, 49 and 50 sit either side of half a cent (0,0049 and 0,0050),
    // and 4999 and 5000 sit either side of half a unit for the masks without decimals. 9949 stays
    // 0,99 while 9950 rolls over to 1,00, -99995000 (-9999,5) rounds into a new thousands group,
    // and the last value is the largest qint64.
    const qint64 units[] = {0,           1,          -1,          49,          50,          -50,         4999,
                            5000,        -5000,      9949,        9950,        -9950,       99999,       125000,
                            -125000,     12345678,   -12345678,   99999999,    100000000,   -99995000,
                            123456789012345, -123456789012345, 9223372036854775807LL};
    for (const QString& format : formats)
        for (qint64 u : units) {
            const Currency money = Currency::fromUnits(u);
            SCOPED_TRACE((format + QStringLiteral(" ") + QString::number(u)).toStdString());
            // The two paths are compared with each other rather than with a fixed string, so the
            // test holds whatever the decimal form prints and only requires money to agree with
            // it.
            EXPECT_EQ(formatValue(QVariant::fromValue(money), format),
                      formatValue(QVariant::fromValue(money.toDecimal()), format));
        }
}

// A number mask passes to the spreadsheet unchanged, while an empty mask and a date mask both fall
// back to General.
TEST(DisplayFormat, SpreadsheetFormatKeepsTheNumberMask)
{
    EXPECT_EQ(spreadsheetNumberFormat("#,0.00;-#,0.00"), "#,0.00;-#,0.00");
    EXPECT_EQ(spreadsheetNumberFormat(""), "General");
    EXPECT_EQ(spreadsheetNumberFormat("dd/mm/yyyy"), "General");
}

} // namespace

// Dates and times in every width of their parts: two-letter parts are padded
// with zeros, single letters are not, "yy" keeps the last two digits of the
// year and "yyyy" pads a short year to four.
TEST(DisplayFormat, DatePartsInEachWidth)
{
    // format and expected are plain C strings read with fromLatin1, so only Latin-1 text belongs
    // in this table.
    struct Case
    {
        const char* name;
        QVariant value;
        const char* format;
        const char* expected;
    } cases[] = {
        {"short parts", QDate(2016, 3, 1), "d/m/yy", "1/3/16"},
        {"two-digit parts", QDate(2005, 11, 9), "dd-mm-yy", "09-11-05"},
        {"short year padded", QDate(987, 1, 2), "dd/mm/yyyy", "02/01/0987"},
        {"time padded", QTime(9, 5, 7), "hh:nn:ss", "09:05:07"},
        {"time short", QTime(9, 5, 7), "h:n:s", "9:5:7"},
        {"date and time", QDateTime(QDate(2016, 12, 31), QTime(23, 59, 0)), "dd/mm/yyyy hh:nn", "31/12/2016 23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.expected));
    }
}
