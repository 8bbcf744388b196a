#include "components/EChkCNPJ.h"
#include "components/EChkCPF.h"

#include <gtest/gtest.h>

#include <memory>

using components::TEvCheckCNPJ;
using components::TEvCheckCPF;

// Numbers worked by hand from the federal tax authority's rules.
//
// CPF, first check digit = sum(i * d_i, i = 1..9) mod 11 mod 10,
//      second = (sum(i * d_(i+1), i = 1..8) + 9 * first) mod 11 mod 10:
//   111.444.777-35  first 1+2+3+16+20+24+49+56+63 = 234, 234 mod 11 = 3;
//                   second 1+2+12+16+20+42+49+56 + 27 = 225, 225 mod 11 = 5
//   529.982.247-25  first 5+4+27+36+40+12+14+32+63 = 233, mod 11 = 2;
//                   second 2+18+27+32+10+12+28+56 + 18 = 203, mod 11 = 5
//   123.456.789-09  first 1+4+9+...+81 = 285, mod 11 = 10 -> 0;
//                   second 2+6+12+20+30+42+56+72 + 0 = 240, mod 11 = 9
//   000.000.050-70  first 8*5 = 40, mod 11 = 7; second 7*5 + 9*7 = 98, mod 11 = 10 -> 0
//   111.111.111-11  first 45 mod 11 = 1, second 36 + 9 = 45 mod 11 = 1: matching
//                   check digits, but all digits equal
//
// CNPJ, first check digit = sum(d_i * (6,7,8,9,2,3,4,5,6,7,8,9)) mod 11 mod 10,
//       second = sum(d_i * (5,6,7,8,9,2,3,4,5,6,7,8,9)) mod 11 mod 10:
//   11.222.333/0001-81  first 6+7+16+18+4+9+12+15+0+0+0+9 = 96, mod 11 = 8;
//                       second 5+6+14+16+18+6+9+12+0+0+0+8+72 = 166, mod 11 = 1
//   11.222.333/0031-05  first 6+7+16+18+4+9+12+15+0+0+24+9 = 120, mod 11 = 10 -> 0;
//                       second 5+6+14+16+18+6+9+12+0+0+21+8+0 = 115, mod 11 = 5
//   11.222.333/0000-09  first 87 mod 11 = 10 -> 0; second 86 mod 11 = 9
//   00.000.000/0000-00  check digits 0 and 0 match, but all digits equal

namespace {

struct Case
{
    const char* text;
    bool valid;
};

} // namespace

TEST(CheckCpf, IsValid)
{
    const Case cases[] = {
        {"", true},
        {"   ", true},
        {"___.___.___-__", true}, // the empty input mask
        {" ..-/_", true},
        {"111.444.777-35", true},
        {"11144477735", true},
        {"111 444 777 35", true},
        {"111444777/35", true},
        {"529.982.247-25", true},
        {"123.456.789-09", true}, // first remainder 10
        {"000.000.050-70", true}, // second remainder 10
        {"111.444.777-36", false},
        {"111.444.777-25", false},
        {"111.444.777-3", false}, // ten digits
        {"1144477735", false},
        {"111.444.777-350", false}, // twelve digits
        {"111.444.777-3A", false},
        {"111,444,777-35", false},
        {"111.444.777-35\t", false},
        {"111.444.777\u201335", false}, // a dash beyond the first 256 code points
        {"CPF 111.444.777-35", false},
        {"111.111.111-11", false},
        {"00000000000", false},
        {"99999999999", false},
        {"11.222.333/0001-81", false}, // a CNPJ is no CPF
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEvCheckCPF::IsValid(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(CheckCnpj, IsValid)
{
    const Case cases[] = {
        {"", true},
        {"  ", true},
        {"__.___.___/____-__", true},
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0031-05", true}, // first remainder 10
        {"11.222.333/0000-09", true},
        {"11.222.333/0001-82", false},
        {"11.222.333/0001-71", false},
        {"11.222.333/0001-8", false}, // 13 digits
        {"1122233300018", false},
        {"11.222.333/0001-810", false}, // 15 digits
        {"11.222.333/0001-8l", false},
        {"11,222,333/0001-81", false},
        {"00.000.000/0000-00", false},
        {"11111111111111", false},
        {"111.444.777-35", false}, // a CPF is no CNPJ
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEvCheckCNPJ::IsValid(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(CheckCpf, IsValidServesThroughAnyInstance)
{
    const TEvCheckCPF cpf;
    EXPECT_TRUE(cpf.IsValid(QStringLiteral("111.444.777-35")));
    EXPECT_FALSE(cpf.IsValid(QStringLiteral("111.444.777-36")));
    const TEvCheckCNPJ cnpj;
    EXPECT_TRUE(cnpj.IsValid(QStringLiteral("11.222.333/0001-81")));
}

TEST(CheckCpf, SettingTheNumberChecksItOnlyWhenItChanges)
{
    TEvCheckCPF cpf;
    EXPECT_EQ(cpf.CPF(), QString());
    EXPECT_FALSE(cpf.Valid());

    // The stored text is already empty: nothing is checked, although "" is valid.
    cpf.setCPF(QString());
    EXPECT_FALSE(cpf.Valid());

    cpf.setCPF(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(cpf.CPF(), QStringLiteral("111.444.777-35"));
    EXPECT_TRUE(cpf.Valid());
    cpf.setCPF(QStringLiteral("111.444.777-36"));
    EXPECT_FALSE(cpf.Valid());
}

TEST(CheckCpf, WritingValidChecksTheStoredNumberWhateverIsWritten)
{
    TEvCheckCPF cpf;
    cpf.setValid(false);
    EXPECT_TRUE(cpf.Valid()); // the stored "" is valid

    cpf.setCPF(QStringLiteral("123"));
    cpf.setValid(true);
    EXPECT_FALSE(cpf.Valid());
}

TEST(CheckCnpj, PropertiesFollowTheSameRules)
{
    TEvCheckCNPJ cnpj;
    EXPECT_FALSE(cnpj.Valid());
    cnpj.setCNPJ(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(cnpj.Valid());
    cnpj.setCNPJ(QStringLiteral("11.222.333/0001-82"));
    EXPECT_FALSE(cnpj.Valid());
    cnpj.setCNPJ(QStringLiteral("11.222.333/0001-82"));
    cnpj.setValid(true);
    EXPECT_FALSE(cnpj.Valid());
}

TEST(CheckCpf, ForgetsTheWatchedEditWhenItIsDestroyed)
{
    TEvCheckCPF cpf;
    auto edit = std::make_unique<QObject>();
    auto other = std::make_unique<QObject>();
    cpf.setAssociate(edit.get());
    EXPECT_EQ(cpf.Associate(), edit.get());
    cpf.setAssociate(other.get());
    EXPECT_EQ(cpf.Associate(), other.get());
    other.reset();
    EXPECT_EQ(cpf.Associate(), nullptr);
    cpf.setAssociate(edit.get());
    cpf.setAssociate(nullptr);
    EXPECT_EQ(cpf.Associate(), nullptr);
}
