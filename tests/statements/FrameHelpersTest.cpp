// The frame's helpers that later statements share: a table grouped with its
// group totals.
#include "StatementTestSupport.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/text/Currency.h"
#include "statements/LayoutHelpers.h"
#include "statements/StatementFrame.h"

using namespace statements;
using namespace platform::report;
using platform::Currency;

// Five rows over three entities in cents: entity 1 totals 10,00 + 20,50 = 30,50, entity 2 3,33,
// entity 3 0,01 + 0,02 = 0,03, and the summary 33,86.
TEST(FrameHelpers, GroupFootersTotalTheirRowsAndTheSummaryAll)
{
    MemoryTable rows({"EMPRESA", "NEMPG", "VALOR"});
    const struct
    {
        int empresa;
        int nempg;
        qint64 cents;
    } data[] = {{1, 10, 1000}, {1, 11, 2050}, {2, 20, 333}, {3, 30, 1}, {3, 31, 2}};
    for (const auto& d : data)
        rows.appendRow({d.empresa, d.nempg, QVariant::fromValue(Currency::fromCents(d.cents))});
    MemoryTable header({"NOME_ENTIDADE"});
    header.appendRow({QStringLiteral("MUNICÍPIO")});
    MemoryTable signatures({"NOME_ESQUERDA", "CARGO_ESQUERDA", "CPF_ESQUERDA", "NOME_CENTRO", "CARGO_CENTRO",
                            "CPF_CENTRO", "NOME_DIREITA", "CARGO_DIREITA", "CPF_DIREITA"});

    Report report;
    report.setMainSource(&rows);
    const ContextoImpressao c = statementstest::contextoMes(3);
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - SUBANEXO X - TESTE");
    o.periodo = periodoMes(c);
    o.pagina = PageSetup::letter();
    StatementFrame frame(report, c, o, FontesMoldura{&header, &signatures});
    // Each column gives a caption, the field it shows, a width, an alignment and a format;
    // FormatoEmpenho pads 10 to "000010", only VALOR carries the trailing true, and the total
    // fields checked below are all named after VALOR.
    const TabelaColunas tabela({
        {QStringLiteral("Entidade"), QStringLiteral("EMPRESA"), 20.0, HAlign::Left, QString()},
        {QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), 30.0, HAlign::Left,
         QString::fromLatin1(FormatoEmpenho)},
        {QStringLiteral("Valor R$"), QStringLiteral("VALOR"), 30.0, HAlign::Right, QString::fromLatin1(FormatoValor),
         true},
    });
    // The table comes first, then grouping by EMPRESA adds a footer per entity labelled Valor
    // Total:, with fields suffixed _Entidade.
    montaTabela(frame, tabela);
    grupoComTotais(frame, tabela, QStringLiteral("Entidade"), QStringLiteral("EMPRESA"),
                   QStringLiteral("Valor Total:"));
    const Document d = layoutReport(report);

    // PageSetup::letter() gives 215.9 × 279.4 mm.
    EXPECT_EQ(d.pages.front().sizeMm, QSizeF(215.9, 279.4));
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("NEMPG")),
              (QStringList{"000010", "000011", "000020", "000030", "000031"}));
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("TotalVALOR_Entidade")), (QStringList{"30,50", "3,33", "0,03"}));
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("RotuloTotal_Entidade")),
              (QStringList{"Valor Total:", "Valor Total:", "Valor Total:"}));
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("TotalVALOR")), QStringList{"33,86"});
    // Each group's total follows its last row.
    const QStringList all = statementstest::texts(d);
    EXPECT_LT(all.indexOf(QStringLiteral("000011")), all.indexOf(QStringLiteral("30,50")));
    EXPECT_LT(all.indexOf(QStringLiteral("30,50")), all.indexOf(QStringLiteral("000020")));
}
