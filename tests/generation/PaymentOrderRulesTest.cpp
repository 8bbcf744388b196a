/*
 * Checks the payment-order rules as plain functions, with no fixture or database. The rules
 * covered are the sheet's kind and order type, a split's document type and number, the withholding
 * type, the earlier-year budget key and the account columns. Each test walks a table of cases and
 * streams the inputs into every failure message, so a failing row can be found. Text inputs pass
 * through s, so a null pointer in a table reaches the rules as a null QString.
 */
#include "generation/RunContext.h"
#include "generation/monthly/PaymentOrder.h"

#include <gtest/gtest.h>

using namespace generation;

namespace {

// Maps a null pointer to a null QString rather than an empty one; the tables use this for a
// missing BALCO or CHEQN.
QString s(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

TEST(PaymentOrderRules, KindAndOrderTypeOfASheet)
{
    struct Case
    {
        const char* extra;
        const char* balco;
        const char* kind;
        const char* tipoOp;
    };
    // Account 321110000 gives RE for EXTRA N, S and X alike, while the order type follows EXTRA as
    // 2, 3 and 8. Account 218810000 gives EX and 9 with S, but an empty kind with X.
    const Case cases[] = {
        {"N", "333903900", "OR", "2"},
        {"N", nullptr, "OR", "2"},
        {"S", "321110000", "RE", "3"},
        // A sheet of remainders is "RE" whatever its EXTRA, reported once.
        {"N", "321110000", "RE", "2"},
        {"X", "321110000", "RE", "8"},
        {"S", "218810000", "EX", "9"},
        {"X", "218810000", "", "8"},
    };
    for (const Case& c : cases) {
        // A null balco is printed as null because streaming a null char pointer into the message
        // is undefined.
        EXPECT_EQ(orderKind(s(c.extra), s(c.balco)), s(c.kind)) << c.extra << " " << (c.balco ? c.balco : "null");
        EXPECT_EQ(tipoOp(s(c.extra), s(c.balco)), s(c.tipoOp)) << c.extra << " " << (c.balco ? c.balco : "null");
    }
}

TEST(PaymentOrderRules, DocumentOfASplit)
{
    struct Case
    {
        const char* classe;
        const char* cheqn;
        const char* tipoDocFinan;
        const char* tipo;
        const char* texto;
        const char* kind;
        const char* number;
    };
    // Class 3 ignores CHEQN and gives A;999999999999999. Class 1 keeps a cheque such as 778 but
    // turns A12, a12, 0 or null into B;41, built from the third argument. Class 2 keeps the cheque
    // text as given, such as 12-3 or 12 34.
    const Case cases[] = {
        {"3", "123", "2", "05", "A;999999999999999", "A", "999999999999999"},
        {"1", "778", "2", "01", "C;778", "C", "000000000000778"},
        {"1", "A12", "2", "01", "B;41", "B", "000000000000041"},
        {"1", "a12", "2", "01", "B;41", "B", "000000000000041"},
        {"1", "0", "2", "01", "B;41", "B", "000000000000041"},
        {"1", nullptr, "1", "99", "B;41", "B", "000000000000041"},
        {"2", "12-3", "5", "03", "C;12-3", "C", "000000000000123"},
        {"2", "900", "6", "02", "C;900", "C", "000000000000900"},
        {"2", "900", "3", "99", "C;900", "C", "000000000000900"},
        {"2", "12 34", "4", "99", "C;12 34", "C", "000000000000012"},
    };
    for (const Case& c : cases) {
        const QString texto = nrDocumento(s(c.classe), s(c.cheqn), QStringLiteral("41"));
        EXPECT_EQ(tipoDocumento(s(c.classe), s(c.tipoDocFinan)), s(c.tipo)) << c.classe << " " << c.tipoDocFinan;
        EXPECT_EQ(texto, s(c.texto)) << (c.cheqn ? c.cheqn : "null");
        // The text is split at the semicolon and the number is padded to 15 digits: 12-3 keeps
        // both its digits as 000000000000123, while 12 34 keeps only 12.
        const PaymentDocument doc = splitDocument(texto);
        EXPECT_EQ(doc.TipoNumDoc, s(c.kind)) << c.texto;
        EXPECT_EQ(doc.NumDoc, s(c.number)) << c.texto;
    }
    // A null cheque counts as having no digits, as ABC does; a single digit, as in A1, makes the
    // result false.
    EXPECT_TRUE(chequeWithoutDigits(QStringLiteral("ABC")));
    EXPECT_TRUE(chequeWithoutDigits(QString()));
    EXPECT_FALSE(chequeWithoutDigits(QStringLiteral("A1")));
}

TEST(PaymentOrderRules, WithholdingType)
{
    struct Case
    {
        QVariant tipo;
        QVariant subtipo;
        const char* codQv;
        const char* expected;
    };
    // Types 1/1 to 1/4 give 01, 04, 02 and 03. With COD_QV set, 1/5 gives 03, and both null/null
    // and 2/1 give 02. Type 1/6, and null/null without COD_QV, fall to 99.
    const Case cases[] = {
        {1, 1, "", "01"},          {1, 2, "", "04"},          {1, 3, "", "02"},
        {1, 4, "", "03"},          {1, 5, "11130501", "03"},  {QVariant(), QVariant(), "11120431", "02"},
        {2, 1, "11120434", "02"},  {1, 6, "", "99"},          {QVariant(), QVariant(), "", "99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tipoRetencao(c.tipo, c.subtipo, s(c.codQv)), s(c.expected))
            << c.tipo.toString().toStdString() << "/" << c.subtipo.toString().toStdString() << " " << c.codQv;
    EXPECT_EQ(descricaoRetencao(QStringLiteral("99")), QStringLiteral("DESCONTO EXTRA"));
    // Only 99 has a description here; 02 gives a null QString, which compares equal to an empty
    // one.
    EXPECT_EQ(descricaoRetencao(QStringLiteral("02")), QString());
}

TEST(PaymentOrderRules, EarlierYearAllocationOfAnOrder)
{
    struct Case
    {
        const char* name;
        QDate date;
        std::optional<QString> catecAnt2;
        bool preserve;
        int cutOff;
        const char* element;
        const char* sub;
    };
    // In these cases the CATEC_ANT2 element 339036/07 is used only when preserve is set,
    // CATEC_ANT2 is present and the order's year is no later than cutOff. Year 2012 against 2015
    // and 2016 against 2016 pass, while 2016 against 2015 does not. Every other case keeps
    // 3.3.90.30.01, written as 339030 and 01.
    const Case cases[] = {
        {"without the option", QDate(2012, 5, 1), QStringLiteral("3.3.90.36.07"), false, 2015, "339030", "01"},
        {"option, 2012", QDate(2012, 5, 1), QStringLiteral("3.3.90.36.07"), true, 2015, "339036", "07"},
        {"option, no CATEC_ANT2", QDate(2012, 5, 1), std::nullopt, true, 2015, "339030", "01"},
        {"option, 2016 in OPS", QDate(2016, 1, 5), QStringLiteral("3.3.90.36.07"), true, 2015, "339030", "01"},
        {"option, 2016 in AOP", QDate(2016, 1, 5), QStringLiteral("3.3.90.36.07"), true, 2016, "339036", "07"},
    };
    for (const Case& c : cases) {
        EarlierOrderAllocation a{{QStringLiteral("10.301.0011.2006"), QStringLiteral("3.3.90.30.01"), std::nullopt},
                                 c.catecAnt2,
                                 c.date};
        const BudgetKey key = earlierOrderKey(a, QStringLiteral("03"), QStringLiteral("1"), c.preserve, c.cutOff);
        EXPECT_EQ(key.ElementoDespesa, s(c.element)) << c.name;
        EXPECT_EQ(key.SubElemento, s(c.sub)) << c.name;
        // Only the element and subelement vary, so the 17-character prefix is shared and the whole
        // key is 25 characters, the width orderKey gives a budget key.
        EXPECT_EQ(key.formatted(), QStringLiteral("00110301103012006") + s(c.element) + s(c.sub)) << c.name;
    }
    // This is the fixture's kExtraKey: organ 03 and unit 01, with zeros elsewhere.
    EXPECT_EQ(extraBudgetKey(QStringLiteral("03"), QStringLiteral("01")).formatted(),
              QStringLiteral("0000030100000000000000000"));
}

TEST(PaymentOrderRules, AccountColumnsAsGathered)
{
    RunContext run;
    // The row is built by position; the test later clears BANCO and DV_CONTA_XML by name.
    AccountRow bank{QStringLiteral("1"),           QStringLiteral("001"),  QStringLiteral("1234"),
                    QStringLiteral("4321"),        QStringLiteral("12345-6"), QStringLiteral("99887"),
                    QStringLiteral("1")};
    AccountColumns c = accountColumns(run, bank);
    EXPECT_EQ(c.BANCO, QStringLiteral("001"));
    EXPECT_EQ(c.AGENCIA, QStringLiteral("1234"));
    EXPECT_EQ(c.CONTACORRENTE, QStringLiteral("12345-6"));
    // With ContaTce S the agency switches to 4321, and the account becomes 998871, which is the
    // row's 99887 followed by its 1.
    run.ContaTce = QStringLiteral("S");
    c = accountColumns(run, bank);
    EXPECT_EQ(c.AGENCIA, QStringLiteral("4321"));
    EXPECT_EQ(c.CONTACORRENTE, QStringLiteral("998871"));
    bank.DV_CONTA_XML.reset();
    // Without DV_CONTA_XML the account collapses to twelve zeros, and without BANCO the bank
    // becomes 000.
    EXPECT_EQ(accountColumns(run, bank).CONTACORRENTE, QStringLiteral("000000000000"));
    bank.BANCO.reset();
    EXPECT_EQ(accountColumns(run, bank).BANCO, QStringLiteral("000"));
    // The run still has ContaTce S here. Classes 3, 4 and 5 fill every column with 9, 8 or 7 at
    // its width, for example 999, 9999 and twelve 9s for class 3, and keep the class as TipoConta.
    for (const auto& [classe, digit] : {std::pair{"3", u'9'}, std::pair{"4", u'8'}, std::pair{"5", u'7'}}) {
        const AccountColumns p = accountColumns(run, {QString::fromLatin1(classe), {}, {}, {}, {}, {}, {}});
        EXPECT_EQ(p.BANCO, QString(3, digit)) << classe;
        EXPECT_EQ(p.AGENCIA, QString(4, digit)) << classe;
        EXPECT_EQ(p.CONTACORRENTE, QString(12, digit)) << classe;
        EXPECT_EQ(p.TipoConta, QString::fromLatin1(classe));
    }
}

} // namespace
