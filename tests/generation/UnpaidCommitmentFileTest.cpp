/*
 * Seeds commitment remainders from earlier years, with their 2016 cancellations, payment splits
 * and a settlement, then runs the RSP generation and compares the written file byte for byte with
 * records assembled here. SetUp seeds the database through remainder, cancellation and split.
 * head, r10, r11 and r12 build the expected records of length 157 from the same values, so a
 * change to the seeded data must be mirrored in the expected records. The tests cover the June
 * run, the January taking-over run, an empty February, and a check that the number of executed
 * statements does not grow with the number of rows.
 */
#include "ExtraBudgetFixture.h"

using namespace gentest;

namespace {

// Creditor name placed in every expected header over 50 positions. None of the rows seeded here
// sets a creditor column.
const QString kCredor = QStringLiteral("FARMÁCIA CENTRAL LTDA");

class RspFile : public CommitmentTest
{
protected:
    void SetUp() override
    {
        CommitmentTest::SetUp();
        // 2014, number 55, paid 100,00 and cancelled 0,50 in June; its court unit 02.
        remainder(1401, 55, QDate(2014, 3, 10), "500.00", "600.00",
                  {{"TPEM", QStringLiteral("EX")}, {"PKEMPA", 1901}, {"CODUNI_QV", QStringLiteral("02")},
                   {"CODLO_ANT", QStringLiteral("010302")}});
        // A remainder reaches its cancellation through PKEMPA: 1401 names 1901 here. The June date
        // of this -0.50 row makes it the r11 record of 0,50 for commitment 55.
        cancellation(1901, QDate(2016, 6, 20), "-0.50");
        // Split 1 pays 100.00 on commitment 1401 in June, which is the 100,00 paid in commitment
        // 55's r10 record.
        split(1, 1401, QDate(2016, 6, 15), "100.00");
        // 2015, number 77, without allocation of origin, settled in June, cancelled in May.
        remainder(1501, 77, QDate(2015, 11, 10), "300.00", "300.00",
                  {{"TPEM", QStringLiteral("EX")}, {"PKEMPA", 1902}, {"CFPRO_ANT", QVariant()}});
        // Dated May, so the June file has no r11 for commitment 77.
        cancellation(1902, QDate(2016, 5, 20), "-10.00");
        // Settled in full in June, yet the expected r10 of commitment 77 shows 0,00 paid, so this
        // settlement is not reported as paid.
        settlement(1501, 1, QDate(2016, 6, 16), "300.00", "RECIBO");
        // 2015, number 78, untouched in June.
        remainder(1502, 78, QDate(2015, 12, 1), "40.00", "40.00", {});
        // 2015, number 79, only cancelled in June, without court unit (the window's).
        remainder(1503, 79, QDate(2015, 12, 2), "20.00", "20.00", {{"TPEM", QStringLiteral("EX")}, {"PKEMPA", 1903}});
        // The only June movement of commitment 79, giving its r11 of 20,00 dated 25062016.
        cancellation(1903, QDate(2016, 6, 25), "-20.00");
        // Two commitments 80 of the same date, creditor and allocation, initial amounts 15,00 and 10,00.
        remainder(1504, 80, QDate(2015, 12, 3), "15.00", "15.00", {});
        // Same number, date and allocation as 1504, so both share one header; the expected file
        // lists this 10,00 one before the 15,00 one.
        remainder(1505, 80, QDate(2015, 12, 3), "10.00", "10.00", {});
        // 5.00 paid on each of the two commitments 80, shown as 5,00 in both of their r10 records.
        split(2, 1504, QDate(2016, 6, 15), "5.00");
        split(3, 1505, QDate(2016, 6, 15), "5.00");
    }

    // Inserts a remainder on sheet kRemainders with default origin columns. Each pair in more
    // replaces the column of the same name, or is appended if no such column exists, so
    // {"CFPRO_ANT", QVariant()} nulls a default rather than adding a column.
    void remainder(int pkemp, int nempg, const QDate& date, const char* vadem, const char* original, Row more)
    {
        Row row = {{"PKEMP", pkemp},
                   {"FICHA", kRemainders},
                   {"NEMPG", nempg},
                   {"DATAE", date},
                   {"TPEM", QStringLiteral("OR")},
                   {"VADEM", QString::fromLatin1(vadem)},
                   {"VAORIGINAL", QString::fromLatin1(original)},
                   {"CODIF", kCompany},
                   {"CFPRO_ANT", QStringLiteral("10.301.0011.2006")},
                   {"CATEC_ANT", QStringLiteral("3.3.90.30.00")},
                   {"CODLO_ANT", QStringLiteral("010301")}};
        for (auto& [column, value] : more) {
            bool replaced = false;
            // Names are compared as QByteArray contents, not as pointers, so the same literal
            // written in different places still matches.
            for (auto& [c, v] : row)
                if (QByteArray(c) == QByteArray(column)) {
                    v = value;
                    replaced = true;
                }
            if (!replaced)
                row.emplace_back(column, value);
        }
        insert("DESPES", row);
    }
    // Inserts the cancelling row, reusing pkemp as NEMPG and carrying the negative amount; -0.50
    // appears in the file as 0,50.
    void cancellation(int pkemp, const QDate& date, const char* vadem)
    {
        insert("DESPES", {{"PKEMP", pkemp}, {"FICHA", kRemainders}, {"NEMPG", pkemp}, {"DATAE", date},
                          {"TPEM", QStringLiteral("OR")}, {"VADEM", QString::fromLatin1(vadem)}, {"CODIF", kCompany}});
    }
    // Inserts a payment split. ORDPG is 900 plus id, so id 1 gives 901, and distinct ids give
    // distinct order numbers.
    void split(int id, int pkemp, const QDate& date, const char* valor)
    {
        insert("RATEIO_PAGAMENTO", {{"ID", id}, {"EMPRESA", kFundo}, {"ORDPG", 900 + id}, {"PKEMP", pkemp},
                                    {"DTLAN", date}, {"VALOR", QString::fromLatin1(valor)}});
    }

    // Header fields shared by r10, r11 and r12 in file order: the fixed 03, 21 zeros, the
    // 23-position allocation, the commitment number, the date as DDMMYYYY, and the creditor.
    static std::vector<Field> head(const char* dotacao, const char* nempg, const char* data)
    {
        return {F("03", 2), F(QString(21, u'0'), 21), F(QString::fromLatin1(dotacao), 23), N(nempg, 6), F(data, 8),
                T(kCredor, 50)};
    }
    // Record 10 of a commitment holds the original, committed and paid amounts, then the sequence
    // number; for commitment 55 in June these are 600,00, 500,00 and 100,00.
    static QByteArray r10(const std::vector<Field>& h, const char* original, const char* empenhado, const char* pago,
                          int seq)
    {
        return record(157, std::vector<Field>{F("10", 2)} + h +
                               std::vector<Field>{V(original, 13), V(empenhado, 13), V(pago, 13), Seq(seq)});
    }
    // Record 11 is a cancellation in the month: its date, the fixed 001 and the cancelled amount.
    static QByteArray r11(const std::vector<Field>& h, const char* data, const char* valor, int seq)
    {
        return record(157, std::vector<Field>{F("11", 2)} + h +
                               std::vector<Field>{F(data, 8), F("001", 3), V(valor, 13), B(15), Seq(seq)});
    }
    // Record 12 is written in January: the fixed 02 and 03, the unit code, and the amount taken
    // over, which the January test sets to the original amount.
    static QByteArray r12(const std::vector<Field>& h, const char* unidade, const char* valor, int seq)
    {
        return record(157, std::vector<Field>{F("12", 2)} + h +
                               std::vector<Field>{F("02", 2), F("03", 2), F(unidade, 2), V(valor, 13), B(20),
                                                  Seq(seq)});
    }

    // Allocation expected for commitment 77, whose CFPRO_ANT is null.
    inline static const char* kZeros23 = "00000000000000000000000";
};

TEST_F(RspFile, JuneReportsWhatWasPaidSettledOrCancelledInTheMonth)
{
    // Runs in the fixture's month, June 2016 by the file name RSP0616.TXT.
    run("RSP");
    // Commitment 55's allocation differs from the others' in one digit, where its CODLO_ANT 010302
    // differs from the default 010301.
    const auto a = head("00110210301200633903000", "55", "10032014");
    const auto b = head(kZeros23, "77", "10112015");
    const auto d = head("00110110301200633903000", "79", "02122015");
    const auto e = head("00110110301200633903000", "80", "03122015");
    // Sequence numbers run 1 to 7, and the trailer carries 000008, one past the last record.
    // Commitment 78 is absent because nothing happened to it in June.
    const QByteArray expected = r10(a, "600,00", "500,00", "100,00", 1) + r11(a, "20062016", "0,50", 2) +
                                r10(b, "300,00", "300,00", "0,00", 3) + r10(d, "20,00", "20,00", "0,00", 4) +
                                r11(d, "25062016", "20,00", 5) + r10(e, "10,00", "10,00", "5,00", 6) +
                                r10(e, "15,00", "15,00", "5,00", 7) + trailer(157, "000008");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("RSP0616.TXT")), expected));
    // A run whose file matches must also log nothing.
    EXPECT_EQ(logRows(), QStringList());
}

TEST_F(RspFile, JanuaryWritesEveryRemainderWithItsTakingOver)
{
    // In January every remainder is written, moved or not: each r10 shows 0,00 paid and is
    // followed by its r12.
    monthly(1);
    run("RSP");
    const auto a = head("00110210301200633903000", "55", "10032014");
    const auto b = head(kZeros23, "77", "10112015");
    const auto c = head("00110110301200633903000", "78", "01122015");
    const auto d = head("00110110301200633903000", "79", "02122015");
    const auto e = head("00110110301200633903000", "80", "03122015");
    // Twelve records give the trailer 000013.
    const QByteArray expected =
        r10(a, "600,00", "500,00", "0,00", 1) + r12(a, "03", "600,00", 2) + r10(b, "300,00", "300,00", "0,00", 3) +
        r12(b, "03", "300,00", 4) + r10(c, "40,00", "40,00", "0,00", 5) + r12(c, "03", "40,00", 6) +
        r10(d, "20,00", "20,00", "0,00", 7) + r12(d, "03", "20,00", 8) + r10(e, "10,00", "10,00", "0,00", 9) +
        r12(e, "03", "10,00", 10) + r10(e, "15,00", "15,00", "0,00", 11) + r12(e, "03", "15,00", 12) +
        trailer(157, "000013");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("RSP0116.TXT")), expected));
}

TEST_F(RspFile, FebruaryWithoutMovementGivesTheTrailerOnly)
{
    monthly(2);
    run("RSP");
    // With no records the trailer still carries 000001.
    EXPECT_TRUE(sameBytes(file(QStringLiteral("RSP0216.TXT")), trailer(157, "000001")));
}

TEST_F(RspFile, StatementsDoNotGrowWithTheRows)
{
    run("RSP");
    // Measured from the second run, so statements that only a first run executes are left out of
    // the comparison.
    const std::uint64_t first = executions();
    run("RSP");
    const std::uint64_t once = executions() - first;
    // Five more remainders, each cancelled and split in June, add rows that the third run must
    // report.
    for (int i = 0; i < 5; ++i) {
        remainder(1600 + i, 90 + i, QDate(2015, 10, 1), "10.00", "10.00", {{"TPEM", QStringLiteral("EX")}, {"PKEMPA", 1700 + i}});
        cancellation(1700 + i, QDate(2016, 6, 2), "-1.00");
        split(10 + i, 1600 + i, QDate(2016, 6, 3), "2.00");
    }
    const std::uint64_t before = executions();
    run("RSP");
    // An equal statement count with more rows shows that the run does not issue statements per
    // commitment.
    EXPECT_EQ(executions() - before, once);
}

} // namespace
