/*
 * Tests two generated outputs, PRL and ARP, by filling procurement tables through the shared
 * fixture and comparing the generated bytes with lines rebuilt field by field. The helpers opinion
 * and registry insert the rows a case needs, while prl, arp10 and arp11 build the expected lines
 * at their layout widths of 338 and 678. A test adds its rows, calls run for one output, then
 * reads bytesOf and logRows. Each expected file ends with a trailer whose sequence is one past the
 * last record: one opinion gives trailer 000002, and records 10 and 11 give 000003.
 */
#include "ProcurementFixture.h"

using namespace gentest;

namespace {

// Shared by both expected-line builders: kNome goes whole into record 10 of ARP and is cut to its
// first 20 characters in a 20-wide field of both layouts.
const QString kNome = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE");
const QString kRua = QStringLiteral("RUA DO COMÉRCIO, 100");
const QString kEmail = QStringLiteral("saude.compras@fundo.qv.gov.br");

class ProcurementOpinion : public ProcurementTest
{
protected:
    // The base SetUp runs before dipirona, so dipirona adds its rows to a fixture that is already
    // set up.
    void SetUp() override
    {
        ProcurementTest::SetUp();
        dipirona();
    }
    // Inserts one PARECERLIC row for process numlic with a fixed date; the codes and document are
    // read as Latin-1 and the name as UTF-8, so accented names keep their characters.
    void opinion(int numlic, const char* parecer, const char* tipoDoc, const char* doc, const char* nome)
    {
        insert("PARECERLIC", {{"NUMLIC", numlic},
                              {"PARECERDT", QDate(2016, 6, 15)},
                              {"PARECER", QString::fromLatin1(parecer)},
                              {"PARECERRESPTPDOC", QString::fromLatin1(tipoDoc)},
                              {"PARECERRESPDOC", QString::fromLatin1(doc)},
                              {"PARECERRESP", QString::fromUtf8(nome)}});
    }
    // The expected PRL line for one opinion: the leading fields take 2+2+2+4+12+8 = 30 positions,
    // so the opinion kind tipo sits at offset 30, followed by the CPF digits with no punctuation;
    // n is the line's sequence.
    static QByteArray prl(const char* tipo, const char* cpf, const char* nome, int n)
    {
        return line(338, {F("10", 2), F("03", 2), F("01", 2), F("2016", 4), F("000000000123", 12), F("15062016", 8),
                          F(QString::fromLatin1(tipo), 1), F(QString::fromLatin1(cpf), 11),
                          T(QString::fromUtf8(nome), 100), T(kRua, 50), T(QStringLiteral("CENTRO"), 20),
                          T(kNome.left(20), 20), T(QStringLiteral("QV"), 2), T(QStringLiteral("75800000"), 8),
                          F("6436311000", 10), T(kEmail, 80), F(seq(n), 6)});
    }
    // A price-registry process of a quotation, with the registry document.
    void registry(int numlic, const char* licit, const char* ultima)
    {
        // The process row must exist before the UPDATE marks it as a price registry, so
        // simpleProcess comes first.
        simpleProcess({numlic, "000123/16", licit});
        exec(QStringLiteral("UPDATE CADLIC SET REGISTROPRECO = 'S' WHERE NUMLIC = ?"), {numlic});
        // ultima is the registry document's flag; with "N" the run writes no adhesion records for
        // the process, only the trailer.
        insert("REGPRECODOC", {{"NUMLIC", numlic},
                               {"DTPRAZO", QDate(2017, 6, 20)},
                               {"ULTIMA", QString::fromLatin1(ultima)}});
        // Session 1 with supplier 501 is the supplier side the item record of ARP is built from.
        insert("CADLIC_SESSAO", {{"NUMLIC", numlic}, {"SESSAO", 1}});
        insert("PROLICS", {{"NUMLIC", numlic}, {"SESSAO", 1}, {"CODIF", 501}});
    }
    // The expected ARP record 10; only the modality code, the publication field and the sequence
    // vary between the tests that use it.
    static QByteArray arp10(const char* modalidade, const QString& publicacao, int n)
    {
        return line(678, {F("10", 2), F("03", 2), F("01", 2), F("0042", 4), F("02052016", 8), T(kNome, 100),
                          F("2016", 4), F("000000000123", 12), F(QString::fromLatin1(modalidade), 1),
                          F("0000000007", 10), F("02052016", 8), F("20062017", 8), F("1", 1), F(publicacao, 8),
                          T(QStringLiteral("AQUISIÇÃO DE MEDICAMENTOS"), 250), F("00000000000", 11), B(50),
                          T(kRua, 50), T(QStringLiteral("CENTRO"), 20), T(kNome.left(20), 20),
                          T(QStringLiteral("QV"), 2), T(QStringLiteral("75800000"), 8), F("6436311000", 10),
                          T(kEmail, 80), F("2", 1), F(seq(n), 6)});
    }
    // The expected ARP record 11 for the one item, written after record 10 and so given the next
    // sequence.
    static QByteArray arp11(int n)
    {
        return line(678, {F("11", 2), F("03", 2), F("01", 2), F("0042", 4), F("02052016", 8), F("0001", 4),
                          F("0001", 4), F("03052016", 8), T(QStringLiteral("DIPIRONA 500MG"), 250),
                          F("0000000011,90", 13), F("0000000100,00", 13), F("01", 2), B(360), F(seq(n), 6)});
    }
};

} // namespace

// Only the opinion whose document kind is "C" is written, once, although the process has two items
// and two final rows for the same supplier.
TEST_F(ProcurementOpinion, OneRecordPerOpinionOfAPersonWithACpf)
{
    process({10});
    item({10, 1, 1, 1});
    item({10, 2, 2, 2});
    final({10, 501, 1, 1});
    final({10, 501, 2, 2}); // two items do not repeat the opinion
    opinion(10, "J", "C", "123.456.789-09", "MARIA PROCURADORA");
    opinion(10, "T", "J", "12.345.678/0001-90", "CONSULTORIA LTDA"); // not a CPF

    run("PRL");

    // The CPF loses its points and dash, and the trailer's sequence 000002 follows the single
    // record.
    EXPECT_TRUE(sameBytes(bytesOf("PRL"), prl("3", "12345678909", "MARIA PROCURADORA", 1) + trailer(338, "000002")));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(ProcurementOpinion, KindsOfOpinion)
{
    simpleProcess({10});
    // Each opinion gets its kind letter as the person's name too, so the name order of the output
    // also fixes the order of the kind codes checked below; the second member of each pair is the
    // code expected for that letter.
    const std::pair<const char*, char> kinds[] = {{"T", '1'}, {"E", '2'}, {"J", '3'}, {"X", '4'}};
    for (const auto& [parecer, tipo] : kinds)
        opinion(10, parecer, "C", "123.456.789-09", parecer);
    run("PRL");
    const QList<QByteArray> lines = bytesOf("PRL").split('\n');
    // Four records and the trailer each end in a newline, so splitting leaves a sixth, empty
    // piece.
    ASSERT_EQ(lines.size(), 6);
    // By the person's name: E, J, T, X.
    EXPECT_EQ(lines[0].at(30), '2');
    EXPECT_EQ(lines[1].at(30), '3');
    EXPECT_EQ(lines[2].at(30), '1');
    EXPECT_EQ(lines[3].at(30), '4');
}

TEST_F(ProcurementOpinion, AdhesionWithThePriceResearchOfItsQuotation)
{
    // The registry is a quotation with a publication, so arp10 gets modality "2" and the
    // publication's date in its publication field.
    registry(10, "PREGÃO PRESENCIAL", "S");
    quotation(10, "00042/16");
    publication(10, 1, QDate(2016, 5, 10));

    run("ARP");

    EXPECT_TRUE(sameBytes(bytesOf("ARP"), arp10("2", QStringLiteral("10052016"), 1) + arp11(2) +
                                              trailer(678, "000003")));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(ProcurementOpinion, AdhesionsByModalityAndRegistryDocument)
{
    struct Case
    {
        const char* name;
        const char* licit;
        const char* ultima;
        QByteArray expected;
    };
    // No case adds a publication, so the publication field is blank; an auction modality is
    // written as "2" and any other as "1", and a registry document whose flag is "N" leaves only
    // the trailer.
    const Case cases[] = {
        {"auction", "PREGÃO PRESENCIAL", "S", arp10("2", B(8).text, 1) + arp11(2) + trailer(678, "000003")},
        {"other modality", "MAT / SERV - TOMADA", "S", arp10("1", B(8).text, 1) + arp11(2) + trailer(678, "000003")},
        {"registry document not the latest", "PREGÃO PRESENCIAL", "N", trailer(678, "000001")},
    };
    int numlic = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a new process number, so its rows do not clash with the earlier cases'
        // rows.
        ++numlic;
        // Removing the quotations of the earlier cases lets quotation() add "00042/16" again for
        // the new process.
        exec(QStringLiteral("DELETE FROM CADORC"));
        exec(QStringLiteral("DELETE FROM ICADORC"));
        exec(QStringLiteral("DELETE FROM VCADORC"));
        // Every existing CADLIC row is updated before the new process is added; since each
        // expected output holds only the current case's records, the earlier processes must not
        // reach the run.
        exec(QStringLiteral("UPDATE CADLIC SET COMP = '2'"));
        registry(numlic, c.licit, c.ultima);
        quotation(numlic, "00042/16");
        run("ARP");
        EXPECT_TRUE(sameBytes(bytesOf("ARP"), c.expected));
    }
}

// The adhesion's process number is the number part of the quotation's number
// as typed, zero-padded to its four positions, in record 10 and in the
// records 11 under it.
TEST_F(ProcurementOpinion, TheAdhesionNumberIsTheNumberPartOfTheQuotation)
{
    const struct
    {
        const char* numorc;
        const char* adesao;
    } cases[] = {
        {"0301/16", "0301"}, {"T001/16", "0001"}, {"T002/2016", "0002"}, {"001", "0001"},
        {"12", "0012"},      {"A-7/2016", "0007"}, {"00042/16", "0042"},
    };
    // One registry serves every case; only its quotation is replaced between runs.
    registry(10, "PREGÃO PRESENCIAL", "S");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numorc);
        exec(QStringLiteral("DELETE FROM CADORC"));
        exec(QStringLiteral("DELETE FROM ICADORC"));
        exec(QStringLiteral("DELETE FROM VCADORC"));
        // The quotation number is the value whose number part the adhesion fields must show.
        quotation(10, c.numorc);
        run("ARP");
        const QList<QByteArray> lines = bytesOf("ARP").split('\n');
        // Record 10, record 11, the trailer and the empty piece after the last newline.
        ASSERT_EQ(lines.size(), 4);
        // The first ten characters are the record type, the two fixed codes "03" and "01", and the
        // four-digit adhesion number; for example "A-7/2016" has "7" as its first run of digits
        // and writes "0007".
        EXPECT_EQ(lines[0].left(10), QByteArray("100301") + c.adesao);
        EXPECT_EQ(lines[1].left(10), QByteArray("110301") + c.adesao);
        EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
    }
}
