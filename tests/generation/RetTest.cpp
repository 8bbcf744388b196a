#include "generation/framework/Ret.h"

#include "generation/framework/FieldFormat.h"
#include "platform/Errors.h"

#include <QDate>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

using generation::Ret;

// Readable failures: the field as text, control characters escaped.
static void PrintTo(const QString& text, std::ostream* os)
{
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

namespace {

struct Case
{
    const char* tipo;
    const char* valor;
    int tamanho;
    const char* expected;
};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

void expectCases(const std::initializer_list<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(Ret(u8(c.tipo), u8(c.valor), c.tamanho), u8(c.expected))
            << c.tipo << " '" << c.valor << "' width " << c.tamanho;
}

} // namespace

TEST(Ret, TextIsCutAndPaddedToTheExactWidth)
{
    expectCases({
        {"S", "", 5, "     "},
        {"S", "abc", 5, "abc  "},
        {"S", "abcdefgh", 5, "abcde"},
        {"S", "  ab", 5, "  ab "}, // leading blanks stay
        {"S", "ab   ", 4, "ab  "},
        {"S", "ab\r\ncd", 6, "abcd  "}, // the pair goes and the text after it moves up
        {"S", "ab\rcd", 6, "ab\rcd "},  // a lone carriage return stays
        {"S", "ab\ncd", 6, "ab\ncd "},
        {"S", "a\r\n\r\nb", 3, "ab "},
        {"S", "ação", 6, "ação  "},
        {"S", "abc", 0, ""},
    });
}

TEST(Ret, NumbersLoseSeparatorsAndAreZeroPaddedNeverCut)
{
    expectCases({
        {"N", "1.2,3", 5, "00123"},
        {"N", "", 4, "0000"},
        {"N", "123456", 4, "123456"},
        {"N", "42", 6, "000042"},
        {"N", "AB", 4, "00AB"},        // letters are not checked
        {"N", " 12", 4, "00 12"},      // blanks around do not count towards the width
        {"N", "1\r\n2", 5, "01\r\n2"}, // "N" starts from the value as passed
        {"N", "12-3/4", 7, "012-3/4"},
    });
}

TEST(Ret, AmountsHaveTwoDecimalsACommaAndTheSignInFront)
{
    expectCases({
        {"V", "", 16, "0000000000000,00"},
        {"V", "", 13, "0000000000,00"},
        {"V", "0", 6, "000,00"},
        {"V", "12,5", 10, "0000012,50"},
        {"V", "-12,5", 10, "-000012,50"},
        {"V", "12,345", 10, "0000012,35"}, // half away from zero
        {"V", "-12,345", 10, "-000012,35"},
        {"V", "12,344", 10, "0000012,34"},
        {"V", "2,675", 6, "002,68"},
        {"V", "0,005", 6, "000,01"},
        {"V", "-0,004", 6, "000,00"}, // rounds to zero: no sign
        {"V", " 7 ", 6, "007,00"},
        {"V", "1234567,891", 8, "1234567,89"}, // wider than the field: not cut
        {"V", "1E3", 8, "01000,00"},
        {"V", "99999999999999,99", 17, "99999999999999,99"},
        {"V", "12,5", 2, "12,50"},
    });
}

TEST(Ret, NegativeAmountThatFillsTheFieldKeepsItsSignAndDigits)
{
    expectCases({
        {"V", "-123,45", 6, "-123,45"},
        {"V", "-1234,5", 6, "-1234,50"},
        {"V", "-23,45", 6, "-23,45"}, // one padding zero: the sign takes its place
        {"V", "-0,5", 4, "-0,50"},
    });
}

TEST(Ret, AmountThatIsNotANumberThrows)
{
    for (const char* bad : {" ", "abc", "12.5", "1.234,56", "1,2,3", "R$ 10"})
        EXPECT_THROW(Ret(u8("V"), u8(bad), 10), platform::ConversionError) << bad;
}

TEST(Ret, DatesWithoutSeparators)
{
    expectCases({
        {"DSBarra", "05/03/2016", 8, "05032016"},
        {"DSBarra", "5/3/2016", 8, "05032016"},
        {"DSBarra", "31/12/2016", 0, "31122016"},
        {"DSBarra", "05/03/2016 14:30:00", 8, "05032016"},
        {"DSBarra", "", 8, "        "},
        {"DSBarra", "   ", 3, "        "},
    });
}

TEST(Ret, DatesWithSlashes)
{
    expectCases({
        {"D", "05/03/2016", 10, "05/03/2016"},
        {"D", "5/3/2016", 0, "05/03/2016"},
        {"D", "29/02/2016 08:00:00", 10, "29/02/2016"},
        {"D", "", 10, ""},
        {"D", "  ", 10, ""},
    });
}

TEST(Ret, TextThatIsNotADateThrows)
{
    for (const char* tipo : {"DSBarra", "D"}) {
        for (const char* bad : {"2016-03-05", "31/02/2016", "abc", "05/03/2016 xx", "00000000"})
            EXPECT_THROW(Ret(u8(tipo), u8(bad), 8), platform::ConversionError) << tipo << " " << bad;
    }
}

TEST(Ret, TaxNumbersKeepOnlyTheirDigits)
{
    expectCases({
        {"CPFSemPontos", "111.444.777-35", 11, "11144477735"},
        {"CPFSemPontos", "11.222.333/0001-81", 14, "11222333000181"},
        {"CPFSemPontos", "1144477735", 11, "01144477735"}, // stored as a number, leading zero lost
        {"CPFSemPontos", "", 11, "00000000000"},
        {"CPFSemPontos", "1,2", 4, "0012"},
        {"CPFSemPontos", "123456789012", 11, "123456789012"},
    });
}

TEST(Ret, UnknownTypeGivesTheValueWithoutCrLfCutToTheWidth)
{
    expectCases({
        {"X", "abc", 5, "abc"}, {"X", "a\r\nbcdef", 3, "abc"}, {"s", "abc", 5, "abc"}, // type codes are exact
    });
}

// The record writer's typed amounts: the same text as the amount's decimal
// text gives through "V", from the exact four-decimal value.
TEST(FieldFormat, TypedAmountsHaveTwoDecimalsACommaAndTheSignInFront)
{
    using platform::Currency;
    struct AmountCase
    {
        std::int64_t units; // ten-thousandths
        int width;
        const char* expected;
    };
    for (const AmountCase& c : std::initializer_list<AmountCase>{
             {0, 16, "0000000000000,00"},
             {0, 4, "0,00"},
             {0, 0, "0,00"},
             {125000, 10, "0000012,50"},
             {-125000, 10, "-000012,50"},
             {123450, 10, "0000012,35"}, // half away from zero
             {-123450, 10, "-000012,35"},
             {123449, 10, "0000012,34"},
             {50, 6, "000,01"},
             {-40, 6, "000,00"}, // rounds to zero: no sign
             {-50, 6, "-00,01"},
             {99, 6, "000,01"},
             {1, 6, "000,00"},
             {10000, 4, "1,00"},
             {-1234500, 6, "-123,45"}, // fills the field: the sign takes no digit's place
             {-12345000, 6, "-1234,50"},
             {-234500, 6, "-23,45"},
             {12345678900, 8, "1234567,89"}, // wider than the field: not cut
             {999999999999999900, 17, "99999999999999,99"},
             {-999999999999999900, 18, "-99999999999999,99"},
         }) {
        EXPECT_EQ(generation::format::amount(Currency::fromUnits(c.units), c.width), u8(c.expected))
            << c.units << " width " << c.width;
        // The same as the decimal text's path.
        EXPECT_EQ(generation::format::amount(Currency::fromUnits(c.units), c.width),
                  Ret(u8("V"), Currency::fromUnits(c.units).format(4), c.width))
            << c.units << " width " << c.width;
    }
}

TEST(FieldFormat, TypedDatesAreDayMonthYearDigits)
{
    EXPECT_EQ(generation::format::date(QDate(2016, 3, 5)), u8("05032016"));
    EXPECT_EQ(generation::format::date(QDate(2016, 12, 31)), u8("31122016"));
    EXPECT_EQ(generation::format::date(QDate(987, 1, 9)), u8("09010987"));
    EXPECT_EQ(generation::format::date(QDate()), u8("        "));
}
