/*
 * Checks that TEvExtenso writes a money amount out in Portuguese words, grouping by thousands,
 * millions and billions, using singular and plural currency names, and rounding to the cent.
 * Setting the value or the currency produces the text again. An amount of zero, a negative one,
 * one of a trillion or more, or one that rounds to no cents gives an empty text.
 */
#include "components/EExtenso.h"

#include <gtest/gtest.h>

using components::TEvExtenso;

namespace {

// An amount and the exact words expected for it.
struct Case
{
    double value;
    const char* words;
};

// Uses a fresh object for each call, so every amount is said with the default real/reais currency.
QString say(double value)
{
    TEvExtenso extenso;
    extenso.setValue(value);
    return extenso.Text();
}

} // namespace

TEST(Extenso, Amounts)
{
    // Covers the singular and plural words and the teen and tens words. It also covers "cem" for
    // exactly one hundred against "cento" for 101 to 199, and a cents part alone or after the
    // reais.
    const Case cases[] = {
        {1, "um real"},
        {0.01, "um centavo"},
        {2000000, "dois milhões de reais"},
        {1234.56, "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {101, "cento e um reais"},
        {1000000.50, "um milhão de reais e cinquenta centavos"},
        {15, "quinze reais"},
        {10, "dez reais"},
        {21, "vinte e um reais"},
        {100, "cem reais"},
        {110, "cento e dez reais"},
        {111, "cento e onze reais"},
        {200, "duzentos reais"},
        {999, "novecentos e noventa e nove reais"},
        {1.5, "um real e cinquenta centavos"},
        {2.01, "dois reais e um centavo"},
        {0.10, "dez centavos"},
        {0.11, "onze centavos"},
        {0.99, "noventa e nove centavos"},
    };
    // The streamed value names the failing amount in the message.
    for (const Case& c : cases)
        EXPECT_EQ(say(c.value), QString::fromUtf8(c.words)) << c.value;
}

// Worked from the joining rules: a group that is not a round hundred is set off
// by a comma, round ones join with "e", and round millions take "de".
TEST(Extenso, JoiningOfTheGroups)
{
    // For example, in 1250000 the thousands group 250 is not a round hundred, so it follows a
    // comma; in 1200000 the group 200 is round and joins with "e".
    const Case cases[] = {
        {1000, "um mil reais"},
        {1001, "um mil e um reais"},
        {1100, "um mil e cem reais"},
        {1000000, "um milhão de reais"},
        {1000001, "um milhão e um reais"},
        {1001001, "um milhão, um mil e um reais"},
        {1200000, "um milhão e duzentos mil reais"},
        {1250000, "um milhão, duzentos e cinquenta mil reais"},
        {2001000, "dois milhões e um mil reais"},
        {100000000, "cem milhões de reais"},
        {1000000000, "um bilhão de reais"},
        {1001000000, "um bilhão e um milhão de reais"},
        {2500000000, "dois bilhões e quinhentos milhões de reais"},
        {2500000001, "dois bilhões, quinhentos milhões e um reais"},
        {1150000000, "um bilhão, cento e cinquenta milhões de reais"},
        {999999999999.99,
         "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e noventa e nove "
         "mil, novecentos e noventa e nove reais e noventa e nove centavos"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(say(c.value), QString::fromUtf8(c.words)) << c.value;
}

TEST(Extenso, AmountsOutOfRangeSayNothing)
{
    // 0.004 rounds to zero cents, and 999999999999.996 rounds up to 1e12, which is out of range;
    // both therefore say nothing.
    for (double value : {0.0, 1e12, 1.5e12, -1.0, -0.5, 0.004, 999999999999.996})
        EXPECT_EQ(say(value), QString()) << value;
}

TEST(Extenso, AmountIsSaidAsRoundedToTheCent)
{
    // 1.999 rounds to 2.00, so no cents are said.
    EXPECT_EQ(say(1.999), QStringLiteral("dois reais"));
    EXPECT_EQ(say(0.999), QStringLiteral("um real"));
    // Half a cent rounds up to one.
    EXPECT_EQ(say(0.005), QStringLiteral("um centavo"));
}

TEST(Extenso, StartsAtZeroWithTheRealAsCurrency)
{
    // A const object shows that the getters can be read without setting anything first.
    const TEvExtenso extenso;
    EXPECT_EQ(extenso.Value(), 0.0);
    EXPECT_EQ(extenso.Text(), QString());
    EXPECT_EQ(extenso.Currency(), (QStringList{QStringLiteral("real"), QStringLiteral("reais"),
                                               QStringLiteral("centavo"), QStringLiteral("centavos")}));
}

TEST(Extenso, AssigningTheCurrencyTakesItsFirstFourLinesAndSaysTheValueAgain)
{
    TEvExtenso extenso;
    extenso.setValue(2.01);
    // Five words are given and only the first four are kept, as the size check below confirms.
    extenso.setCurrency({QString::fromUtf8("dólar"), QString::fromUtf8("dólares"), QStringLiteral("cent"),
                         QStringLiteral("cents"), QStringLiteral("ignored")});
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("dois dólares e um cent"));
    EXPECT_EQ(extenso.Currency().size(), 4);

    // A shorter list replaces only its own lines.
    extenso.setCurrency({QStringLiteral("euro"), QStringLiteral("euros")});
    // The two-word list replaced only the real/reais names, so the cent/cents words from the
    // previous call stay.
    extenso.setValue(1.02);
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("um euro e dois cents"));
}

TEST(Extenso, SettingAnotherValueSaysItAgain)
{
    TEvExtenso extenso;
    extenso.setValue(3);
    EXPECT_EQ(extenso.Value(), 3.0);
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("três reais"));
    // Zero is out of range, so the new text is empty rather than the old one.
    extenso.setValue(0);
    EXPECT_EQ(extenso.Text(), QString());
}
