// The three layouts of the accountability annexes over rows built in code,
// compared with golden page dumps: a column table with per-entity totals (X),
// blocks of labelled lines grouped by entity (XXXIV) and the pension grid (VII).
#include "StatementTestSupport.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/text/Currency.h"
#include "statements/annexes/AnexosPrestacao.h"

using namespace statements;
using namespace platform::report;
using platform::Currency;

namespace {

// Wraps an amount in cents as a Currency inside a QVariant, so that the money columns hold the
// same type as real rows; reais(45000) is 450,00.
QVariant reais(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// Lays out the member named by numero over rows. The page frame is fed a header table with only
// the entity name filled, and one signature row with three signers. The context is for month 3.
Document layout(const QString& numero, MemoryTable& rows)
{
    MemoryTable header({"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"});
    header.appendRow({QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"), QString(), QString()});
    MemoryTable signatures(statementstest::signatureColumns());
    signatures.appendRow({"0", true, "JOÃO DA SILVA", "PREFEITO", "111.222.333-44", true, "MARIA SOUZA", "CONTADORA",
                          "", true, "PEDRO ALVES", "TESOUREIRO", "555.666.777-88"});
    Report report;
    report.setMainSource(&rows);
    layoutAnexo(membroAnexo(numero), report, statementstest::contextoMes(3), FontesMoldura{&header, &signatures});
    LayoutOptions options;
    // The print time is fixed so that the page dump does not change with the clock and can match
    // the golden file.
    options.printedAt = QDateTime(QDate(2016, 4, 2), QTime(9, 30));
    return layoutReport(report, options);
}

} // namespace

TEST(AnexosPrestacaoLayout, AllowancesGroupedByEntity)
{
    // Entity 1 has two allowances (450,00 and 120,50) and entity 2 has one (300,00), so the dump
    // covers two entity groups with their own totals.
    MemoryTable rows({"EMPRESA", "NEMPG", "DATA_EMPENHO", "BENEFICIARIO", "VALOR", "DESTINO", "MOTIVO", "DIARIAS",
                      "PERIODO"});
    rows.appendRow({1, 30, QDate(2016, 3, 8), "EDUARDO LIMA", reais(45000), "CAPITAL - QV", "CURSO", 1.5,
                    "09/03/2016 à 10/03/2016"});
    rows.appendRow({1, 32, QDate(2016, 3, 9), "ANA SOUZA", reais(12050), "CAPITAL - QV", "REUNIÃO", 1.0,
                    "09/03/2016 à 09/03/2016"});
    rows.appendRow({2, 31, QDate(2016, 3, 9), "FABIANA ROCHA", reais(30000), "CAPITAL - QV", "REUNIÃO", 1.0,
                    "11/03/2016 à 11/03/2016"});
    statementstest::expectGolden(QStringLiteral("anexo_x_duas_entidades"), dumpDocument(layout("X", rows)));
}

TEST(AnexosPrestacaoLayout, AliquotsInBlocksPerEntity)
{
    MemoryTable rows({"ENTIDADE", "NOME_GRUPO", "AL_PATRONAL", "FU_PATRONAL", "AL_SERVIDOR", "FU_SERVIDOR",
                      "AL_INATIVOS", "FU_INATIVOS", "AL_PENSIONI", "FU_PENSIONI"});
    rows.appendRow({1, "1 - PREFEITURA", reais(1350), "LEI 10/2010", reais(1100), "LEI 10/2010", reais(1100),
                    "LEI 10/2010", reais(1100), "LEI 10/2010"});
    // Entity 2 leaves the inactive and pensioner aliquots and laws as null variants, so its block
    // is dumped with those lines empty.
    rows.appendRow({2, "2 - FUNDO", reais(1400), "LEI 20/2012", reais(1100), "LEI 20/2012", {}, {}, {}, {}});
    statementstest::expectGolden(QStringLiteral("anexo_xxxiv_dois_blocos"), dumpDocument(layout("XXXIV", rows)));
}

TEST(AnexosPrestacaoLayout, PensionGrid)
{
    // Builds 32 columns ED_VALOR1 to DE_VALOR8, each with a distinct amount of 1.000,00 plus 1,11
    // times its position. Because n is pre-incremented, ED_VALOR1 gets 100111 cents (1.001,11) and
    // DE_VALOR8, at n = 32, gets 103552 cents (1.035,52).
    QStringList cols;
    QVariantList values;
    int n = 0;
    for (const char* p : {"ED_", "SA_", "FU_", "DE_"})
        for (int i = 1; i <= 8; ++i) {
            cols << QString::fromLatin1(p) + QStringLiteral("VALOR") + QString::number(i);
            values << reais(100000 + 111 * ++n);
        }
    MemoryTable rows(cols);
    rows.appendRow(values);
    statementstest::expectGolden(QStringLiteral("anexo_vii_grade"), dumpDocument(layout("VII", rows)));
}
