/*
 * Checks the RPL file (commission members) and the HBL file (bidders and their certificates). Each
 * test inserts rows through the fixture's helpers, runs one writer, then compares the whole file
 * byte for byte with records built by rpl or hbl plus the trailer, and checks the log rows. The
 * helpers write every field in layout order, so a changed width or field order in a writer shows
 * up as a byte mismatch.
 */
#include "ProcurementFixture.h"

using namespace gentest;

namespace {

// The RPL record holds the entity's name in 20 positions, so the expected name is cut to the same
// 20 characters, "FUNDO MUNICIPAL DE S".
const QString kEntidade = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE").left(20);
// Same address and contact as the fixture's TABEMPRESA row, which the RPL record repeats on every
// line.
const QString kRua = QStringLiteral("RUA DO COMÉRCIO, 100");
const QString kEmail = QStringLiteral("saude.compras@fundo.qv.gov.br");

class ProcurementCommission : public ProcurementTest
{
protected:
    void SetUp() override
    {
        ProcurementTest::SetUp();
        // Every test here needs product MED01 and supplier 501, which simpleProcess's final result
        // points to.
        dipirona();
    }
    // Adds a commission dated 2 January 2016 and links it to process numlic through LICITCOMISS;
    // the date reaches the record as "02012016".
    void commission(int numlic, int codigo, const char* tipo, const char* portaria)
    {
        insert("COMISSAO", {{"CODCOMISS", codigo},
                            {"TIPO", QString::fromLatin1(tipo)},
                            {"PORTARIA", QString::fromLatin1(portaria)},
                            {"DATA", QDate(2016, 1, 2)}});
        insert("LICITCOMISS", {{"NUMLIC", numlic}, {"CODCOMISS", codigo}});
    }
    void member(int comissao, const char* cpf, const char* nome, const QVariant& cargo)
    {
        insert("MEMBROS", {{"CODCOMISS", comissao},
                           {"CPF", QString::fromLatin1(cpf)},
                           {"NOME", QString::fromUtf8(nome)},
                           {"CARGO", cargo}});
    }
    // Expected 397-position RPL record. tipo is the commission's type, atribuicao the code derived
    // from the member's role, cpf its 14 digits, ato the five-digit act number and n the sequence.
    // The address fields come from TABEMPRESA with punctuation removed: CEP "75800-000" becomes
    // "75800000" and phone "(64) 3631-1000" becomes "6436311000". The widths 2+2+2+4+12 put
    // atribuicao at offset 23 and the act at 39..43, the offsets RolesAndActNumbers reads.
    static QByteArray rpl(const char* tipo, const char* atribuicao, const char* cpf, const char* ato, const char* nome,
                          int n)
    {
        return line(397, {F("20", 2), F("03", 2), F("01", 2), F("2016", 4), F("000000000123", 12),
                          F(QString::fromLatin1(tipo), 1), F(QString::fromLatin1(atribuicao), 1),
                          F(QString::fromLatin1(cpf), 14), F("1", 1), F(QString::fromLatin1(ato), 5),
                          F("02012016", 8), B(8), B(8), T(QString::fromUtf8(nome), 80), B(50), F("0", 1), T(kRua, 50),
                          T(QStringLiteral("CENTRO"), 20), T(kEntidade, 20), T(QStringLiteral("QV"), 2),
                          F("75800000", 8), F("6436311000", 10), T(kEmail, 80), B(2), F(seq(n), 6)});
    }
    // One certificate as HBL writes it; the defaults, fifteen zeros and blank dates, are what the
    // tests expect when the supplier has no certificate of that kind.
    struct Cert
    {
        QString numero = QString(15, u'0');
        QString emissao = QString(8, u' ');
        QString validade = QString(8, u' ');
    };
    // Expected 909-position HBL record. The certificates do not share a field order: registro and
    // cvm put the issue date before the number and have no end date, while inss, fgts and cndt put
    // the number first and add the end date. The fixed "000000102345678" is the supplier's default
    // INEST "10.234.567-8" reduced to digits and padded to 15.
    static QByteArray hbl(const char* tipoDoc, const char* documento, const char* nome, const Cert& registro,
                          const Cert& cvm, const Cert& inss, const Cert& fgts, const Cert& cndt, int n)
    {
        return line(909, {F("10", 2),
                          F("03", 2),
                          F("01", 2),
                          F("2016", 4),
                          F("000000000123", 12),
                          F(QString::fromLatin1(tipoDoc), 1),
                          F(QString::fromLatin1(documento), 14),
                          T(QString::fromUtf8(nome), 100),
                          B(500),
                          T(QStringLiteral("0"), 100),
                          F(registro.emissao, 8),
                          F(registro.numero, 15),
                          F(cvm.emissao, 8),
                          F(cvm.numero, 15),
                          F("000000102345678", 15),
                          T(QStringLiteral("QV"), 2),
                          F(inss.numero, 15),
                          F(inss.emissao, 8),
                          F(inss.validade, 8),
                          F(fgts.numero, 15),
                          F(fgts.emissao, 8),
                          F(fgts.validade, 8),
                          F(cndt.numero, 15),
                          F(cndt.emissao, 8),
                          F(cndt.validade, 8),
                          B(8),
                          F("2", 1),
                          F("2", 1),
                          F(seq(n), 6)});
    }
};

} // namespace

TEST_F(ProcurementCommission, TwoCommissionsOfThreeMembersGiveSixRecords)
{
    // Process 10 with one item won by supplier 501, so the commissions have a process to belong
    // to.
    simpleProcess({10});
    commission(10, 1, "E", "045");
    // Portaria "46" is padded to "00046" in the act field, just as "045" becomes "00045".
    commission(10, 2, "P", "46");
    member(1, "111.444.777-35", "ANA LIMA", QStringLiteral("Presidente"));
    member(1, "222.555.888-46", "BRUNO SOUZA", QStringLiteral("Secretario"));
    member(1, "333.666.999-57", "CARLA DIAS", QStringLiteral("Membro"));
    member(2, "444.777.000-68", "DANIEL REIS", QStringLiteral("Pregoeiro"));
    member(2, "555.888.111-79", "ELISA MOTA", QVariant()); // no role: a member's
    member(2, "666.999.222-80", "FABIO NUNES", QStringLiteral("Vigia")); // unknown: a member's
    member(3, "777.000.333-91", "GUSTAVO PAZ", QStringLiteral("Leiloeiro")); // a commission of no process

    run("RPL");

    // The expected order is commission 1's members, then commission 2's. Roles map Presidente to
    // 3, Secretario to 4, Membro to 2 and Pregoeiro to 6, and both a null and an unknown role to
    // 2. The CPF keeps only its digits, padded to 14. The trailer's sequence 000007 is one past
    // the six records.
    const QByteArray expected =
        rpl("1", "3", "00011144477735", "00045", "ANA LIMA", 1) +
        rpl("1", "4", "00022255588846", "00045", "BRUNO SOUZA", 2) +
        rpl("1", "2", "00033366699957", "00045", "CARLA DIAS", 3) +
        rpl("2", "6", "00044477700068", "00046", "DANIEL REIS", 4) +
        rpl("2", "2", "00055588811179", "00046", "ELISA MOTA", 5) +
        rpl("2", "2", "00066699922280", "00046", "FABIO NUNES", 6) + trailer(397, "000007");
    EXPECT_TRUE(sameBytes(bytesOf("RPL"), expected));
    // A missing or unknown role adds no log row.
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(ProcurementCommission, RolesAndActNumbers)
{
    struct Case
    {
        QVariant cargo;
        const char* atribuicao;
    };
    // Leiloeiro maps to 1 and Servidor Designado to 5; an empty role falls back to 2, like an
    // unknown one.
    const Case cases[] = {{QStringLiteral("Leiloeiro"), "1"},
                          {QStringLiteral("Servidor Designado"), "5"},
                          {QStringLiteral(""), "2"},
                          {QStringLiteral("Auxiliar"), "2"}};
    simpleProcess({10});
    commission(10, 1, "E", "2016/123"); // longer than its five digits: cut and logged
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // The CPF of member n is n padded to 11 digits, e.g. "00000000001", so every member is a
        // distinct row.
        member(1, QStringLiteral("%1").arg(n, 11, 10, QChar(u'0')).toLatin1().constData(), "MEMBRO", c.cargo);
    }

    run("RPL");

    // Four records, the trailer, and the empty piece after the last '\n' make six.
    const QList<QByteArray> lines = bytesOf("RPL").split('\n');
    ASSERT_EQ(lines.size(), 6);
    for (int i = 0; i < 4; ++i) {
        // The slash of "2016/123" is dropped, leaving "2016123", and its first five digits "20161"
        // go on every line.
        EXPECT_EQ(lines[i].at(23), cases[i].atribuicao[0]) << i;
        EXPECT_EQ(lines[i].mid(39, 5), QByteArray("20161")) << i;
    }
    const QString cut = error("RPL", 1, "nroAtoNomeacao",
                              QStringLiteral("O valor \"2016123\" não cabe nas 5 posições do campo nroAtoNomeacao no "
                                             "layout do TCE; foi gravado \"20161\"."),
                              QStringLiteral("Corrija o valor no cadastro de origem do campo nroAtoNomeacao para que "
                                             "tenha no máximo 5 posições."));
    // The log keeps one row of the same finding.
    EXPECT_EQ(logRows(), QStringList{cut});
}

TEST_F(ProcurementCommission, BiddersWithTheirFirstCertificateOfEachKind)
{
    simpleProcess({10});
    // Supplier 502 is a person (CODTIP 2) and 503 is neither, with no INSMF; together with 501,
    // all three bid through PROLIC below.
    supplier(502, "JOSÉ DA SILVA", 2, "123.456.789-09");
    supplier(503, "ASSOCIAÇÃO DE PRODUTORES", 3, "");
    insert("PROLIC", {{"NUMLIC", 10}, {"CODIF", 501}});
    insert("PROLIC", {{"NUMLIC", 10}, {"CODIF", 502}});
    insert("PROLIC", {{"NUMLIC", 10}, {"CODIF", 503}});
    // Type codes map to record fields as the expected certs show: 01 INSS, 02 FGTS, 03 CNDT, 04
    // CVM, 05 registro. INSS-0002 is inserted before INSS-0001, yet INSS-0001 is the one written.
    certificate(501, "01", "INSS-0002", QDate(2016, 2, 1), QDate(2016, 8, 1));
    certificate(501, "01", "INSS-0001", QDate(2016, 1, 1), QDate(2016, 7, 1)); // first by number
    certificate(501, "02", "77", QDate(2016, 3, 1), QDate(2016, 9, 1));
    certificate(501, "03", "88", QDate(2016, 4, 1), QDate(2016, 10, 1));
    // A null end date is written as eight blanks, as cvm and registro show below.
    certificate(501, "04", "99", QDate(2015, 5, 1), QDate());
    certificate(501, "05", "55", QDate(2010, 6, 1), QDate());
    certificate(502, "02", "1234567890123456789", QDate(2016, 3, 1), QDate(2016, 9, 1)); // too long

    run("HBL");

    const Cert none;
    // Number "INSS-0001" keeps only its digits, padded to 15 as "000000000000001"; dates are
    // written ddMMyyyy.
    const Cert inss{QStringLiteral("000000000000001"), QStringLiteral("01012016"), QStringLiteral("01072016")};
    const Cert fgts{QStringLiteral("000000000000077"), QStringLiteral("01032016"), QStringLiteral("01092016")};
    const Cert cndt{QStringLiteral("000000000000088"), QStringLiteral("01042016"), QStringLiteral("01102016")};
    const Cert cvm{QStringLiteral("000000000000099"), QStringLiteral("01052015"), B(8).text};
    const Cert registro{QStringLiteral("000000000000055"), QStringLiteral("01062010"), B(8).text};
    const Cert longo{QStringLiteral("123456789012345"), QStringLiteral("01032016"), QStringLiteral("01092016")};
    // Supplier 501, a company, writes type 2 with its CNPJ. 502 writes its CPF digits padded to
    // 14. 503, with CODTIP 3 and no INSMF, gets its code padded to 14, "00000000000503".
    const QByteArray expected =
        hbl("2", "12345678000190", "DROGARIA CENTRAL LTDA", registro, cvm, inss, fgts, cndt, 1) +
        hbl("1", "00012345678909", "JOSÉ DA SILVA", none, none, none, longo, none, 2) +
        hbl("3", "00000000000503", "ASSOCIAÇÃO DE PRODUTORES", none, none, none, none, none, 3) +
        trailer(909, "000004");
    EXPECT_TRUE(sameBytes(bytesOf("HBL"), expected));
    EXPECT_EQ(logRows(), QStringList{error("HBL", 2, "nroCertidaoRegulFGTS",
                                           QStringLiteral("O valor \"1234567890123456789\" não cabe nas 15 posições do "
                                                          "campo nroCertidaoRegulFGTS no layout do TCE; foi gravado "
                                                          "\"123456789012345\"."),
                                           QStringLiteral("Corrija o valor no cadastro de origem do campo "
                                                          "nroCertidaoRegulFGTS para que tenha no máximo 15 posições."))});
}
