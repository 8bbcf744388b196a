/*
 * Builds the health fund's payment-order rows on top of the commitment fixture. SetUp records the
 * treasurer, the extra-budget sheet, the two accounts and their details. Each test then calls
 * order, installment, split, withholding and link to add the rows it needs. A split always names
 * the bank or the cash account together with that account's own detail, so CONTA and CONTAD stay
 * paired. The fixture's only state of its own is the set of order-installment links already
 * written, which keeps SUBORD free of repeated rows; orderKey, operator+ and record assemble
 * fixed-width expected lines and check each width as they go.
 */
#pragma once

// What the tests of the payment-order files share: the health fund of the
// commitment tests with its treasurer, a sheet of extra-budget entries, a
// bank account and the cash account with their details (sources 114008 and
// 100000), and helpers for orders, their installments and their payment splits.

#include "CommitmentFixture.h"

#include <set>
#include <tuple>

namespace gentest {

class PaymentOrderTest : public CommitmentTest
{
protected:
    static constexpr int kExtraSheet = 302;
    static constexpr int kBankDetail = 11;
    static constexpr int kCashDetail = 12;
    inline static const QString kBank = QStringLiteral("12345-6");
    inline static const QString kCash = QStringLiteral("CAIXA");

    void SetUp() override
    {
        // The UPDATE only changes an existing TABEMPRESA row for kFundo, so the base setup has to
        // run before it.
        CommitmentTest::SetUp();
        // The treasurer's name is stored with a space on each side.
        exec(QStringLiteral("UPDATE TABEMPRESA SET NOME_TESOU = ?, CPF_TESOU = ? WHERE EMPRESA = ?"),
             {QStringLiteral(" PEDRO TESOUREIRO "), QStringLiteral("111.444.777-35"), kFundo});
        sheet(kExtraSheet, "S", "218810000");
        account(kBank, "1", QStringLiteral("001"), QStringLiteral("1234"));
        // The cash account has class 3, and its bank and agency are inserted as null QVariants.
        account(kCash, "3", QVariant(), QVariant());
        // The three source columns read together give the sources named above: 1, 14 and 008 make
        // 114008 for the bank detail, and 1, 00 and 000 make 100000 for cash.
        insert("DESCON_DETALHE", {{"CONTAD", kBankDetail},
                                  {"CONTA", kBank},
                                  {"FONGRUPO", QStringLiteral("1")},
                                  {"FONCODIGO", QStringLiteral("14")},
                                  {"VINGRUPO", QStringLiteral("008")}});
        insert("DESCON_DETALHE", {{"CONTAD", kCashDetail},
                                  {"CONTA", kCash},
                                  {"FONGRUPO", QStringLiteral("1")},
                                  {"FONCODIGO", QStringLiteral("00")},
                                  {"VINGRUPO", QStringLiteral("000")}});
    }

    void account(const QString& conta, const char* classe, const QVariant& banco, const QVariant& agencia)
    {
        insert("DESCON", {{"CONTA", conta},
                          {"EMPRESA", kFundo},
                          {"CLASSPI", QString::fromLatin1(classe)},
                          {"BANCO", banco},
                          {"AGENCIA", agencia}});
    }

    void order(int ordpg, const QDate& dtpag, const QVariant& produ, Row more = {})
    {
        Row row = {{"ORDPG", ordpg}, {"EMPRESA", kFundo}, {"COMP", QStringLiteral("S")}, {"DTPAG", dtpag},
                   {"PRODU", produ}};
        // Entries of more are appended after the five base columns rather than merged, so naming
        // one of those columns again gives the row a second entry for it.
        for (auto& entry : more)
            row.push_back(entry);
        insert("ORDPAG", row);
    }

    // An installment of a commitment, paying the settlement `numliq`.
    void installment(int pkemp, int numsub, const char* valor, const QVariant& numliq, Row more = {})
    {
        // VAPAG gets the same text as VALOR, and numliq may be a null QVariant for an installment
        // tied to no settlement.
        Row row = {{"PKEMP", pkemp}, {"NUMSUB", numsub}, {"VALOR", QString::fromLatin1(valor)},
                   {"VAPAG", QString::fromLatin1(valor)}, {"NUMLIQ", numliq}};
        for (auto& entry : more)
            row.push_back(entry);
        insert("DESSUB", row);
    }

    // The fields from cheqn onward have defaults, so a bank split under its own order needs only
    // the first seven.
    struct Split
    {
        int id;
        int ordpg;
        int pkemp;
        int numsub;
        int nempg;
        QDate dtlan;
        const char* valor;
        QVariant cheqn = QVariant();
        const char* tipoDocFinan = "1";
        bool cash = false;
        int seq = 0; // the order's number when 0
    };
    void split(const Split& s)
    {
        // A seq of 0 falls back to the order: with ordpg 7, ORDPGSEQ is 7 unless seq is set, say
        // to 9, which gives 9. The cash flag switches account and detail together, to CAIXA and 12
        // or to 12345-6 and 11.
        insert("RATEIO_PAGAMENTO", {{"ID", s.id},
                                    {"EMPRESA", kFundo},
                                    {"ORDPG", s.ordpg},
                                    {"ORDPGSEQ", s.seq ? s.seq : s.ordpg},
                                    {"PKEMP", s.pkemp},
                                    {"NUMSUB", s.numsub},
                                    {"NEMPG", s.nempg},
                                    {"CONTA", s.cash ? kCash : kBank},
                                    {"CONTAD", s.cash ? kCashDetail : kBankDetail},
                                    {"DTLAN", s.dtlan},
                                    {"VALOR", QString::fromLatin1(s.valor)},
                                    {"CHEQN", s.cheqn},
                                    {"TIPODOCFINAN", QString::fromLatin1(s.tipoDocFinan)}});
    }

    // A withholding of an installment paid by an order, on a revenue sheet
    // whose extra-budget sheet has the court's type and subtype.
    void withholding(int ordpg, int pkemp, int numsub, int ficha, const char* valor, int codtipo, int codsubtipo,
                     const char* codQv = "")
    {
        // FICHA and FICHA_EXTRA get the same number, so the revenue sheet is its own extra-budget
        // sheet.
        insert("RECDIS", {{"FICHA", ficha},
                          {"EMPRESA", kFundo},
                          {"FICHA_EXTRA", ficha},
                          {"COD_QV", QString::fromLatin1(codQv)},
                          {"EXTRA", QStringLiteral("S")}});
        // The extra type's code is 9000 plus the sheet, for example 9005 for sheet 5, and EXTRA
        // points back to it. Each call inserts these rows afresh, while link below skips a
        // repeated triple.
        insert("TIPO_EXTRA", {{"CODIGO", 9000 + ficha}, {"CODTIPO", codtipo}, {"CODSUBTIPO", codsubtipo}});
        insert("EXTRA", {{"EXTRA", ficha}, {"EMPRESA", kFundo}, {"COD_TIPOEXTRA", 9000 + ficha}});
        insert("DESCSUB", {{"PKEMP", pkemp},
                           {"NUMSUB", numsub},
                           {"FICHA", ficha},
                           {"VALOR", QString::fromLatin1(valor)},
                           {"COMP", QStringLiteral("S")}});
        link(ordpg, pkemp, numsub);
    }

    void link(int ordpg, int pkemp, int numsub)
    {
        // std::set::insert reports false in second when the triple is already present. A second
        // withholding on the same order and installment, or an explicit link after one, therefore
        // writes no second SUBORD row.
        if (m_links.insert({ordpg, pkemp, numsub}).second)
            insert("SUBORD", {{"ORDPG", ordpg}, {"PKEMP", pkemp}, {"NUMSUB", numsub}});
    }

    // Commitment 15 of the health sheet with its settlement 1001.1, paid by order `ordpg`.
    void paidCommitment(int ordpg, const QDate& date)
    {
        // No SUBORD row is written here, so the order reaches installment 1001.1 only through a
        // later link or withholding call.
        commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
        settlement(1001, 1, QDate(2016, 6, 10), "300.00", "NOTA FISCAL");
        installment(1001, 1, "300.00", 1);
        order(ordpg, date, QStringLiteral("PAGAMENTO"));
    }

    void journalOrder(int sequencia, int ordpg, const QDate& date)
    {
        // CHAVE holds the order number as text and ORDPGSEQ holds the same number as an integer;
        // the event is always 4.R.001.
        insert("CONDIA_TCE", {{"SEQUENCIA", sequencia},
                              {"UG", kFundo},
                              {"DATAE", date},
                              {"EVENTO", QStringLiteral("4.R.001")},
                              {"CHAVE", QString::number(ordpg)},
                              {"ORDPGSEQ", ordpg}});
    }

    // The key of an order: the budget key, 21 zeros, commitment and order numbers.
    static std::vector<Field> orderKey(const char* type, const QString& key, int nempg, int ordpg)
    {
        // The widths add up to 2 + 25 + 21 + 6 + 6 = 60. The key must therefore be exactly 25
        // characters, as kExtraKey is, or record reports the field.
        return {F(QString::fromLatin1(type), 2), F(key, 25), F(QString(21, u'0'), 21), N(QString::number(nempg), 6),
                N(QString::number(ordpg), 6)};
    }
    // The extra-budget key with the window's organ 03 and unit 01.
    inline static const QString kExtraKey = QStringLiteral("0000030100000000000000000");

    // Starts empty in each test, since gtest builds a new fixture object for every test.
    std::set<std::tuple<int, int, int>> m_links;
};

// Takes a by value and appends b to that copy, so orderKey(...) + more fields yields one list and
// leaves both operands unchanged.
inline std::vector<Field> operator+(std::vector<Field> a, const std::vector<Field>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A width mismatch is reported through EXPECT_EQ but does not stop the build, so bytes are
// returned even for a bad field list. Lengths are counted in QString characters before the
// Windows-1252 conversion, and CRLF adds two bytes: a 60-character record becomes 62 bytes.
inline QByteArray record(int width, const std::vector<Field>& fields)
{
    QString text;
    for (const Field& f : fields) {
        EXPECT_EQ(f.text.size(), f.width) << "field \"" << f.text.toStdString() << "\"";
        text += f.text;
    }
    EXPECT_EQ(text.size(), width) << text.toStdString();
    return platform::toWin1252(text) + "\r\n";
}

} // namespace gentest
