/*
 * Tests the payment-order annulment file AOP0616.TXT that run("AOP") writes from commitments,
 * settlements, installments, orders, links, payment splits and withholdings seeded through the
 * PaymentOrderTest helpers. The main test compares the whole file with records from r10 to r14
 * plus the trailer. It also reads the resource-source cross-check that keepCrossCheck() installs
 * on the engine before the run. Each parameterised AopEdge case seeds through a function, then
 * checks the record types, every line's length, the trailer and texts at 1-based positions. Two
 * more tests cover the extra-budget cross-check and a statement count that must not grow with the
 * annulments.
 */
#include "PaymentOrderFixture.h"

#include "generation/FonteRecursoComparativo.h"

#include <functional>

using namespace gentest;

namespace {

const QString kCompanyName = QStringLiteral("FARMÁCIA CENTRAL LTDA");

// The using-declarations make the seeding helpers public, so paid501() and the seed functions of
// kAopCases can call them on an AopEdge.
class PaymentOrderAnnulmentFile : public PaymentOrderTest
{
public:
    using PaymentOrderTest::commitment;
    using PaymentOrderTest::insert;
    using PaymentOrderTest::installment;
    using PaymentOrderTest::link;
    using PaymentOrderTest::order;
    using PaymentOrderTest::settlement;
    using PaymentOrderTest::split;
    using PaymentOrderTest::withholding;

    // An order of the month annulling `amount` of installment `numsuba` of
    // commitment `pkemp` through its own installment `numsub`.
    void annulling(int ordpg, int pkemp, int numsub, int numsuba, const QDate& date, const char* amount,
                   const QVariant& numliq)
    {
        // The order's VALOR is the annulled amount, negative in every call here, with DESCO zero
        // and DATAE equal to the annulment date.
        order(ordpg, date, QStringLiteral("ANULAÇÃO"),
              {{"VALOR", QString::fromLatin1(amount)}, {"DESCO", QStringLiteral("0")}, {"DATAE", date}});
        // NUMSUBA ties the new installment to the annulled one, and DTPAG carries the annulment
        // date.
        installment(pkemp, numsub, amount, numliq, {{"NUMSUBA", numsuba}, {"DTPAG", date}});
        link(ordpg, pkemp, numsub);
    }

protected:
    static std::vector<Field> head(const char* type, const QString& key, int nempg, int ordpg, const char* date,
                                   const char* number)
    {
        // Every record of one order starts with these fields; the tests pass the annulment date
        // and a three-character number, e.g. "25062016" and "002" for order 501 annulled by 502.
        return orderKey(type, key, nempg, ordpg) + std::vector<Field>{F(date, 8), F(number, 3)};
    }
    static QByteArray r10(const std::vector<Field>& h, const char* tipo, const char* inscricao, const char* emissao,
                          const char* vlOp, const char* vlAnulado, const QString& credor, const char* kind,
                          const char* taxNumber, const QString& text, const char* nrExtra, int seq)
    {
        // Each expected record is 391 characters long with its sequence number last, and the
        // records from r11 to r14 follow the same layout.
        return record(391, h + std::vector<Field>{F(tipo, 1), F(inscricao, 8), F(emissao, 8), V(vlOp, 13),
                                                   V(vlAnulado, 13), T(credor, 50), F(kind, 1), F(taxNumber, 14),
                                                   T(text, 200), N(QString::fromLatin1(nrExtra), 6), Seq(seq)});
    }
    static QByteArray r11(const std::vector<Field>& h, const char* number, const char* date, const char* valor,
                          int seq)
    {
        // Record 11 carries a settlement number, its date and the annulled value, e.g. "10011",
        // "03062016" and "100,00" for settlement 1 of commitment 1001.
        return record(391, h + std::vector<Field>{N(QString::fromLatin1(number), 6), F(date, 8), V(valor, 13),
                                                   B(287), Seq(seq)});
    }
    static std::vector<Field> bank(const char* document)
    {
        // The bank account with the payment's document, here the cheque number; the cross-check
        // splits its 13-character account "0000000123456" into CONTA 000000012345 and DIGVERIF 6.
        return {F("01", 2), F("001", 3), F("1234", 4), F("0000000123456", 13), F("01", 2),
                N(QString::fromLatin1(document), 15)};
    }
    static std::vector<Field> cash()
    {
        // The all-nines account of the payment that has no document, order 602; in the cross-check
        // it shows as BANCO 999 with TIPOCONTA 3.
        return {F("01", 2), F("999", 3), F("9999", 4), F("0999999999999", 13), F("03", 2), F(QString(15, u'9'), 15)};
    }
    static QByteArray r12(const std::vector<Field>& h, const std::vector<Field>& account, const char* tipo,
                          const char* documento, const char* date, const char* valor, int seq)
    {
        // Record 12 repeats the account fields after the head, then gives the type, a document
        // amount, the payment date and the annulled value.
        return record(391, h + account +
                               std::vector<Field>{F(tipo, 2), V(documento, 13), F(date, 8), V(valor, 13), B(239),
                                                  Seq(seq)});
    }
    static QByteArray r13(const std::vector<Field>& h, const std::vector<Field>& account, const char* fonte,
                          const char* valor, int seq)
    {
        // Record 13 gives the account, the six-character resource source and the value annulled on
        // it, e.g. "114008" and "100,00".
        return record(391, h + account + std::vector<Field>{F(fonte, 6), V(valor, 13), B(256), Seq(seq)});
    }
    static QByteArray r14(const std::vector<Field>& h, const char* tipo, const char* valor, int seq)
    {
        // Record 14 appears for a withholding of the annulled order, e.g. type "01" and "20,00"
        // for order 501.
        return record(391, h + std::vector<Field>{F(tipo, 2), V(valor, 13), F("000000", 6), B(293), Seq(seq)});
    }

    void keepCrossCheck()
    {
        auto comparativo = std::make_unique<generation::FonteRecursoComparativo>(*m_engine);
        // The raw pointer is taken before the move, because comparativo is empty afterwards; the
        // setup then runs on the object handed to the engine.
        generation::FonteRecursoComparativo* kept = comparativo.get();
        m_engine->setCrossCheckSetup(std::move(comparativo));
        kept->CriarARQ_FR_Comparativo(*m_engine);
    }
    QStringList crossCheckRows()
    {
        // Each row of the engine's CdsFR becomes its non-null fields as "NAME=value" joined by
        // spaces, so an absent field just drops out of the expected text.
        platform::ClientDataSet& cds = m_engine->CdsFR();
        QStringList rows;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList values;
            for (int i = 0; i < cds.fieldCount(); ++i) {
                const platform::Field& f = cds.field(i);
                if (!f.isNull())
                    values.append(f.fieldName() + u'=' + f.asString());
            }
            rows.append(values.join(u' '));
        }
        return rows;
    }
};

} // namespace

// An order annulled by a negative order (source A) and a devolution
// commitment annulling a commitment paid by two orders (source B).
TEST_F(PaymentOrderAnnulmentFile, AnnulmentsOfBothSources)
{
    // Source A: order 501 paid 300,00 of commitment 15 by cheque 778, with a
    // withholding of 20,00 (INSS, "01"); order 502 annuls 100,00 of it.
    commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
    settlement(1001, 1, QDate(2016, 6, 3), "300.00", "NOTA FISCAL");
    installment(1001, 1, "300.00", 1);
    order(501, QDate(2016, 6, 5), QStringLiteral("PAGAMENTO DA NOTA"));
    link(501, 1001, 1);
    // Cheque 778 on order 501 becomes the document of source A's records 12 and 13.
    split({1, 501, 1001, 1, 15, QDate(2016, 6, 5), "300.00", QStringLiteral("778"), "2"});
    withholding(501, 1001, 1, 801, "20.00", 1, 1);
    // Order 502 annuls through its own installment 2, which points back at installment 1, and its
    // split is negative.
    annulling(502, 1001, 2, 1, QDate(2016, 6, 25), "-100.00", 1);
    split({2, 502, 1001, 2, 15, QDate(2016, 6, 25), "-100.00"});
    // Source B: commitment 30 paid by order 601 (cheque 900) and order 602
    // (cash); the devolution 31 annuls 350,00 of it.
    commitment(1100, 30, QDate(2016, 6, 1), "500.00");
    settlement(1100, 1, QDate(2016, 6, 7), "500.00", "RECIBO");
    installment(1100, 1, "200.00", 1);
    installment(1100, 2, "300.00", 1);
    order(601, QDate(2016, 6, 8), QStringLiteral("PRIMEIRA PARCELA"), {{"DATAE", QDate(2016, 6, 8)}});
    order(602, QDate(2016, 6, 9), QVariant(), {{"DATAE", QDate(2016, 6, 9)}});
    link(601, 1100, 1);
    link(602, 1100, 2);
    split({11, 601, 1100, 1, 30, QDate(2016, 6, 8), "200.00", QStringLiteral("900"), "2"});
    // Order 602's split has no document, so its records use the cash account fields.
    split({12, 602, 1100, 2, 30, QDate(2016, 6, 9), "300.00", QVariant(), "1", true});
    // The devolution 31 is a commitment of type DA that refers to commitment 1100 through PKEMPA
    // and annuls 350,00 of it.
    commitment(1101, 31, QDate(2016, 6, 28), "-350.00", {{"TPEM", QStringLiteral("DA")}, {"PKEMPA", 1100}});
    // Installed before the run, whose cross-check rows crossCheckRows() reads afterwards.
    keepCrossCheck();

    run("AOP");

    // Source A's records carry order 501 with the annulment date 25/06 and "002"; both source B
    // orders carry the devolution date 28/06 and "001".
    const auto a = [](const char* type) { return head(type, kKey, 15, 501, "25062016", "002"); };
    const auto b1 = [](const char* type) { return head(type, kKey, 30, 601, "28062016", "001"); };
    const auto b2 = [](const char* type) { return head(type, kKey, 30, 602, "28062016", "001"); };
    // The devolution's 350,00 is spread over the orders in turn: all 200,00 of order 601, then the
    // remaining 150,00 of order 602's 300,00. Order 602 has no text and is written as ".". Only
    // source A has a withholding, and so only it has a record 14. Sequences run from 1 to 13, and
    // the trailer counts 14 lines.
    const QByteArray expected =
        r10(a("10"), "2", "02062016", "05062016", "300,00", "100,00", kCompanyName, "2", "11222333000181",
            QStringLiteral("PAGAMENTO DA NOTA"), "0", 1) +
        r11(a("11"), "10011", "03062016", "100,00", 2) +
        r12(a("12"), bank("778"), "99", "0,00", "25062016", "100,00", 3) +
        r13(a("13"), bank("778"), "114008", "100,00", 4) + r14(a("14"), "01", "20,00", 5) +
        r10(b1("10"), "2", "01062016", "08062016", "200,00", "200,00", kCompanyName, "2", "11222333000181",
            QStringLiteral("PRIMEIRA PARCELA"), "0", 6) +
        r11(b1("11"), "11001", "07062016", "200,00", 7) +
        r12(b1("12"), bank("900"), "01", "200,00", "08062016", "200,00", 8) +
        r13(b1("13"), bank("900"), "114008", "200,00", 9) +
        r10(b2("10"), "2", "01062016", "09062016", "300,00", "150,00", kCompanyName, "2", "11222333000181",
            QStringLiteral("."), "0", 10) +
        r11(b2("11"), "11001", "07062016", "150,00", 11) +
        r12(b2("12"), cash(), "05", "300,00", "09062016", "150,00", 12) +
        r13(b2("13"), cash(), "100000", "150,00", 13) + trailer(391, "000014");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AOP0616.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
    // The bank account row adds 100 from source A to 200 from order 601, giving AOP=300; the cash
    // row holds order 602's 150.
    EXPECT_EQ(crossCheckRows(),
              (QStringList{QStringLiteral("BANCO=001 AGENCIA=1234 CONTA=000000012345 DIGVERIF=6 TIPOCONTA=1 TIPO=ENT "
                                          "FONTERECURSO=114008 AOP=300 ERRO=ERRO"),
                           QStringLiteral("BANCO=999 AGENCIA=9999 CONTA=999999999999 DIGVERIF=9 TIPOCONTA=3 TIPO=ENT "
                                          "FONTERECURSO=100000 AOP=150 ERRO=ERRO")}))
        << crossCheckRows().join(u'\n').toStdString();
}

namespace {

struct FieldAt
{
    // line is 1-based and counts the file's lines without the trailer.
    int line;
    // position is 1-based and counts characters of the line after platform::fromWin1252.
    int position;
    const char* text;
};
// Declared ahead so that the seed function of AopCase can take the fixture by reference.
class AopEdge;
struct AopCase
{
    const char* name;
    std::function<void(AopEdge&)> seed;
    // The expected record types in file order, without the trailer, which the test checks
    // separately.
    std::vector<const char*> records;
    std::vector<FieldAt> fields;
};

// Each instance runs the shared Case test with one AopCase as its parameter.
class AopEdge : public PaymentOrderAnnulmentFile, public ::testing::WithParamInterface<AopCase>
{
public:
    using PaymentOrderTest::paidCommitment;
};

// Order 501 paying 300,00 of commitment 15 (settlement 1001.1) by cheque 778.
void paid501(AopEdge& f, const char* valor = "300.00", const QDate& date = QDate(2016, 6, 5))
{
    // Only the split's amount and date can vary; the settlement stays 300,00, so a smaller amount
    // leaves room for a second split.
    f.commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
    f.settlement(1001, 1, QDate(2016, 6, 3), "300.00", "NOTA FISCAL");
    f.installment(1001, 1, "300.00", 1);
    f.order(501, date, QStringLiteral("PAGAMENTO"));
    f.link(501, 1001, 1);
    f.split({1, 501, 1001, 1, 15, date, valor, QStringLiteral("778"), "2"});
}

const AopCase kAopCases[] = {
    {"NoAnnulmentGivesTheTrailerOnly", [](AopEdge& f) { paid501(f); }, {}, {}},
    {"OrderPaidOnTwoDatesAnnulledOnce",
     [](AopEdge& f) {
         // A second split of 100,00 on 7 June follows, so record 10 shows the order's full 300,00
         // paid and 100,00 annulled.
         paid501(f, "200.00");
         f.split({2, 501, 1001, 1, 15, QDate(2016, 6, 7), "100.00", QStringLiteral("779"), "2"});
         f.annulling(502, 1001, 2, 1, QDate(2016, 6, 25), "-100.00", 1);
         f.split({3, 502, 1001, 2, 15, QDate(2016, 6, 25), "-100.00"});
     },
     {"10", "11", "12", "13"},
     {{1, 81, "050620160000000300,000000000100,00"}, {2, 72, "010011030620160000000100,00"}}},
    {"ExtraBudgetAnnulmentHasNoSettlementRecord",
     [](AopEdge& f) {
         // FICHA and CODIF mark this commitment, and its installment has no settlement number, so
         // the records go 10, 12, 13 without an 11.
         f.commitment(2001, 40, QDate(2016, 6, 1), "80.00", {{"FICHA", 302}, {"CODIF", 2}});
         f.installment(2001, 1, "80.00", QVariant());
         f.order(503, QDate(2016, 6, 5), QStringLiteral("REPASSE"));
         f.link(503, 2001, 1);
         f.split({1, 503, 2001, 1, 40, QDate(2016, 6, 5), "80.00", QVariant(), "1", true});
         f.annulling(504, 2001, 2, 1, QDate(2016, 6, 20), "-80.00", QVariant());
         f.split({2, 504, 2001, 2, 40, QDate(2016, 6, 20), "-80.00"});
     },
     {"10", "12", "13"},
     {{1, 3, "0000030100000000000000000"},
      {1, 49, "00000000050320062016002900000000"},
      {1, 380, "000503"},
      {2, 72, "01001123400000001234560100000000000000199"},
      {2, 113, "0000000080,00200620160000000080,00"}}},
    // The month's file reads the same when it is made again after the month:
    // a payment of the 1st of July is not in June's amounts of the order.
    {"APaymentOfTheNextMonthStaysOutOfTheOrdersAmount",
     [](AopEdge& f) {
         paid501(f);
         // This July split would make 400,00, yet the expected record 10 still shows 300,00.
         f.split({2, 501, 1001, 1, 15, QDate(2016, 7, 1), "100.00", QStringLiteral("779"), "2"});
         f.annulling(502, 1001, 2, 1, QDate(2016, 6, 25), "-100.00", 1);
         f.split({3, 502, 1001, 2, 15, QDate(2016, 6, 25), "-100.00"});
     },
     {"10", "11", "12", "13"},
     {{1, 81, "050620160000000300,000000000100,00"}}},
    {"AnExtraBudgetOrdersPaymentOfTheNextMonthStaysOutOfItsAmounts",
     [](AopEdge& f) {
         f.commitment(2001, 40, QDate(2016, 6, 1), "100.00", {{"FICHA", 302}, {"CODIF", 2}});
         f.installment(2001, 1, "100.00", QVariant());
         f.order(503, QDate(2016, 6, 5), QStringLiteral("REPASSE"));
         f.link(503, 2001, 1);
         f.split({1, 503, 2001, 1, 40, QDate(2016, 6, 5), "80.00", QVariant(), "1", true});
         // The July 20,00 stays out, so record 10 shows 80,00 paid and 80,00 annulled rather than
         // 100,00.
         f.split({3, 503, 2001, 1, 40, QDate(2016, 7, 1), "20.00"});
         f.annulling(504, 2001, 2, 1, QDate(2016, 6, 20), "-80.00", QVariant());
         f.split({2, 504, 2001, 2, 40, QDate(2016, 6, 20), "-80.00"});
     },
     {"10", "12", "13"},
     {{1, 81, "050620160000000080,000000000080,00"}, {2, 113, "0000000080,00200620160000000080,00"}}},
    {"ADevolutionLeavesOutThePaymentsOfTheNextMonth",
     [](AopEdge& f) {
         f.commitment(123457, 18, QDate(2016, 6, 4), "100.00");
         f.settlement(123457, 1, QDate(2016, 6, 12), "100.00", "RECIBO");
         f.installment(123457, 1, "100.00", 1);
         f.order(508, QDate(2016, 6, 13), QStringLiteral("DIÁRIA"), {{"DATAE", QDate(2016, 6, 13)}});
         f.link(508, 123457, 1);
         f.split({3, 508, 123457, 1, 18, QDate(2016, 6, 13), "60.00", QStringLiteral("91"), "2"});
         // Of the 100,00 paid, only the June 60,00 by cheque 91 counts, and record 12 names
         // document 91 alone.
         f.split({4, 508, 123457, 1, 18, QDate(2016, 7, 1), "40.00", QStringLiteral("92"), "2"});
         f.commitment(123458, 19, QDate(2016, 6, 26), "-60.00", {{"TPEM", QStringLiteral("DA")}, {"PKEMPA", 123457}});
     },
     {"10", "11", "12", "13"},
     {{1, 81, "130620160000000060,000000000060,00"}, {3, 96, "000000000000091010000000060,00130620160000000060,00"}}},
    {"SeveralSettlementsThenTheMovements",
     [](AopEdge& f) {
         paid501(f);
         // A second settlement of 50,00 gives a second record 11; order 502 annuls 100,00 through
         // the first and 50,00 through the second, and record 12 totals 150,00 on cheque 778.
         f.settlement(1001, 2, QDate(2016, 6, 4), "50.00", "RECIBO");
         f.annulling(502, 1001, 2, 1, QDate(2016, 6, 25), "-100.00", 1);
         f.installment(1001, 3, "-50.00", 2);
         f.link(502, 1001, 3);
         f.split({3, 502, 1001, 2, 15, QDate(2016, 6, 25), "-100.00"});
         f.split({4, 502, 1001, 3, 15, QDate(2016, 6, 25), "-50.00"});
     },
     {"10", "11", "11", "12", "13"},
     {{2, 72, "010011030620160000000100,00"},
      {3, 72, "010012040620160000000050,00"},
      {4, 96, "000000000000778"},
      {4, 134, "0000000150,00"}}},
    {"SettlementNumbersOfSevenCharactersInBothSources",
     [](AopEdge& f) {
         // Settlement numbers here have seven characters, such as "1234561", and both sources
         // write only their last six, "234561" and "234571", in the six-character field at
         // position 72.
         f.commitment(123456, 17, QDate(2016, 6, 4), "80.00");
         f.settlement(123456, 1, QDate(2016, 6, 12), "80.00", "RECIBO");
         f.installment(123456, 1, "80.00", 1);
         f.order(506, QDate(2016, 6, 13), QStringLiteral("DIÁRIA"));
         f.link(506, 123456, 1);
         f.split({1, 506, 123456, 1, 17, QDate(2016, 6, 13), "80.00", QStringLiteral("90"), "2"});
         f.annulling(507, 123456, 2, 1, QDate(2016, 6, 20), "-80.00", 1);
         f.split({2, 507, 123456, 2, 17, QDate(2016, 6, 20), "-80.00"});
         f.commitment(123457, 18, QDate(2016, 6, 4), "60.00");
         f.settlement(123457, 1, QDate(2016, 6, 12), "60.00", "RECIBO");
         f.installment(123457, 1, "60.00", 1);
         f.order(508, QDate(2016, 6, 13), QStringLiteral("DIÁRIA"), {{"DATAE", QDate(2016, 6, 13)}});
         f.link(508, 123457, 1);
         f.split({3, 508, 123457, 1, 18, QDate(2016, 6, 13), "60.00", QStringLiteral("91"), "2"});
         f.commitment(123458, 19, QDate(2016, 6, 26), "-60.00", {{"TPEM", QStringLiteral("DA")}, {"PKEMPA", 123457}});
     },
     {"10", "11", "12", "13", "10", "11", "12", "13"},
     {{2, 72, "23456112062016"}, {6, 72, "23457112062016"}}},
};

// Each case's name becomes its test name, so names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(PaymentOrderAnnulmentFile, AopEdge, ::testing::ValuesIn(kAopCases),
                         [](const ::testing::TestParamInfo<AopCase>& info) { return std::string(info.param.name); });

TEST_P(AopEdge, Case)
{
    const AopCase& c = GetParam();
    c.seed(*this);
    run("AOP");

    QList<QByteArray> lines = file(QStringLiteral("AOP0616.TXT")).split('\n');
    // Splitting on '\n' leaves an empty element after the final newline, which must go before the
    // trailer is taken.
    lines.removeLast();
    ASSERT_FALSE(lines.isEmpty());
    // The trailer is "99", 383 spaces, the line count including the trailer as six digits, and the
    // '\r' left by the split: 392 bytes, the same length every record line must have.
    EXPECT_EQ(lines.last(), "99" + QByteArray(383, ' ') + QByteArray::number(lines.size()).rightJustified(6, '0') + '\r');
    lines.removeLast();
    QStringList types;
    for (const QByteArray& l : lines) {
        EXPECT_EQ(l.size(), 392) << l.toStdString();
        types.append(QString::fromLatin1(l.left(2)));
    }
    QStringList expectedTypes;
    for (const char* t : c.records)
        expectedTypes.append(QString::fromLatin1(t));
    EXPECT_EQ(types.join(u' '), expectedTypes.join(u' '));
    for (const FieldAt& f : c.fields) {
        // Stops the case before lines[f.line - 1] could go out of range.
        ASSERT_LE(f.line, lines.size()) << f.line;
        const QString text = QString::fromUtf8(f.text);
        // mid() takes a 0-based index, so position 81 starts at index 80.
        EXPECT_EQ(platform::fromWin1252(lines[f.line - 1]).mid(f.position - 1, text.size()), text)
            << "line " << f.line << " position " << f.position;
    }
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
}

// An extra-budget order's annulment is written as any other, but its money
// back in the account is the extra-budget annulment file's to state in the
// cross-check; an ordinary order's annulment of the same month still is this
// file's.
TEST_F(PaymentOrderAnnulmentFile, AnExtraBudgetAnnulmentLeavesTheCrossCheckToTheExtraBudgetFile)
{
    // Commitment 2001 is extra-budget and its order 503 is annulled by 504, while order 501 is
    // annulled by 502 as in source A.
    commitment(2001, 40, QDate(2016, 6, 1), "80.00", {{"FICHA", 302}, {"CODIF", 2}});
    installment(2001, 1, "80.00", QVariant());
    order(503, QDate(2016, 6, 5), QStringLiteral("REPASSE"));
    link(503, 2001, 1);
    split({1, 503, 2001, 1, 40, QDate(2016, 6, 5), "80.00"});
    annulling(504, 2001, 2, 1, QDate(2016, 6, 20), "-80.00", QVariant());
    split({2, 504, 2001, 2, 40, QDate(2016, 6, 20), "-80.00"});
    commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
    settlement(1001, 1, QDate(2016, 6, 3), "300.00", "NOTA FISCAL");
    installment(1001, 1, "300.00", 1);
    order(501, QDate(2016, 6, 5), QStringLiteral("PAGAMENTO DA NOTA"));
    link(501, 1001, 1);
    split({3, 501, 1001, 1, 15, QDate(2016, 6, 5), "300.00", QStringLiteral("778"), "2"});
    annulling(502, 1001, 2, 1, QDate(2016, 6, 25), "-100.00", 1);
    split({4, 502, 1001, 2, 15, QDate(2016, 6, 25), "-100.00"});
    keepCrossCheck();

    run("AOP");

    QStringList types;
    for (const QByteArray& line : file(QStringLiteral("AOP0616.TXT")).split('\n'))
        if (!line.isEmpty())
            types.append(QString::fromLatin1(line.left(2)));
    // Both annulments are written, the extra-budget one first and without a record 11.
    EXPECT_EQ(types.join(u' '), QStringLiteral("10 12 13 10 11 12 13 99"));
    // Only order 501's 100,00 reaches the cross-check; the 80,00 annulled by order 504 has no row.
    EXPECT_EQ(crossCheckRows(),
              QStringList{QStringLiteral("BANCO=001 AGENCIA=1234 CONTA=000000012345 DIGVERIF=6 TIPOCONTA=1 TIPO=ENT "
                                         "FONTERECURSO=114008 AOP=100 ERRO=ERRO")})
        << crossCheckRows().join(u'\n').toStdString();
}

// The statements the writer runs do not grow with the month's annulments.
TEST_F(PaymentOrderAnnulmentFile, StatementsDoNotGrowWithTheAnnulments)
{
    commitment(1001, 15, QDate(2016, 6, 2), "10000.00");
    // Annulment i uses its own keys: installments 10i+1 and 10i+2 and orders 500+2i and 501+2i, so
    // i = 1 gives installments 11 and 12 and orders 502 and 503, and no two annulments overlap.
    const auto annulment = [this](int i) {
        installment(1001, 10 * i + 1, "100.00", QVariant());
        order(500 + 2 * i, QDate(2016, 6, 5), QStringLiteral("PAGAMENTO"));
        link(500 + 2 * i, 1001, 10 * i + 1);
        split({10 * i + 1, 500 + 2 * i, 1001, 10 * i + 1, 15, QDate(2016, 6, 5), "100.00", QStringLiteral("7"), "2"});
        annulling(501 + 2 * i, 1001, 10 * i + 2, 10 * i + 1, QDate(2016, 6, 25), "-10.00", QVariant());
        split({10 * i + 2, 501 + 2 * i, 1001, 10 * i + 2, 15, QDate(2016, 6, 25), "-10.00"});
    };
    annulment(0);
    // The first run comes before the count, and one is then measured on a second run with a single
    // annulment.
    run("AOP");
    const std::uint64_t before = executions();
    run("AOP");
    const std::uint64_t one = executions() - before;
    for (int i = 1; i < 15; ++i)
        annulment(i);
    const std::uint64_t start = executions();
    run("AOP");
    // Fifteen annulments must cost the same number of statements as one.
    EXPECT_EQ(executions() - start, one);
    // Fifteen annulments of four records each, plus the trailer, give 61 lines.
    EXPECT_EQ(file(QStringLiteral("AOP0616.TXT")).count('\n'), 15 * 4 + 1);
}

} // namespace
