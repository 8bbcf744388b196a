/*
 * Table-driven checks of the generation::responsavel field builders: each case passes raw text to
 * telefone, endereco, cep, CodProv or CodOrd and compares the returned QString, streaming the
 * case's name or input as the failure message.
 */
#include "generation/Responsavel.h"

#include <gtest/gtest.h>

namespace r = generation::responsavel;

TEST(Responsavel, PhoneIsTheAreaCodeAndNumberInTenDigits)
{
    const struct
    {
        const char* name;
        const char* ddd;
        const char* fone;
        // Always ten characters: area code 11 with 98765-4321 gives 1987654321, the area code's
        // first digit giving way to the ninth digit.
        const char* expected;
    } cases[] = {
        {"landline with dash", "11", "3456-7890", "1134567890"},
        {"mobile of nine digits loses the first digit of the area code", "11", "98765-4321", "1987654321"},
        {"short number is zero-padded", "11", "4567", "0000114567"},
        {"area code with parentheses", "(19)", "3232-1010", "1932321010"},
        {"no phone at all", "", "", "0000000000"},
        {"number without area code", "", "3456-7890", "0034567890"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r::telefone(QString::fromUtf8(c.ddd), QString::fromUtf8(c.fone)), QString::fromUtf8(c.expected))
            << c.name;
}

TEST(Responsavel, StreetAddressIsStreetCommaNumber)
{
    EXPECT_EQ(r::endereco(QStringLiteral("RUA DAS PALMEIRAS"), QStringLiteral("120")),
              QStringLiteral("RUA DAS PALMEIRAS,120"));
    // An empty number still leaves the trailing comma.
    EXPECT_EQ(r::endereco(QStringLiteral("PRAÇA DA MATRIZ"), QString()), QStringLiteral("PRAÇA DA MATRIZ,"));
}

TEST(Responsavel, PostalCodeKeepsItsDigitsOnly)
{
    const struct
    {
        const char* cep;
        const char* expected;
    } cases[] = {
        {"01310-100", "01310100"}, {"01310100", "01310100"},   {"13.100-000", "13100000"}, {"", ""},
        {"1310-100", "1310100"},   {"013101000", "013101000"},
    };
    // Only digits are kept and the length is not checked, so seven or nine digits pass through
    // unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(r::cep(QString::fromUtf8(c.cep)), QString::fromUtf8(c.expected)) << c.cep;
}

TEST(Responsavel, SituationOfTheOfficeFromTheAppointment)
{
    const struct
    {
        const char* provimento;
        const char* expected;
    } cases[] = {
        {"CARGO EFETIVO", "01"},
        {"CARGO COMISSÃO", "02"},
        {"TERC. PESSOA FISICA", "03"},
        {"TERC. PESSOA JURIDICA", "04"},
        {"TERC. PESSOA JURIDICA ", "04"},
        {"CARGO COMISSAO", ""},
        {"cargo efetivo", ""},
        {"ESTAGIÁRIO", ""},
        {"", ""},
    };
    // Matching is exact in case and accents, yet a trailing blank is accepted; unknown text gives
    // an empty code.
    for (const auto& c : cases)
        EXPECT_EQ(r::CodProv(QString::fromUtf8(c.provimento)), QString::fromUtf8(c.expected)) << c.provimento;
}

TEST(Responsavel, KindOfManager)
{
    EXPECT_EQ(r::CodOrd(QStringLiteral("GESTOR")), QStringLiteral("2"));
    EXPECT_EQ(r::CodOrd(QStringLiteral("ORDENADOR")), QStringLiteral("3"));
    EXPECT_EQ(r::CodOrd(QStringLiteral("CONTADOR")), QString());
    // Only GESTOR and ORDENADOR have codes; anything else, empty included, gives a null QString.
    EXPECT_EQ(r::CodOrd(QString()), QString());
}
