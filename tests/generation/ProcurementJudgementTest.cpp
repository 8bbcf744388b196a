/*
 * Checks the JGL judgement file and the HML homologation file. The expected files put the record
 * 10 lines of a process or winner before its record 30, and end with the trailer. The tests check
 * which items and winners appear, which item number is written under each PARAMCOPRAS setting, and
 * that the statement count does not grow with the number of processes.
 */
#include "ProcurementFixture.h"

using namespace gentest;

namespace {

// kCnpj is supplier 501's CNPJ and kCpf supplier 502's CPF, both reduced to digits and padded to
// 14.
const QString kDipirona = QStringLiteral("DIPIRONA 500MG");
const QString kCnpj = QStringLiteral("12345678000190");
const QString kCpf = QStringLiteral("00012345678909");

class ProcurementJudgement : public ProcurementTest
{
protected:
    void SetUp() override
    {
        ProcurementTest::SetUp();
        dipirona();
        supplier(502, "JOSÉ DA SILVA", 2, "123.456.789-09");
    }
    // JGL record 10: the lot is fixed at "0001", and quantity 100 and unit "01" come from the
    // fixture's item; unitario is the final unit price.
    static QByteArray jgl10(const char* numero, const char* tipo, const QString& documento, const char* item,
                            const char* unitario, int n)
    {
        return line(329, {F("10", 2), F("03", 2), F("01", 2), F("2016", 4), F(QString::fromLatin1(numero), 12),
                          F(QString::fromLatin1(tipo), 1), F(documento, 14), F("0001", 4),
                          F(QString::fromLatin1(item), 4), T(kDipirona, 250), F(QString::fromLatin1(unitario), 13),
                          F("0000000100,00", 13), F("01", 2), F(seq(n), 6)});
    }
    // JGL record 30: julgamento is the process's DTREAL as ddMMyyyy.
    static QByteArray jgl30(const char* numero, const char* julgamento, int n)
    {
        return line(329, {F("30", 2), F("03", 2), F("01", 2), F("2016", 4), F(QString::fromLatin1(numero), 12),
                          F(QString::fromLatin1(julgamento), 8), F("2", 1), F("2", 1), B(291), F(seq(n), 6)});
    }
    // HML record 10: lot and item vary, and total is the final total value.
    static QByteArray hml10(const char* tipo, const QString& documento, const char* lote, const char* item,
                            const char* total, int n)
    {
        return line(329, {F("10", 2), F("03", 2), F("01", 2), F("2016", 4), F("000000000123", 12),
                          F(QString::fromLatin1(tipo), 1), F(documento, 14), F(QString::fromLatin1(lote), 4),
                          F(QString::fromLatin1(item), 4), T(kDipirona, 250), F("0000000100,00", 13), F("01", 2),
                          F(QString::fromLatin1(total), 13), F(seq(n), 6)});
    }
    // HML record 30: the date is the default DTHOM, 20 June 2016, followed by blanks.
    static QByteArray hml30(const char* tipo, const QString& documento, int n)
    {
        return line(329, {F("30", 2), F("03", 2), F("01", 2), F("2016", 4), F("000000000123", 12),
                          F(QString::fromLatin1(tipo), 1), F(documento, 14), F("20062016", 8), B(8), B(270),
                          F(seq(n), 6)});
    }
};

} // namespace

TEST_F(ProcurementJudgement, EachProcessClosedByItsJudgementDate)
{
    simpleProcess({11, "000124/16"});
    simpleProcess({10, "000123/16"});
    // Process 11's judgement date moves to 12 June, so its record 30 differs from process 10's.
    exec(QStringLiteral("UPDATE CADLIC SET DTREAL = '2016-06-12' WHERE NUMLIC = 11"));

    run("JGL");

    // Process 10 (000123) is written before process 11 (000124), though it was inserted after it.
    const QByteArray expected = jgl10("000000000123", "2", kCnpj, "0001", "0000000011,90", 1) +
                                jgl30("000000000123", "10062016", 2) +
                                jgl10("000000000124", "2", kCnpj, "0001", "0000000011,90", 3) +
                                jgl30("000000000124", "12062016", 4) + trailer(329, "000005");
    EXPECT_TRUE(sameBytes(bytesOf("JGL"), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(ProcurementJudgement, NoRowsGiveTheTrailerOnly)
{
    // Without processes, each file holds only its trailer, with sequence 000001.
    run("JGL");
    run("HML");
    EXPECT_TRUE(sameBytes(bytesOf("JGL"), trailer(329, "000001")));
    EXPECT_TRUE(sameBytes(bytesOf("HML"), trailer(329, "000001")));
}

TEST_F(ProcurementJudgement, AZeroUnitValueIsOutOfTheMapButItsWinnerIsHomologated)
{
    process({10});
    item({10, 1, 1, 1});
    // The unit value "0" keeps the item out of JGL, while HML still writes it with the total
    // "1190" as "0000001190,00".
    final({10, 501, 1, 1, QVariant(), "0", "1190"});

    run("JGL");
    run("HML");

    EXPECT_TRUE(sameBytes(bytesOf("JGL"), trailer(329, "000001")));
    EXPECT_TRUE(sameBytes(bytesOf("HML"), hml10("2", kCnpj, "0001", "0001", "0000001190,00", 1) +
                                              hml30("2", kCnpj, 2) + trailer(329, "000003")));
}

TEST_F(ProcurementJudgement, TwoWinnersOfOneItemEachWithItsOwnHomologation)
{
    process({10});
    item({10, 1, 1, 1});
    // Each winner's lot comes from its LOTELIC without the "LOTE" prefix; the two winners share
    // item 1, each with a total of 595.
    final({10, 501, 1, 1, QStringLiteral("LOTE0001"), "11.9", "595"});
    final({10, 502, 1, 1, QStringLiteral("LOTE0002"), "11.9", "595"});

    run("HML");

    // Supplier 501 writes type 2 with its CNPJ and 502 type 1 with its CPF; each gets a record 10
    // and its own record 30.
    const QByteArray expected = hml10("2", kCnpj, "0001", "0001", "0000000595,00", 1) + hml30("2", kCnpj, 2) +
                                hml10("1", kCpf, "0002", "0001", "0000000595,00", 3) + hml30("1", kCpf, 4) +
                                trailer(329, "000005");
    EXPECT_TRUE(sameBytes(bytesOf("HML"), expected));
}

TEST_F(ProcurementJudgement, ItemNumbersByTheProcurementParameters)
{
    struct Case
    {
        const char* name;
        bool row;
        QVariant agrupacao;
        const char* item;
    };
    const Case cases[] = {
        {"no parameter row: the proposal's item", false, QVariant(), "0003"},
        {"grouping null: the grouped item", true, QVariant(), "0007"},
        {"grouping empty: the proposal's item", true, QStringLiteral(""), "0003"},
        {"grouping 1: the grouped item", true, QStringLiteral("1"), "0007"},
        {"grouping 2: the proposal's item", true, QStringLiteral("2"), "0003"},
    };
    process({10});
    // Item 1 with proposal item 3 and grouped item 7, so the written item shows which number was
    // picked.
    item({10, 1, 3, 7});
    final({10, 501, 3, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty PARAMCOPRAS; the row inserted with ID 1 carries this
        // case's AGRUPACAO only.
        exec(QStringLiteral("DELETE FROM PARAMCOPRAS"));
        if (c.row)
            insert("PARAMCOPRAS", {{"ID", 1}, {"AGRUPACAO", c.agrupacao}});
        run("JGL");
        EXPECT_TRUE(sameBytes(bytesOf("JGL"), jgl10("000000000123", "2", kCnpj, c.item, "0000000011,90", 1) +
                                                  jgl30("000000000123", "10062016", 2) + trailer(329, "000003")));
    }
}

TEST_F(ProcurementJudgement, StatementsDoNotGrowWithTheProcesses)
{
    simpleProcess({10});
    const auto before = executions();
    run("JGL");
    run("HML");
    const auto few = executions() - before;
    // Fifteen more processes, numbered 000200/16 to 000214/16, must not add statements to the
    // count taken with one.
    for (int i = 0; i < 15; ++i)
        simpleProcess({20 + i, QStringLiteral("%1/16").arg(200 + i, 6, 10, QChar(u'0')).toLatin1().constData()});
    const auto beforeMany = executions();
    run("JGL");
    run("HML");
    EXPECT_EQ(executions() - beforeMany, few);
}
