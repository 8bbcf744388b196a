/*
 * Checks the ProcurementFiles helpers directly (process number parsing, lot numbers, document type
 * and number) and the DMR decree file through a full writer run. The helper tests are tables of
 * inputs with their expected outputs, and each failure is tagged with its input.
 */
#include "ProcurementFixture.h"

#include "generation/monthly/ProcurementFiles.h"

using namespace gentest;
using namespace generation::procurement;

namespace {

class ProcurementCommon : public ProcurementTest
{
protected:
    // Inserts one CADDECRETOPREGAO row; a null publication date is allowed.
    void decree(int empresa, int numero, const char* tipo, QDate emissao, const QVariant& publicacao)
    {
        insert("CADDECRETOPREGAO", {{"EMPRESA", empresa},
                                    {"NUMERO", numero},
                                    {"TIPO", QString::fromLatin1(tipo)},
                                    {"DATAEMISSAO", emissao},
                                    {"DATAPUBLICACAO", publicacao}});
    }
    // Expected 35-position DMR record: type, number padded to 8, issue and publication dates as
    // ddMMyyyy, then the sequence.
    static QByteArray dmr(const char* tipo, const char* numero, const char* emissao, const QString& publicacao, int n)
    {
        return line(35, {F("10", 2), F("03", 2), F(QString::fromLatin1(tipo), 1), F(QString::fromLatin1(numero), 8),
                         F(QString::fromLatin1(emissao), 8), F(publicacao, 8), F(seq(n), 6)});
    }
};

} // namespace

TEST_F(ProcurementCommon, ProcessNumbers)
{
    struct Case
    {
        const char* proclic;
        const char* exercicio;
        const char* numero;
        bool valid;
    };
    // A two-digit year after the slash gives exercise "20" plus that year. A one-digit or
    // non-numeric year gives "0000" and valid false, while the number before the slash is still
    // returned. Empty input gives an empty number.
    const Case cases[] = {
        {"000123/16", "2016", "000123", true},
        {"000045/15", "2015", "000045", true},
        {"000123/1", "0000", "000123", false},
        {"000123/XY", "0000", "000123", false},
        {"", "0000", "", false},
    };
    for (const Case& c : cases) {
        const auto [key, valid] = parseProcLic(QString::fromLatin1(c.proclic));
        EXPECT_EQ(key.exercicioLicitacao, QString::fromLatin1(c.exercicio)) << c.proclic;
        EXPECT_EQ(key.nroProcessoLicitatorio, QString::fromLatin1(c.numero)) << c.proclic;
        EXPECT_EQ(valid, c.valid) << c.proclic;
    }
}

TEST_F(ProcurementCommon, LotsAndDocuments)
{
    // A null or blank lot gives "1"; otherwise the "LOTE" prefix is dropped, leaving "0002".
    EXPECT_EQ(nroLote(QString()), QStringLiteral("1"));
    EXPECT_EQ(nroLote(QStringLiteral("LOTE0002")), QStringLiteral("0002"));
    EXPECT_EQ(nroLote(QStringLiteral("    ")), QStringLiteral("1"));

    struct Case
    {
        QVariant codtip;
        const char* tipo;
        const char* numero;
    };
    // CODTIP 1 gives type "2", and CODTIP 2, as a number or as the text "02", gives "1". Anything
    // else, including null, gives "3". For the first two the number is the INSMF reduced to
    // digits; otherwise it is the supplier's code.
    const Case cases[] = {
        {1, "2", "12345678000190"}, // a company: its CNPJ
        {2, "1", "12345678000190"}, // a person: the INSMF as well
        {QStringLiteral("02"), "1", "12345678000190"},
        {3, "3", "501"}, // anyone else: the supplier's code
        {QVariant(), "3", "501"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tipoDocumento(c.codtip), QString::fromLatin1(c.tipo)) << c.codtip.toString().toStdString();
        EXPECT_EQ(nroDocumento(c.codtip, QStringLiteral("12.345.678/0001-90"), QStringLiteral("501")),
                  QString::fromLatin1(c.numero));
    }
}

TEST_F(ProcurementCommon, DecreesOfTheMonthOrderedByTypeAndNumber)
{
    decree(kFundo, 20, "2", QDate(2016, 6, 3), QDate(2016, 6, 5));
    decree(kFundo, 9, "2", QDate(2016, 6, 30), QVariant());
    decree(kFundo, 31, "1", QDate(2016, 6, 1), QDate(2016, 6, 2));
    decree(kFundo, 8, "2", QDate(2016, 5, 31), QDate(2016, 6, 1)); // an earlier month: reported then
    decree(1, 40, "2", QDate(2016, 6, 3), QDate(2016, 6, 5));      // the prefecture's

    run("DMR");

    // Records are ordered by type, then number: type 1 decree 31 first, then type 2 decrees 9 and
    // 20. Decree 9's null publication becomes eight blanks. Decree 8, issued in May, and company
    // 1's decree are absent.
    const QByteArray expected = dmr("1", "00000031", "01062016", QStringLiteral("02062016"), 1) +
                                dmr("2", "00000009", "30062016", B(8).text, 2) +
                                dmr("2", "00000020", "03062016", QStringLiteral("05062016"), 3) + trailer(35, "000004");
    EXPECT_TRUE(sameBytes(bytesOf("DMR"), expected));
    EXPECT_TRUE(logRows().isEmpty());
    // The writer leaves its record description in the engine state.
    EXPECT_EQ(m_engine->state().DescrREG, QStringLiteral("10 – Dados do Decreto"));
}

TEST_F(ProcurementCommon, DecreesWithTheOptionOffAreNotReported)
{
    decree(kFundo, 20, "2", QDate(2016, 6, 3), QDate(2016, 6, 5));
    // With the option off, the writer still produces the file, holding only the trailer.
    option(false);
    run("DMR");
    EXPECT_TRUE(sameBytes(bytesOf("DMR"), trailer(35, "000001")));
}
