/*
 * Checks the AEX file of annulled extra-budget entries in the fund's June 2016. Each reversed
 * receipt, devolution of a receipt or payment, and annulling payment order forms a group: one type
 * 10 record, a type 11 record per account and a type 12 record per source, with a trailer after
 * all groups. The fixture adds a devolution sheet with a revenue sheet and an expense sheet tied
 * to it, and builds the expected 78-character records field by field. Each test seeds rows, runs
 * the writer, then compares the bytes, the log rows and the cross-check totals.
 */
#include "ExtraBudgetFixture.h"

using namespace gentest;

namespace {

class AexFile : public ExtraBudgetTest
{
protected:
    static constexpr int kDevolucao = 14;
    static constexpr int kReceitaDevolucao = 505;
    static constexpr int kDespesaDevolucao = 604;

    // Ties revenue sheet kReceitaDevolucao and expense sheet kDespesaDevolucao of the fund to
    // extra sheet kDevolucao; the devolutions in the tests are entries on these two sheets.
    void SetUp() override
    {
        ExtraBudgetTest::SetUp();
        extraSheet(kDevolucao, "323700", "DEVOLUÇÃO DE DUODÉCIMO", 2);
        insert("RECDIS", {{"FICHA", kReceitaDevolucao}, {"EMPRESA", kFundo}, {"EXTRA", QStringLiteral("S")},
                          {"FICHA_EXTRA", kDevolucao}});
        insert("DESDIS", {{"FICHA", kDespesaDevolucao}, {"EMPRESA", kFundo}, {"EXTRA", QStringLiteral("S")},
                          {"FICHA_EXTRA", kDevolucao}, {"BALCO", QStringLiteral("323700")}});
    }

    // Identification shared by a group's records: organ 03, unit 01, then the category (0 for
    // receipt annulments and 1 for payment annulments in these tests). After it come type, subtype
    // and detail, the number of the annulled entry or 0 when none is found, and the date as
    // ddMMyyyy.
    static std::vector<Field> head(const char* categoria, const char* tipo, const char* sub, const char* det,
                                   const char* numero, const char* data)
    {
        return {F("03", 2), F("01", 2), F(categoria, 1), T(tipo, 2), T(sub, 3), T(det, 3), N(numero, 6), F(data, 8)};
    }
    // In the expected records, kConta114 and kConta100 both end up as account A and kOutraConta as
    // account B.
    static std::vector<Field> contaA() { return {F("01", 2), F("001", 3), F("1234", 4), F("000000012345", 12), F("6", 1), F("01", 2)}; }
    static std::vector<Field> contaB() { return {F("01", 2), F("001", 3), F("1234", 4), F("000000065432", 12), F("1", 1), F("01", 2)}; }
    static QByteArray r10(const std::vector<Field>& h, const char* valor, int seq)
    {
        // The fields before the sequence fill 72 of the 78 characters: 2 + 27 of head + 13 of
        // value + 30 blanks.
        return record(78, std::vector<Field>{F("10", 2)} + h + std::vector<Field>{V(valor, 13), B(30), Seq(seq)});
    }
    static QByteArray r11(const std::vector<Field>& h, const std::vector<Field>& c, const char* valor, int seq)
    {
        // Also 72 before the sequence: 2 + 27 + 24 of account + 13 + 6 blanks.
        return record(78, std::vector<Field>{F("11", 2)} + h + c + std::vector<Field>{V(valor, 13), B(6), Seq(seq)});
    }
    static QByteArray r12(const std::vector<Field>& h, const std::vector<Field>& c, const char* fonte,
                          const char* valor, int seq)
    {
        // No blank filler is needed: 2 + 27 + 24 + 6 of source + 13 already make 72.
        return record(78, std::vector<Field>{F("12", 2)} + h + c + std::vector<Field>{F(fonte, 6), V(valor, 13), Seq(seq)});
    }
};

TEST_F(AexFile, ReversalsDevolutionsAndAnnulmentsOfEachSection)
{
    // A: the reversal of receipt 9001 (stored -150,00).
    receipt(9001, kReceitaInss, QDate(2016, 6, 10), "150.00", {{"CONTAD", kConta114}, {"ORDCRE", 300}});
    // Reverses 9001 through NLANC_ANULA, so the group takes the number 9001 and the reversal's own
    // date, the 18th. The value is written without its sign.
    receipt(9010, kReceitaInss, QDate(2016, 6, 18), "-150.00",
            {{"CONTAD", kConta114}, {"CONTA", QStringLiteral("123456")}, {"ORDCRE", 305}, {"NLANC_ANULA", 9001},
             {"HISTO", QStringLiteral("ESTORNO DA RETENÇÃO")}});
    // B: two devolutions of receipts, one whose transfer names the receipt it annuls.
    insert("TRANSFENTIDADE", {{"TRANSFENTIDADE", 50}, {"IDEXTRAANULADO_QV2", 7777}});
    insert("TRANSFENTIDADE", {{"TRANSFENTIDADE", 51}});
    // Transfer 50 names 7777 as annulled, so this group is numbered 7777; 9021's transfer names
    // nothing and its group gets 0.
    receipt(9020, kReceitaDevolucao, QDate(2016, 6, 22), "-80.00",
            {{"CONTAD", kConta100}, {"CONTA", QStringLiteral("123456")}, {"TRANSFENTIDADE", 50},
             {"HISTO", QStringLiteral("DEVOLUÇÃO A")}});
    receipt(9021, kReceitaDevolucao, QDate(2016, 6, 23), "-20.00",
            {{"CONTAD", kConta100}, {"CONTA", QStringLiteral("123456")}, {"TRANSFENTIDADE", 51},
             {"HISTO", QStringLiteral("DEVOLUÇÃO B")}});
    // C: a devolution of a payment whose transfer names the split of order 810.
    insert("TRANSFENTIDADE", {{"TRANSFENTIDADE", 52}, {"IDEXTRAANULADO_QV", 3}});
    insert("DESPES", {{"PKEMP", 7010}, {"FICHA", kDespesaDevolucao}, {"NEMPG", 7010}, {"DATAE", QDate(2016, 6, 1)},
                      {"VADEM", QStringLiteral("0")}, {"PRODU", QStringLiteral("DEVOLUÇÃO DE CAUÇÃO")},
                      {"TRANSFENTIDADE", 52}});
    // Split 3 belongs to order 810. Split 20 of expense 7010 is the devolution, and transfer 52 of
    // that expense points at split 3, so the group is numbered 810.
    split(3, 810, 7011, QDate(2016, 6, 2), "60.00", kConta114);
    split(20, 820, 7010, QDate(2016, 6, 24), "-60.00", kConta114, {{"CONTA", QStringLiteral("123456")}});
    // D: orders 840 and 841 annul order 830 through accounts A, B and A; order 850 annuls nothing registered.
    expense(7020, kDespesaInss, QStringLiteral("REPASSE"));
    expense(7021, kDespesaInss, QStringLiteral("REPASSE"));
    insert("DESSUB", {{"PKEMP", 7020}, {"NUMSUB", 1}, {"VALOR", QStringLiteral("60.00")}});
    // Subs 2 and 3 each annul 30,00 of sub 1; SUBORD then maps sub 1 to order 830 and the
    // annulling subs to orders 840 and 841.
    for (int n : {2, 3})
        insert("DESSUB", {{"PKEMP", 7020}, {"NUMSUB", n}, {"VALOR", QStringLiteral("-30.00")}, {"NUMSUBA", 1}});
    for (auto [ordpg, numsub] : {std::pair{830, 1}, std::pair{840, 2}, std::pair{841, 3}}) {
        insert("SUBORD", {{"ORDPG", ordpg}, {"PKEMP", 7020}, {"NUMSUB", numsub}});
        insert("ORDPAG", {{"ORDPG", ordpg}, {"EMPRESA", kFundo}});
    }
    // Splits 30 to 32 of orders 840 and 841 on one day form a single group numbered 830. The type
    // 10 record totals 30 + 20 + 10 = 60,00. Account A gets 30 + 10 = 40,00, split by source into
    // 101008 30,00 and 100000 10,00, and account B gets 20,00.
    split(30, 840, 7020, QDate(2016, 6, 26), "-30.00", kConta114, {{"CONTA", QStringLiteral("123456")}});
    split(31, 840, 7020, QDate(2016, 6, 26), "-20.00", kOutraConta, {{"CONTA", QStringLiteral("654321")}});
    split(32, 841, 7020, QDate(2016, 6, 26), "-10.00", kConta100, {{"CONTA", QStringLiteral("123456")}});
    // Order 850 has no SUBORD row, so its group is numbered 0.
    split(33, 850, 7021, QDate(2016, 6, 27), "-5.00", kConta114, {{"CONTA", QStringLiteral("123456")}});

    run("AEX");

    const auto a = head("0", "01", "002", "005", "9001", "18062016");
    const auto b1 = head("0", "02", "001", "000", "7777", "22062016");
    const auto b2 = head("0", "02", "001", "000", "0", "23062016");
    const auto c = head("1", "02", "001", "000", "810", "24062016");
    const auto d1 = head("1", "01", "002", "005", "830", "26062016");
    const auto d2 = head("1", "01", "002", "005", "0", "27062016");
    // Sequences run from 1 to 21 across all groups, and the trailer carries 22, one past the last
    // record.
    const QByteArray expected =
        r10(a, "150,00", 1) + r11(a, contaA(), "150,00", 2) + r12(a, contaA(), "101008", "150,00", 3) +
        r10(b1, "80,00", 4) + r11(b1, contaA(), "80,00", 5) + r12(b1, contaA(), "100000", "80,00", 6) +
        r10(b2, "20,00", 7) + r11(b2, contaA(), "20,00", 8) + r12(b2, contaA(), "100000", "20,00", 9) +
        r10(c, "60,00", 10) + r11(c, contaA(), "60,00", 11) + r12(c, contaA(), "101008", "60,00", 12) +
        r10(d1, "60,00", 13) + r11(d1, contaA(), "40,00", 14) + r12(d1, contaA(), "100000", "10,00", 15) +
        r12(d1, contaA(), "101008", "30,00", 16) + r11(d1, contaB(), "20,00", 17) +
        r12(d1, contaB(), "100000", "20,00", 18) + r10(d2, "5,00", 19) + r11(d2, contaA(), "5,00", 20) +
        r12(d2, contaA(), "101008", "5,00", 21) + trailer(78, "000022");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AEX0616.TXT")), expected));
    EXPECT_EQ(logRows(), QStringList());
    // Payment annulments count as entries and receipt annulments as exits. Account A enters 60 +
    // 30 + 5 = 95,00 at 101008 and 10,00 at 100000, and leaves 150,00 at 101008 and 80 + 20 =
    // 100,00 at 100000.
    EXPECT_EQ(crossCheck("AEX"), (QStringList{
                                     QStringLiteral("001 1234 000000012345 6 1 ENT 100000=10,00"),
                                     QStringLiteral("001 1234 000000012345 6 1 ENT 101008=95,00"),
                                     QStringLiteral("001 1234 000000012345 6 1 SAI 100000=100,00"),
                                     QStringLiteral("001 1234 000000012345 6 1 SAI 101008=150,00"),
                                     QStringLiteral("001 1234 000000065432 1 1 ENT 100000=20,00"),
                                 }));
}

TEST_F(AexFile, AReversalWithoutItsEntryLeavesTheTrailerOnly)
{
    receipt(9010, kReceitaInss, QDate(2016, 6, 18), "-150.00",
            {{"CONTAD", kConta114}, {"CONTA", QStringLiteral("123456")}, {"ORDCRE", 305}, {"NLANC_ANULA", 9001}});
    receipt(9011, kReceitaInss, QDate(2016, 6, 19), "-10.00", {{"CONTAD", kConta114}});
    run("AEX");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AEX0616.TXT")), trailer(78, "000001")));
    EXPECT_EQ(logRows(), (QStringList{error("AEX0616.TXT", 0, QStringLiteral("AEX"),
                                            QStringLiteral("Não identificado origem do estorno de receita extra"),
                                            QStringLiteral("O Estorno de Receita Extra, Lançamento nro: 9011 deve ser "
                                                           "realizado através da opção Estorno"))}));
}

TEST_F(AexFile, NoAnnulmentGivesTheTrailerOnly)
{
    run("AEX");
    // With no record, the trailer alone is numbered 000001.
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AEX0616.TXT")), trailer(78, "000001")));
}

TEST_F(AexFile, StatementsDoNotGrowWithTheRows)
{
    receipt(9010, kReceitaInss, QDate(2016, 6, 18), "-15.00",
            {{"CONTAD", kConta114}, {"CONTA", QStringLiteral("123456")}, {"ORDCRE", 305}, {"NLANC_ANULA", 9001}});
    expense(7021, kDespesaInss, QStringLiteral("REPASSE"));
    split(33, 850, 7021, QDate(2016, 6, 27), "-5.00", kConta114, {{"CONTA", QStringLiteral("123456")}});
    run("AEX");
    const std::uint64_t first = executions();
    // The second run is the one measured, not the first.
    run("AEX");
    const std::uint64_t once = executions() - first;
    for (int i = 0; i < 5; ++i) {
        receipt(9100 + i, kReceitaInss, QDate(2016, 6, 18), "-1.00",
                {{"CONTAD", kConta100}, {"CONTA", QStringLiteral("123456")}, {"ORDCRE", 310 + i}, {"NLANC_ANULA", 9001 + i}});
        split(40 + i, 860 + i, 7021, QDate(2016, 6, 20 + i), "-1.00", kConta100, {{"CONTA", QStringLiteral("123456")}});
    }
    const std::uint64_t before = executions();
    run("AEX");
    // Five more reversals and splits leave the statement count unchanged, so the writer's queries
    // do not run once per row.
    EXPECT_EQ(executions() - before, once);
}

} // namespace
