// Annex IV laid out on the statement frame over rows built in code: the golden
// page dump, the row shading, the signature blocks and the footer.
#include "StatementTestSupport.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/text/Currency.h"
#include "statements/StatementFrame.h"
#include "statements/annexes/PrestAnexoIV.h"

using namespace statements;
using namespace platform::report;
using platform::Currency;

namespace {

// Fixture holding three in-memory tables: the annex rows that become the report's main source, a
// one-row header with the entity's name and a blank address and CNPJ, and a one-row signature
// table. Each test fills the rows with addRows and then calls layout, sometimes twice with
// different contexts.
class AnexoIVLayout : public ::testing::Test
{
protected:
    AnexoIVLayout()
        : m_rows({"DTPAG", "ENTIDADE", "FINALIDADE", "FUNDAMENTO", "VAPAG"}),
          m_header({"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"}), m_signatures(statementstest::signatureColumns())
    {
        m_header.appendRow({QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"), QString(), QString()});
        // One signature row with three blocks of flag, name, role and CPF, all switched on. The
        // centre block's CPF is empty, which the CPF_CENTRO check relies on. The right block's CPF
        // is the one printed with its prefix.
        m_signatures.appendRow({"0", true, "JOÃO DA SILVA", "PREFEITO", "111.222.333-44", true, "MARIA SOUZA",
                                "CONTADORA", "", true, "PEDRO ALVES", "TESOUREIRO", "555.666.777-88"});
    }

    // Row i holds 12345678 + i cents, so the first row is 123.456,78 and each further row is one
    // cent more; the 60-row total below is derived from this.
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            m_rows.appendRow({QDate(2016, 3, 10 + i), QStringLiteral("CÂMARA MUNICIPAL DE SANTA LUZIA"),
                              QStringLiteral("REPASSE À CÂMARA"), QStringLiteral("LEI ORGÂNICA, ART. 29-A"),
                              QVariant::fromValue(Currency::fromCents(12345678 + i))});
    }

    // Builds a fresh Report on every call, so one fixture can be laid out twice under different
    // contexts; layoutAnexoIV places the annex and takes the header and signature tables as the
    // frame's sources.
    Document layout(const ContextoImpressao& contexto)
    {
        Report report;
        report.setMainSource(&m_rows);
        layoutAnexoIV(report, contexto, FontesMoldura{&m_header, &m_signatures});
        LayoutOptions options;
        // A fixed print time keeps the footer date, and with it the golden dump, independent of
        // the clock; it is the 02/04/2016 09:30:00 checked below.
        options.printedAt = QDateTime(QDate(2016, 4, 2), QTime(9, 30));
        return layoutReport(report, options);
    }

    // The shading's colours, row by row.
    static QStringList shading(const Document& d)
    {
        QStringList out;
        // Pages, bands and items are walked in print order and only PpQuadro rectangles are kept,
        // so the list has one colour per shaded row, from top to bottom.
        for (const auto& page : d.pages)
            for (const auto& band : page.bands)
                for (const auto& item : band.items)
                    if (const auto* r = std::get_if<RectItem>(&item); r && r->element == u"PpQuadro")
                        out << r->brush.name();
        return out;
    }

    MemoryTable m_rows;
    MemoryTable m_header;
    MemoryTable m_signatures;
};

const QString White = QStringLiteral("#ffffff");
const QString Green = QStringLiteral("#c0dcc0");

} // namespace

TEST_F(AnexoIVLayout, PageDumpOfThreeRows)
{
    addRows(3);
    ContextoImpressao c = statementstest::contextoMes(3);
    // The print date is switched on so that the footer date also enters the golden dump.
    c.CheckData = true;
    statementstest::expectGolden(QStringLiteral("anexo_iv_tres_linhas"), dumpDocument(layout(c)));
}

TEST_F(AnexoIVLayout, RowsStartWhiteAndAlternate)
{
    addRows(4);
    EXPECT_EQ(shading(layout(statementstest::contextoMes(3))), (QStringList{White, Green, White, Green}));
}

TEST_F(AnexoIVLayout, AHiddenSignatureLeavesTheOthersInPlace)
{
    addRows(1);
    ContextoImpressao c = statementstest::contextoMes(3);
    const Document all = layout(c);
    c.RegiaoESQ = false;
    const Document noLeft = layout(c);
    // Origin of the first TextRun with the given element, searching the last page only; it is
    // (-1,-1) when none is found, which the EXPECT_NE below rules out.
    auto position = [](const Document& d, const QString& element) {
        for (const auto& band : d.pages.back().bands)
            for (const auto& item : band.items)
                if (const auto* t = std::get_if<TextRun>(&item); t && t->element == element)
                    return t->origin;
        return QPointF(-1, -1);
    };
    EXPECT_TRUE(statementstest::texts(noLeft, QStringLiteral("NOME_ESQUERDA")).isEmpty());
    EXPECT_EQ(statementstest::texts(all, QStringLiteral("NOME_ESQUERDA")), QStringList{"JOÃO DA SILVA"});
    // Each remaining block must be printed and must sit at the same point whether or not the left
    // block is hidden.
    for (const char* e : {"NOME_CENTRO", "NOME_DIREITA", "CPF_DIREITA"}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(position(noLeft, QString::fromLatin1(e)), position(all, QString::fromLatin1(e)));
        EXPECT_NE(position(all, QString::fromLatin1(e)), QPointF(-1, -1));
    }
    EXPECT_EQ(statementstest::texts(all, QStringLiteral("CPF_DIREITA")), QStringList{"CPF: 555.666.777-88"});
    // An empty CPF prints nothing, not a bare "CPF: ".
    EXPECT_TRUE(statementstest::texts(all, QStringLiteral("CPF_CENTRO")).isEmpty());
}

TEST_F(AnexoIVLayout, PrintDateOnlyWhenAskedPageNumberAlways)
{
    addRows(2);
    ContextoImpressao c = statementstest::contextoMes(3);
    c.CheckData = false;
    const Document without = layout(c);
    EXPECT_TRUE(statementstest::texts(without, QStringLiteral("PpDataRodape")).isEmpty());
    EXPECT_EQ(statementstest::texts(without, QStringLiteral("ppPagina")), QStringList{"Página 1 de 1"});
    c.CheckData = true;
    EXPECT_EQ(statementstest::texts(layout(c), QStringLiteral("PpDataRodape")), QStringList{"02/04/2016 09:30:00"});
}

// With no rows the report still prints one page: no shaded rows, a zero total and the signatures,
// dated on the last day of the month given to contextoMes.
TEST_F(AnexoIVLayout, NoRowsPrintTheBlankReportWithZeroTotalAndSignatures)
{
    const Document d = layout(statementstest::contextoMes(3));
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_TRUE(shading(d).isEmpty());
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("TotalVAPAG")), QStringList{"0,00"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("NOME_DIREITA")), QStringList{"PEDRO ALVES"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("ppDataAssinatura")), QStringList{"31 de Marco de 2016"});
}

// The group name reaches TipoRelatorio only while CodEMPRESAS lists entity codes; clearing them
// leaves the field empty even though NomeGrupo is still set.
TEST_F(AnexoIVLayout, GroupNameInTipoRelatorio)
{
    addRows(1);
    ContextoImpressao c = statementstest::contextoMes(3, OpcaoEntidade::Grupo);
    c.NomeGrupo = QStringLiteral("PODER EXECUTIVO");
    c.CodEMPRESAS.values = {1, 3};
    EXPECT_EQ(statementstest::texts(layout(c), QStringLiteral("TipoRelatorio")), QStringList{"PODER EXECUTIVO"});
    c.CodEMPRESAS.values.clear();
    EXPECT_TRUE(statementstest::texts(layout(c), QStringLiteral("TipoRelatorio")).isEmpty());
}

TEST_F(AnexoIVLayout, ManyRowsBreakPagesUnderTheRepeatedHeader)
{
    addRows(60);
    const Document d = layout(statementstest::contextoMes(3));
    // 60 rows overflow one page: PpTitulo1 is printed once per page, the last page reads "Página N
    // de N", and each VAPAG appears once, with none lost or repeated at a break.
    ASSERT_GT(d.pages.size(), 1u);
    const QStringList titles = statementstest::texts(d, QStringLiteral("PpTitulo1"));
    EXPECT_EQ(titles.size(), static_cast<qsizetype>(d.pages.size()));
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("ppPagina")).last(),
              QStringLiteral("Página %1 de %1").arg(d.pages.size()));
    // 60 × 12345678 = 740740680 cents, plus 0 + … + 59 = 1770, gives 740742450 cents.
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("VAPAG")).size(), 60);
    // 60 rows of 123.456,78 + 0,01 * (0 + ... + 59)
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("TotalVAPAG")), QStringList{"7.407.424,50"});
}
