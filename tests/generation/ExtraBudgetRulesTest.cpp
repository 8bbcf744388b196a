/*
 * Tests the extra-budget rules through free functions and small classes, with no database. The
 * rules covered are the replacement-number registry, the classification of an entry's type,
 * subtype and detail codes with the issues it raises, the fixed account columns chosen by
 * ContaTce, and the bank fields of a movement. Each test feeds literal values and compares the
 * returned values or issues with expected ones. Most tests loop over a table of cases and name the
 * case in the failure message.
 */
#include "generation/ContaBancaria.h"
#include "generation/RunContext.h"
#include "generation/framework/IssueSink.h"
#include "generation/monthly/AccountColumns.h"
#include "generation/monthly/ExtraBudget.h"
#include "generation/monthly/ReplacementNumbers.h"

#include <gtest/gtest.h>

using namespace generation;
using platform::Currency;

namespace {

// find returns the registered number only when order, date and amount all match, and nullopt
// otherwise; numberOf turns a miss into the order number as text.
TEST(ExtraBudgetRules, ReplacementNumberOfTheSameOrderDateAndAmountOnly)
{
    ReplacementNumbers numbers;
    // The registry keeps amounts as floating-point numbers: 120,30 read back as 120.29999...
    numbers.add(501, QDate(2016, 6, 10), Currency::fromDouble(120.29999999999999), QStringLiteral("7001"));
    numbers.add(501, QDate(2016, 6, 20), Currency::fromCents(5000), QStringLiteral("7002"));
    // Registered with an empty number: find returns that empty string, not nullopt, and numberOf
    // returns it too instead of falling back to 502.
    numbers.add(502, QDate(2016, 6, 10), Currency::fromCents(12030), QString());

    // expected is the result of find; number is the result of numberOf.
    const struct
    {
        qint64 order;
        QDate date;
        std::int64_t cents;
        std::optional<QString> expected;
        const char* number;
    } cases[] = {
        {501, QDate(2016, 6, 10), 12030, QStringLiteral("7001"), "7001"},
        {501, QDate(2016, 6, 20), 5000, QStringLiteral("7002"), "7002"},
        {501, QDate(2016, 6, 10), 12031, std::nullopt, "501"}, // another amount
        {501, QDate(2016, 6, 11), 12030, std::nullopt, "501"}, // another date
        {503, QDate(2016, 6, 10), 12030, std::nullopt, "503"}, // another order
        {502, QDate(2016, 6, 10), 12030, QString(), ""},       // registered without a number
    };
    for (const auto& c : cases) {
        const Currency amount = Currency::fromCents(c.cents);
        EXPECT_EQ(numbers.find(c.order, c.date, amount), c.expected) << c.order << " " << c.cents;
        EXPECT_EQ(numbers.numberOf(c.order, c.date, amount), QString::fromLatin1(c.number)) << c.order;
    }
}

// The two paths differ only in the menu item name, Tipo Ficha Extra versus Tipo de Ficha Extra;
// each issue carries one of them.
const QString kPathA = QStringLiteral("DUDOD > Configurações > Tipo Ficha Extra > Procure por FICHA: \"12\" ");
const QString kPathB = QStringLiteral("DUDOD > Configurações > Tipo de Ficha Extra > Procure por FICHA: \"12\" ");
const QString kDetail = QStringLiteral("Desdobramento do Subtipo");

// Builds an expected issue from its field, UTF-8 message and path, in the order of KeyIssue's
// members.
KeyIssue issue(const QString& item, const char* text, const QString& path)
{
    return KeyIssue{item, QString::fromUtf8(text), path};
}

// Each case gives the codes as typed and the accepted codes padded to two, three and three digits;
// an empty accepted code marks a rejected part. Sheet 12 and the payments wording fix the paths
// and texts.
TEST(ExtraBudgetRules, ClassificationOfTypeSubtypeAndDetail)
{
    // The table holds these rules. Type 06 is rejected, after which only detail 000 is accepted.
    // Type 4 with subtype 003 takes only details 001 and 002; with subtype 001 it rejects detail
    // 000, while subtype 002 accepts it. Type 1 with subtype 001 rejects detail 000, while subtype
    // 005 accepts it. A zero subtype is rejected but leaves detail 000 accepted. All-empty input
    // gives three not-informed issues.
    const struct
    {
        const char* tipo;
        const char* sub;
        const char* det;
        ExtraBudgetClass accepted;
        std::vector<KeyIssue> issues;
    } cases[] = {
        {"1", "2", "5", {"01", "002", "005"}, {}},
        {"06", "1", "0", {"", "001", "000"}, // a rejected type asks for detail 000
         {issue(QStringLiteral("Tipo do Lançamento Extra"), "O Códido do TIPO do Lançamento Extra é inválido.", kPathA)}},
        {"06", "1", "3", {"", "001", ""},
         {issue(QStringLiteral("Tipo do Lançamento Extra"), "O Códido do TIPO do Lançamento Extra é inválido.", kPathA),
          issue(kDetail, "O Desdobramento de Subtipo do Lançamento precisa ser Zero.", kPathB)}},
        {"4", "3", "1", {"04", "003", "001"}, {}},
        {"4", "3", "2", {"04", "003", "002"}, {}},
        {"4", "3", "3", {"04", "003", ""},
         {issue(kDetail,
                "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo for 4 "
                "e o SubTipo for 003",
                kPathB)}},
        {"4", "3", "0", {"04", "003", ""},
         {issue(kDetail, "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 003",
                kPathB)}},
        {"4", "1", "0", {"04", "001", ""},
         {issue(kDetail, "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 001",
                kPathB)}},
        {"4", "2", "0", {"04", "002", "000"}, {}},
        {"1", "1", "0", {"01", "001", ""},
         {issue(kDetail,
                "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo for "
                "001,002,003 ou 004",
                kPathB)}},
        {"1", "5", "0", {"01", "005", "000"}, {}},
        {"1", "0", "0", {"01", "", "000"}, // a rejected subtype counts as none
         {issue(QStringLiteral("SubTipo do Lançamento Extra"),
                "O Códido do SubTipo do Lançamento Extra não pode ser ZERO.", kPathA)}},
        {"", "", "", {"", "", ""},
         {issue(QStringLiteral("Tipo do Lançamento Extra"), "O TIPO do Lançamento Extra não foi informado", kPathA),
          issue(QStringLiteral("SubTipo do Lançamento Extra"), "O SubTipo do Lançamento Extra não foi informado", kPathA),
          issue(QStringLiteral("Desdobramento de SubTipo"),
                "O Desdobramento do SubTipo do Lançamento Extra não foi informado", kPathA)}},
    };
    for (const auto& c : cases) {
        // Issues are compared as whole vectors, so their count and order matter as well as their
        // texts.
        const ExtraBudgetClassification got =
            classifyExtraBudget(QString::fromLatin1(c.tipo), QString::fromLatin1(c.sub), QString::fromLatin1(c.det),
                                QStringLiteral("12"), ExtraBudgetWording::ExtPayments);
        // The failure message names the case as tipo/sub/det, for example 4/3/3.
        const std::string name = std::string(c.tipo) + "/" + c.sub + "/" + c.det;
        EXPECT_EQ(got.accepted, c.accepted) << name;
        EXPECT_EQ(got.issues, c.issues) << name;
    }
}

// The same input, type 9 with subtype 0 and no detail, goes through two other wordings: messages,
// field names and paths change, but each wording still finds three problems.
TEST(ExtraBudgetRules, WordingsOfReceiptsAndAnnulments)
{
    const auto receipts = classifyExtraBudget(QStringLiteral("9"), QStringLiteral("0"), QString(), QStringLiteral("12"),
                                              ExtraBudgetWording::ExtReceipts);
    EXPECT_EQ(receipts.issues,
              (std::vector<KeyIssue>{
                  issue(QStringLiteral("Tipo do Lançamento Extra"), "O Código do TIPO do Lançamento Extra é inválido.",
                        kPathA),
                  issue(QStringLiteral("SubTipo do Lançamento Extra"),
                        "O Código do SubTipo do Lançamento Extra não pode ser ZERO.", kPathA),
                  issue(QStringLiteral("Desdobramento de SubTipo"),
                        "O Desdobramento do SubTipo do Lançamento Extra não foi informado", kPathA)}));

    // The Aex wording's menu path lacks the word Extra after Tipo de Ficha.
    const QString aexPath = QStringLiteral("DUDOD > Configurações > Tipo de Ficha > Procure por FICHA: \"12\" ");
    const auto aex = classifyExtraBudget(QStringLiteral("9"), QStringLiteral("0"), QString(), QStringLiteral("12"),
                                         ExtraBudgetWording::Aex);
    ASSERT_EQ(aex.issues.size(), 3u);
    EXPECT_EQ(aex.issues[0].descricao, QStringLiteral("O Códido do TIPO do Lançamento Extra é inválido."));
    EXPECT_EQ(aex.issues[2].campo, QStringLiteral("Desdobramento de SubTipo do Lançamento Extra"));
    // Type 2, subtype 1, detail 7 breaks only the must-be-zero rule, so Aex reports one issue with
    // its own field name and aexPath.
    const auto aexRule = classifyExtraBudget(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("7"),
                                             QStringLiteral("12"), ExtraBudgetWording::Aex);
    EXPECT_EQ(aexRule.issues, (std::vector<KeyIssue>{issue(QStringLiteral("Desdobramento do Subtipo do Lançamento"),
                                                           "O Desdobramento de Subtipo do Lançamento precisa ser Zero.",
                                                           aexPath)}));
}

// For H the function must return exactly the fixed constant matching the run's ContaTce:
// QV_CONTA_H_PROPRIA for N and QV_CONTA_H_TCE for S.
TEST(ExtraBudgetRules, FixedAccountColumnsAreThoseOfPreparaSqlContaCorrente)
{
    RunContext run;
    run.ContaTce = QStringLiteral("N");
    EXPECT_EQ(QString::fromLatin1(QV_CONTA_H_PROPRIA), PreparaSQL_ContaCorrente(run, QStringLiteral("H")));
    run.ContaTce = QStringLiteral("S");
    EXPECT_EQ(QString::fromLatin1(QV_CONTA_H_TCE), PreparaSQL_ContaCorrente(run, QStringLiteral("H")));
}

TEST(ExtraBudgetRules, AnAccountWithoutClassIsZerosNeverTheAccountBefore)
{
    // Records only the field name of each report, so the last check counts the reports and names
    // their fields.
    struct Sink : IssueSink
    {
        QStringList rows;
        void report(Severity, const QString& field, const QString&, const QString&) override { rows << field; }
    } sink;
    // The expected account column is the number without its last character, padded with zeros on
    // the left to twelve: 123456 gives 000000012345.
    const ContaCorrente bank = contaDoMovimento(sink, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("001"),
                                                QStringLiteral("1234"), QStringLiteral("123456"));
    EXPECT_EQ(bank.VarContaCor, QStringLiteral("000000012345"));
    // Called after the bank case with an empty first argument, each field comes back as zeros of
    // its width, not as the previous call's values; together the two calls report once, on Tipo de
    // Conta Corrente.
    const ContaCorrente none = contaDoMovimento(sink, QString(), QStringLiteral("3"), QString(), QString(), QString());
    EXPECT_EQ(none.VarBanco, QStringLiteral("000"));
    EXPECT_EQ(none.VarAgencia, QStringLiteral("0000"));
    EXPECT_EQ(none.VarContaCor, QStringLiteral("000000000000"));
    EXPECT_EQ(none.VarDigVerif, QStringLiteral("0"));
    EXPECT_EQ(sink.rows, QStringList(QStringLiteral("Tipo de Conta Corrente")));
}

} // namespace
