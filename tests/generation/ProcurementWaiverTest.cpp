/*
 * Tests the DSI output, which writes, for each waiver process, a record 10, a record 11 for the
 * responsible person, and records 12 and 13 for the item and its allocation, followed by a record
 * 14 or 15 for each winning supplier and one trailer. SetUp adds a second supplier and one
 * allocation row, and waiver() builds a whole process on top of them. Every expected line goes
 * through with(), which joins the record type, the shared key, the record's own fields and the
 * sequence, checks each field's width and the total of 1038, and encodes the line as Windows-1252
 * ending in CRLF. The tests compare bytes, the log and the number of statements run.
 */
#include "ProcurementFixture.h"

using namespace gentest;

namespace {

// Used in record 11 of the expected lines, with kNome also cut to 20 characters for a 20-wide
// field.
const QString kNome = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE");
const QString kRua = QStringLiteral("RUA DO COMÉRCIO, 100");
const QString kEmail = QStringLiteral("saude.compras@fundo.qv.gov.br");
const QString kDipirona = QStringLiteral("DIPIRONA 500MG");

// The three values written for a supplier's certificate; the defaults (15 zeros and two blank
// dates) are what a supplier with no such certificate gets.
struct Cert
{
    QString numero = QString(15, u'0');
    QString emissao = QString(8, u' ');
    QString validade = QString(8, u' ');
};

class ProcurementWaiver : public ProcurementTest
{
protected:
    void SetUp() override
    {
        ProcurementTest::SetUp();
        dipirona();
        // Supplier 502 is the second winner that waiver() adds when twoSuppliers is set.
        supplier(502, "JOSÉ DA SILVA", 2, "123.456.789-09");
        // Allocation 5, which waiver() links to the quotation's item through ICADORC_FIC; record
        // 13 is built from its codes.
        insert("DESDIS", {{"FICHA", 5},
                          {"EMPRESA", kFundo},
                          {"PROGRAMA", QStringLiteral("1001")},
                          {"FUNCAO", QStringLiteral("10")},
                          {"SUBFUNCAO", QStringLiteral("301")},
                          {"PROJATIV", QStringLiteral("2005")},
                          {"CATEGORIA", QStringLiteral("3")},
                          {"GRUPO", QStringLiteral("3")},
                          {"MODALIDADE", QStringLiteral("90")},
                          {"ELEMENTO", QStringLiteral("30")},
                          {"DESDOBRO", QStringLiteral("09")},
                          {"FONGRUPO", QStringLiteral("1")},
                          {"FONCODIGO", QStringLiteral("02")},
                          {"VINGRUPO", QStringLiteral("000")}});
    }
    // A waiver won by one or two suppliers of its one item, with its
    // quotation, allocation, responsible person and observations.
    void waiver(int numlic, const char* licit, bool twoSuppliers, const char* chamadaPub = "N")
    {
        // chamadaPub is applied after the process exists; "S" marks the process as a public call.
        process({numlic, "000130/16", licit});
        exec(QStringLiteral("UPDATE CADLIC SET CHAMADAPUB = ? WHERE NUMLIC = ?"),
             {QString::fromLatin1(chamadaPub), numlic});
        item({numlic, 1, 1, 1});
        final({numlic, 501, 1, 1});
        insert("PROLIC", {{"NUMLIC", numlic}, {"CODIF", 501}, {"OBS", QStringLiteral("MENOR PREÇO")}});
        // The second supplier gets its own final row and observation; record 10 still carries only
        // the first supplier's observation, as r10 shows.
        if (twoSuppliers) {
            final({numlic, 502, 1, 1});
            insert("PROLIC", {{"NUMLIC", numlic}, {"CODIF", 502}, {"OBS", QStringLiteral("ÚNICO FORNECEDOR")}});
        }
        // The quotation number is derived from the process number, e.g. 30 gives "30/16", and the
        // allocation row below is keyed by that same text.
        const QByteArray numorc = QByteArray::number(numlic) + "/16";
        quotation(numlic, numorc.constData());
        insert("ICADORC_FIC", {{"NUMORC", QString::fromLatin1(numorc)},
                               {"ITEM", 1},
                               {"FICHA", 5},
                               {"QTD", 0},
                               {"VALOR", QStringLiteral("1190")}});
        // A commission of type "E" with one member, tied to the process; the member's CPF and name
        // are what record 11 shows.
        insert("COMISSAO", {{"CODCOMISS", numlic}, {"TIPO", QStringLiteral("E")}});
        insert("LICITCOMISS", {{"NUMLIC", numlic}, {"CODCOMISS", numlic}});
        insert("MEMBROS", {{"CODCOMISS", numlic},
                           {"CPF", QStringLiteral("111.444.777-35")},
                           {"NOME", QStringLiteral("ANA LIMA")}});
    }
    // The fields every DSI record repeats after its type: 2+2+4+4+1 = 13 positions, with tipo as
    // the last one.
    static QList<Field> key(const char* tipo)
    {
        return {F("03", 2), F("01", 2), F("0007", 4), F("2016", 4), F(QString::fromLatin1(tipo), 1)};
    }
    // Checks every field's width and the total so that a mistake in an expected line fails here
    // rather than as an opaque byte mismatch; e.g. record 10 has 2 + 13 + 1017 + 6 = 1038.
    static QByteArray with(int width, const char* record, const char* tipo, QList<Field> rest, int n)
    {
        QString text = QString::fromLatin1(record);
        QList<Field> fields = key(tipo);
        fields.append(rest);
        fields.append(F(seq(n), 6));
        for (const Field& f : fields) {
            EXPECT_EQ(f.text.size(), f.width) << f.text.toStdString();
            text += f.text;
        }
        EXPECT_EQ(text.size(), width);
        // The bytes are compared after the same Windows-1252 encoding and CRLF ending the output
        // uses.
        return platform::toWin1252(text) + "\r\n";
    }
    // publicacao and veiculo are blank and empty for a process without a publication.
    static QByteArray r10(const char* tipo, const QString& publicacao, const QString& veiculo, int n)
    {
        return with(1038, "10", tipo,
                    {F("02052016", 8), F("2", 1), T(QStringLiteral("AQUISIÇÃO DE MEDICAMENTOS"), 250),
                     T(QStringLiteral("EMERGÊNCIA"), 250), T(QStringLiteral("MENOR PREÇO"), 250), F(publicacao, 8),
                     T(veiculo, 250)},
                    n);
    }
    static QByteArray r11(const char* tipo, int n)
    {
        return with(1038, "11", tipo,
                    {F("1", 1), F("11144477735", 11), T(QStringLiteral("ANA LIMA"), 100), T(kRua, 50),
                     T(QStringLiteral("CENTRO"), 20), T(kNome.left(20), 20), T(QStringLiteral("QV"), 2),
                     T(QStringLiteral("75800-00"), 8), F("6436311000", 10), T(kEmail, 80), B(715)},
                    n);
    }
    // One item at 12,50; B(746) fills the rest of the 1038 positions.
    static QByteArray r12(const char* tipo, int n)
    {
        return with(1038, "12", tipo, {F("0001", 4), F("0001", 4), T(kDipirona, 250), F("0000000012,50", 13), B(746)},
                    n);
    }
    // The allocation of value 1190,00, with its codes taken from the allocation row that SetUp
    // inserts.
    static QByteArray r13(const char* tipo, int n)
    {
        return with(1038, "13", tipo,
                    {F("10", 2), F("301", 3), F("001", 3), F("2", 1), F("005", 3), T(QStringLiteral("339030"), 6),
                     T(QStringLiteral("09"), 2), T(QStringLiteral("102000"), 6), F("0000001190,00", 13), B(978)},
                    n);
    }
    // These 233 positions are common to records 14 and 15; only the accredited form of record 15
    // puts an 8-wide blank field right after the document.
    static QList<Field> supplierFields(const char* tipoDoc, const QString& doc, const QString& nome, const Cert& inss,
                                       const Cert& fgts, const Cert& cndt, bool accredited)
    {
        QList<Field> f{F(QString::fromLatin1(tipoDoc), 1), F(doc, 14)};
        if (accredited)
            f.append(B(8));
        f.append({F("0001", 4), F("0001", 4), T(nome, 100), T(QStringLiteral("10.234.567-8"), 15),
                  T(QStringLiteral("QV"), 2), F(inss.numero, 15), F(inss.emissao, 8), F(inss.validade, 8),
                  F(fgts.numero, 15), F(fgts.emissao, 8), F(fgts.validade, 8), F(cndt.numero, 15),
                  F(cndt.emissao, 8), F(cndt.validade, 8)});
        return f;
    }
    // Record 14 adds the quantity and total amounts and pads to 1017 positions: 233 + 13 + 13 +
    // 758.
    static QByteArray r14(const char* tipo, const char* tipoDoc, const QString& doc, const QString& nome,
                          const Cert& inss, const Cert& fgts, const Cert& cndt, int n)
    {
        QList<Field> f = supplierFields(tipoDoc, doc, nome, inss, fgts, cndt, false);
        f.append({F("0000000100,00", 13), F("0000001190,00", 13), B(758)});
        return with(1038, "14", tipo, f, n);
    }
    // Record 15 writes no certificates and no amounts: 233 + 8 + 776 also make 1017.
    static QByteArray r15(const char* tipo, const char* tipoDoc, const QString& doc, const QString& nome, int n)
    {
        QList<Field> f = supplierFields(tipoDoc, doc, nome, {}, {}, {}, true);
        f.append(B(776));
        return with(1038, "15", tipo, f, n);
    }
};

} // namespace

TEST_F(ProcurementWaiver, WaiverWithTwoSuppliersOnceWithTheFirstSuppliersReason)
{
    waiver(30, "DISPENSA", true);
    publication(30, 1, QDate(2016, 6, 21), "DIÁRIO OFICIAL DO MUNICÍPIO");
    // Only supplier 501 gets a certificate, with kind "02", which appears as the FGTS triple of
    // the first record 14.
    certificate(501, "02", "77", QDate(2016, 3, 1), QDate(2016, 9, 1)); // only FGTS

    run("DSI");

    const Cert none;
    // The certificate number "77" is zero-padded to 15 positions, and the dates are written as
    // eight digits.
    const Cert fgts{QStringLiteral("000000000000077"), QStringLiteral("01032016"), QStringLiteral("01092016")};
    // Six records in order 10 to 14, then 14 again for the second supplier, whose CPF is
    // zero-padded to the 14-wide document field, and the trailer at sequence 7.
    const QByteArray expected =
        r10("1", QStringLiteral("21062016"), QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"), 1) + r11("1", 2) +
        r12("1", 3) + r13("1", 4) +
        r14("1", "2", QStringLiteral("12345678000190"), QStringLiteral("DROGARIA CENTRAL LTDA"), none, fgts, none, 5) +
        r14("1", "1", QStringLiteral("00012345678909"), QStringLiteral("JOSÉ DA SILVA"), none, none, none, 6) +
        trailer(1038, "000007");
    EXPECT_TRUE(sameBytes(bytesOf("DSI"), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(ProcurementWaiver, PublicCallCompetitionAndNoPublication)
{
    struct Case
    {
        const char* name;
        const char* licit;
        const char* chamadaPub;
        bool published;
        QByteArray expected;
        QStringList log;
    };
    const Cert none;
    const QString cnpj = QStringLiteral("12345678000190");
    const QString drogaria = QStringLiteral("DROGARIA CENTRAL LTDA");
    const QString dou = QStringLiteral("DIÁRIO OFICIAL DO ESTADO");
    // A public-call inexigibility writes tipo "2" and a record 15; a works waiver without a
    // publication writes blanks there and logs one error; a competition writes no records, only
    // the trailer.
    const Case cases[] = {
        {"inexigibility by public call", "INEXIGIBILIDADE", "S", true,
         r10("2", QStringLiteral("21062016"), dou, 1) + r11("2", 2) + r12("2", 3) + r13("2", 4) +
             r15("2", "2", cnpj, drogaria, 5) + trailer(1038, "000006"),
         {}},
        {"works waiver without publication", "OBRA DISPENSA", "N", false,
         r10("1", B(8).text, QString(), 1) + r11("1", 2) + r12("1", 3) + r13("1", 4) +
             r14("1", "2", cnpj, drogaria, none, none, none, 5) + trailer(1038, "000006"),
         {error("DSI", 1, "dtPublicacaoTermoRatificacao",
                QStringLiteral("Modalidade: 7 - Data de Publicação do Termo de Ratificação da Dispensa/Inexigibilidade "
                               "no D.O em branco"),
                QStringLiteral("Completar Modalidade: 7 em Contas > Licitações > Fases da Licitação > Publicações "))}},
        {"competition", "MAT / SERV - CONCORRENCIA", "N", true, trailer(1038, "000001"), {}},
    };
    int numlic = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++numlic;
        // Called at the start of each case: the third case expects an empty log after the second
        // one logged an error, so the log has to start over here.
        m_engine->criarLog();
        // Every earlier process is updated before the next one is added, so each expected output
        // holds only the current case.
        exec(QStringLiteral("UPDATE CADLIC SET COMP = '2'"));
        waiver(numlic, c.licit, false, c.chamadaPub);
        if (c.published)
            publication(numlic, 1, QDate(2016, 6, 21), "DIÁRIO OFICIAL DO ESTADO");
        run("DSI");
        EXPECT_TRUE(sameBytes(bytesOf("DSI"), c.expected));
        EXPECT_EQ(logRows(), c.log);
    }
}

// The number of statements run must stay the same whether the run covers one process or eleven.
TEST_F(ProcurementWaiver, StatementsDoNotGrowWithTheProcesses)
{
    waiver(30, "DISPENSA", true);
    // The first run covers the one waiver only and gives the baseline count.
    const auto before = executions();
    run("DSI");
    const auto few = executions() - before;
    for (int i = 0; i < 10; ++i)
        waiver(40 + i, "DISPENSA", true);
    const auto beforeMany = executions();
    run("DSI");
    EXPECT_EQ(executions() - beforeMany, few);
    // Eleven two-supplier waivers give six records each, plus one trailer: 67 newlines.
    EXPECT_EQ(bytesOf("DSI").count('\n'), 11 * 6 + 1);
}
