/*
 * Checks how the 25-character budget key is built, either from a current-year allocation or from
 * an earlier year's dotted classification. It also checks how a settlement number is cut to six
 * characters, and in which order each writer's key checks report their issues. The key tests
 * compare formatted() with the expected parts joined together and with BudgetKey::kWidth. The
 * check tests give checkBudgetKey a lookup lambda that records every type and value it is asked
 * about.
 */
#include "generation/monthly/BudgetKey.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace generation;

namespace {

// Nine parts that reappear in the expected key: "0010" first, then "10" and "301", then "2001"
// split as "2" and "001", the four category parts joined as "339039", and "01" last. The organ and
// the unit come from the call instead.
const CurrentYearAllocation kSheet{QStringLiteral("0010"), QStringLiteral("10"), QStringLiteral("301"),
                                   QStringLiteral("2001"), QStringLiteral("3"),  QStringLiteral("3"),
                                   QStringLiteral("90"),   QStringLiteral("39"), QStringLiteral("01")};

TEST(BudgetKey, EachColumnGivesItsTwentyFiveDigits)
{
    const struct
    {
        const char* name;
        BudgetKey key;
        const char* expected;
    } cases[] = {
        {"current year", currentYearKey(kSheet, QStringLiteral("02"), QStringLiteral("03")),
         "0010" "02" "03" "10" "301" "2" "001" "339039" "01"},
        {"current year, organ and unit of one digit", currentYearKey(kSheet, QStringLiteral("2"), QStringLiteral("3")),
         "0010" "02" "03" "10" "301" "2" "001" "339039" "01"},
        {"earlier year with CODUNI_QV",
         earlierYearKey({QStringLiteral("08.244.0012.2015"), QStringLiteral("3.3.90.30"), QStringLiteral("05")},
                        QStringLiteral("02"), QStringLiteral("03")),
         "0012" "02" "05" "08" "244" "2" "015" "339030" "00"},
        {"earlier year without CODUNI_QV: the window's unit",
         earlierYearKey({QStringLiteral("08.244.0012.2015"), QStringLiteral("3.3.90.30"), std::nullopt},
                        QStringLiteral("02"), QStringLiteral("3")),
         "0012" "02" "03" "08" "244" "2" "015" "339030" "00"},
        {"earlier year with a blank CODUNI_QV: the window's unit",
         earlierYearKey({QStringLiteral("08.244.0012.2015"), QStringLiteral("3.3.90.30"), QStringLiteral(" ")},
                        QStringLiteral("02"), QStringLiteral("U-7")),
         "0012" "02" "07" "08" "244" "2" "015" "339030" "00"},
        {"CATEC_ANT with points beyond its first nine characters",
         earlierYearKey({QStringLiteral("12.361.0003.1004"), QStringLiteral("4.4.90.51.99"), std::nullopt},
                        QStringLiteral("02"), QStringLiteral("01")),
         "0003" "02" "01" "12" "361" "1" "004" "449051" "00"},
    };
    // Each expected string is 4+2+2+2+3+1+3+6+2 = 25 characters wide. For earlier years,
    // "08.244.0012.2015" gives "0012" first, "08" and "244" after the organ and unit, and "2015"
    // split as "2" and "015". The last part is always "00". A missing or blank CODUNI_QV falls
    // back to the window's unit, padded to two digits, so "3" gives "03".
    for (const auto& c : cases) {
        EXPECT_EQ(c.key.formatted(), QString::fromLatin1(c.expected)) << c.name;
        // The size is checked on its own, so a wrong width is reported apart from any difference
        // in content.
        EXPECT_EQ(c.key.formatted().size(), BudgetKey::kWidth) << c.name;
    }
}

TEST(BudgetKey, PartsCarryTheWidthsOfTheRecords)
{
    int total = 0;
    // A default-constructed key is enough, because only the declared widths of its parts are
    // summed, not their values.
    for (const BudgetKey::Part& part : BudgetKey().parts())
        total += part.width;
    EXPECT_EQ(total, BudgetKey::kWidth);
}

TEST(BudgetKey, SettlementNumbersKeepTheirLastSixCharactersFromSeven)
{
    const struct
    {
        const char* pkemp;
        const char* numsub;
        const char* expected;
    } cases[] = {
        {"9001", "1", "90011"}, {"90011", "2", "900112"}, {"900112", "3", "001123"}, {"9001", "12", "900112"},
        {"123456", "10", "345610"},
    };
    // pkemp and numsub are joined, and beyond six characters the leftmost ones are dropped.
    // "900112"+"3" is seven characters and gives "001123". "123456"+"10" is eight and gives
    // "345610". "9001"+"12" is exactly six and is kept whole.
    for (const auto& c : cases)
        EXPECT_EQ(settlementNumber(QString::fromLatin1(c.pkemp), QString::fromLatin1(c.numsub)),
                  QString::fromLatin1(c.expected))
            << c.pkemp << "." << c.numsub;
    EXPECT_EQ(settlementZeros(), QString(21, u'0'));
}

TEST(BudgetKey, ChecksRunInEachWritersOrderWithTheirTexts)
{
    // The court's tables know function 10 and subfunction 301 only.
    const QSet<QString> known = {QStringLiteral("FC:10"), QStringLiteral("SF:301")};
    QStringList asked;
    // Every call is logged as tipo:valor. Type "D" always passes, so only the organ, the function
    // and the subfunction can fail.
    const ReferenceLookup lookup = [&](const QString& valor, const QString& tipo) {
        asked << tipo + u':' + valor;
        return tipo == u"D" || known.contains(tipo + u':' + valor);
    };
    CurrentYearAllocation sheet = kSheet;
    // Function "4", subfunction "22" and the blank organ below each produce one issue.
    sheet.FUNCAO = QStringLiteral("4");
    sheet.SUBFUNCAO = QStringLiteral("22");
    const BudgetKey key = currentYearKey(sheet, QStringLiteral(" "), QStringLiteral("01"));

    // Only the organ issue carries a navigation path; the function and subfunction issues carry an
    // empty one. Their messages quote the stored values "4" and "22", even though the lookup is
    // asked with padded ones.
    const KeyIssue organ{QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                         QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ")};
    const KeyIssue function{QStringLiteral("Código Função"),
                            QStringLiteral("O código 4 de Função não existe na tabela oficial do TCE"), QString()};
    const KeyIssue subfunction{QStringLiteral("Código Sub Função"),
                               QStringLiteral("O código 22 de Sub Função não existe na tabela oficial do TCE"),
                               QString()};
    const struct
    {
        const char* writer;
        KeyCheckOrder order;
        std::vector<KeyIssue> expected;
    } cases[] = {
        {"EMP", kEmpKeyChecks, {organ, function, subfunction}},
        {"ANL", kAnlKeyChecks, {organ, function, subfunction}},
        {"LQD", kLqdKeyChecks, {organ, function, subfunction}},
        {"ALQ", kAlqKeyChecks, {function, subfunction, organ}},
    };
    // EMP, ANL and LQD report the organ first. ALQ reports the function and subfunction before the
    // organ, with the same three issues.
    for (const auto& c : cases)
        EXPECT_EQ(checkBudgetKey(key, c.order, lookup), c.expected) << c.writer;
    // The function is looked up on two digits, the subfunction on three.
    EXPECT_TRUE(asked.contains(QStringLiteral("FC:04")));
    EXPECT_TRUE(asked.contains(QStringLiteral("SF:022")));
}

TEST(BudgetKey, EmptyFunctionAndSubfunctionAreNotLookedUpAndAnUnknownElementIsNamed)
{
    // Passes every type except the element type "D", so the only issue that can arise is the
    // element's.
    const ReferenceLookup lookup = [](const QString&, const QString& tipo) { return tipo != u"D"; };
    CurrentYearAllocation sheet = kSheet;
    sheet.FUNCAO.clear();
    sheet.SUBFUNCAO.clear();
    // The wrapper fails the test if any type other than "D" is asked. This shows that an empty
    // function and subfunction are skipped rather than looked up.
    const auto issues = checkBudgetKey(currentYearKey(sheet, QStringLiteral("02"), QStringLiteral("01")),
                                       kEmpKeyChecks, [&](const QString& v, const QString& t) {
                                           EXPECT_EQ(t, QStringLiteral("D")) << v.toStdString();
                                           return lookup(v, t);
                                       });
    // Organ "02" is not blank, so no organ issue is added to the element's.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].descricao, QStringLiteral("O código 339039 do Elemento De Despesa não existe na tabela oficial do TCE"));
}

} // namespace
