// The report of the interactive financial balance sheet: receipts beside
// payments.
#include "statements/monthly/Financeiro.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "platform/report/SubReportElement.h"
#include "statements/LayoutHelpers.h"
#include "statements/StatementFrame.h"

namespace statements {

using namespace platform::report;

namespace {

// Sizes are in millimetres, the unit `bodyWidthMm` gives the page in. `Linha` is one row's height,
// `Valor` the width of one value column and `Codigo` the width of a row's code column.
constexpr double Linha = 4.0;
constexpr double Valor = 22.0;
constexpr double Codigo = 12.0;

// This is the name the logo source is registered under in `layoutFinanceiro`, and the image field
// reads `LOGO` through that same name, so the two must match.
const QString Logo = QStringLiteral("Logo");

// A value column of a side: `campo` summed over `grupo` (or the side).
TextElement& soma(ElementContainer& band, double x, const QString& campo, const QString& grupo, const QString& nome)
{
    // The box is one millimetre narrower than `Valor`, which leaves a gap between neighbouring
    // columns. An empty `grupo` sums over the whole side, as the summary band does.
    auto& t = band.addSum(QRectF(x, 0.0, Valor - 1.0, Linha), campo, QString::fromLatin1(FormatoValor), grupo);
    t.aggregate.type = SumType::Money;
    t.name = nome;
    t.font = fontes::total();
    t.align = HAlign::Right;
    return t;
}

// One side: groups GRUPO ⊃ GRUPO2 ⊃ GRUPO3 whose headings carry the sums of
// MES and TOTAL ahead of their rows, the outer group's "Total " footer, the
// rows (ANTERIOR kept but hidden) and the side's total.
void lado(Report& r, DataSource& fonte, double largura, bool receitas)
{
    // Each side is its own subreport driven by its side's table, so its groups, rows and totals
    // run over that table alone.
    r.setMainSource(&fonte);
    // The value columns are counted back from the side's right edge. With `largura` 94, MES starts
    // at 50 and TOTAL at 72, and each is 21 wide.
    const double xMes = largura - 2 * Valor;
    const double xTotal = largura - Valor;
    // Both sides use the same field names, so the suffix keeps element names distinct between the
    // receipts and the payments.
    const QString sufixo = receitas ? QStringLiteral("Rec") : QStringLiteral("Des");
    const QStringList grupos{QStringLiteral("GRUPO"), QStringLiteral("GRUPO2"), QStringLiteral("GRUPO3")};
    double recuo = 0.0;
    // Groups are added outermost first, so `r.group(0)` is GRUPO. Each level indents its heading 2
    // mm more, which leaves `recuo` at 6 for the rows.
    for (const QString& campo : grupos) {
        Group& g = r.addGroup(campo, FieldRef(campo));
        Band& cabeca = g.header();
        cabeca.height = Linha + 0.5;
        auto& nome = cabeca.addField(QRectF(recuo, 0.0, xMes - recuo - 1.0, Linha), FieldRef(campo));
        nome.name = QStringLiteral("Cabeca") + campo + sufixo;
        nome.font = fontes::total();
        // The receipts' outer heading is marked.
        if (receitas && campo == u"GRUPO")
            nome.beforePrint = [](PrintContext& ctx) { ctx.text = QStringLiteral("=> ") + ctx.text; };
        soma(cabeca, xMes, QStringLiteral("MES"), campo, QStringLiteral("CabecaMES_") + campo + sufixo);
        soma(cabeca, xTotal, QStringLiteral("TOTAL"), campo, QStringLiteral("CabecaTOTAL_") + campo + sufixo);
        // The ANTERIOR sum shares the MES position and is hidden, so it is computed but never
        // printed.
        auto& anterior = soma(cabeca, xMes, QStringLiteral("ANTERIOR"), campo, QStringLiteral("CabecaANTERIOR_") + campo);
        anterior.visible = false;
        // A heading is hidden when its group value is empty or "->", so a row without that level
        // prints no blank heading. `campo` is captured by value because the loop variable does not
        // outlive the loop.
        cabeca.beforePrint = [campo](PrintContext& ctx) {
            const QString v = ctx.value(campo).toString();
            ctx.band()->visible = !v.isEmpty() && v != u"->";
        };
        recuo += 2.0;
    }
    Band& rodape = r.group(0).footer();
    rodape.height = Linha + 1.0;
    auto& linha = rodape.addLine(QRectF(xMes, 0.2, 2 * Valor, 0.1));
    linha.name = QStringLiteral("LinhaTotalGrupo") + sufixo;
    // This footer label shows "Total " followed by the outer group's value.
    auto& rotulo = rodape.addField(QRectF(0.0, 0.5, xMes - 1.0, Linha), FieldRef(QStringLiteral("GRUPO")));
    rotulo.name = QStringLiteral("RotuloTotal") + sufixo;
    rotulo.font = fontes::total();
    rotulo.beforePrint = [](PrintContext& ctx) { ctx.text = QStringLiteral("Total ") + ctx.text; };
    // Moving the sums down to 0.5 sets them level with the label, below the line drawn at 0.2.
    soma(rodape, xMes, QStringLiteral("MES"), QStringLiteral("GRUPO"), QStringLiteral("TotalMES_GRUPO") + sufixo)
        .rect.moveTop(0.5);
    soma(rodape, xTotal, QStringLiteral("TOTAL"), QStringLiteral("GRUPO"), QStringLiteral("TotalTOTAL_GRUPO") + sufixo)
        .rect.moveTop(0.5);
    // Only the receipts' footer hides itself when GRUPO is empty; the payments' footer always
    // prints.
    if (receitas)
        rodape.beforePrint = [](PrintContext& ctx) {
            ctx.band()->visible = !ctx.value(QStringLiteral("GRUPO")).toString().isEmpty();
        };

    Band& detalhe = r.detail();
    detalhe.height = Linha;
    // The row starts at the indentation left by the three group levels, 6 mm.
    auto& codigo = detalhe.addField(QRectF(recuo, 0.0, Codigo, Linha), FieldRef(QStringLiteral("CODIGO")));
    codigo.name = QStringLiteral("CODIGO") + sufixo;
    codigo.font = fontes::detalhe();
    auto& nome = detalhe.addField(QRectF(recuo + Codigo, 0.0, xMes - recuo - Codigo - 1.0, Linha),
                                  FieldRef(QStringLiteral("NOME")));
    nome.name = QStringLiteral("NOME") + sufixo;
    nome.font = fontes::detalhe();
    // ANTERIOR and MES share one place; only MES is visible, so ANTERIOR stays in the band unseen.
    for (const auto& [campo, x, visivel] : {std::tuple{QStringLiteral("ANTERIOR"), xMes, false},
                                            std::tuple{QStringLiteral("MES"), xMes, true},
                                            std::tuple{QStringLiteral("TOTAL"), xTotal, true}}) {
        auto& t = detalhe.addField(QRectF(x, 0.0, Valor - 1.0, Linha), FieldRef(campo),
                                   QString::fromLatin1(FormatoValor));
        t.name = campo + sufixo;
        t.font = fontes::detalhe();
        t.align = HAlign::Right;
        t.visible = visivel;
    }

    Band& resumo = r.summary();
    resumo.height = Linha + 2.0;
    auto& fim = resumo.addLabel(QRectF(0.0, 1.0, xMes - 1.0, Linha),
                                receitas ? QStringLiteral("TOTAL DA RECEITA") : QStringLiteral("TOTAL DA DESPESA"));
    fim.name = QStringLiteral("RotuloTotalLado") + sufixo;
    fim.font = fontes::total();
    // An empty group name makes these sums run over the side's whole table.
    soma(resumo, xMes, QStringLiteral("MES"), QString(), QStringLiteral("TotalMES") + sufixo).rect.moveTop(1.0);
    soma(resumo, xTotal, QStringLiteral("TOTAL"), QString(), QStringLiteral("TotalTOTAL") + sufixo).rect.moveTop(1.0);
    auto& acima = resumo.addLine(QRectF(0.0, 0.5, largura, 0.1));
    acima.name = QStringLiteral("LinhaTotalLado") + sufixo;
}

} // namespace

void layoutFinanceiro(Report& report, const ImpressaoFinanceiro& impressao, const ContextoImpressao& hub,
                      const FontesFinanceiro& fontesRelatorio, DataSource& receita, DataSource& despesa)
{
    // The header and signature sources are required, while the logo is optional and is only drawn
    // when given.
    if (!fontesRelatorio.cabecalho || !fontesRelatorio.assinatura)
        throw platform::Error(QStringLiteral("O relatório não recebeu o cabeçalho e as assinaturas."));
    report.page = PageSetup::letter(Orientation::Portrait);
    report.documentTitle = impressao.Tit2;
    report.addSource(fonteCabecalho(), fontesRelatorio.cabecalho);
    report.addSource(fonteAssinatura(), fontesRelatorio.assinatura);
    // The body is split in two halves. With `w` 190, `meio` is 95, and each side gets 94 mm, with
    // 2 mm between them.
    const double w = report.page.bodyWidthMm();
    const double meio = w / 2.0;

    Band& cabeca = report.pageHeader();
    if (fontesRelatorio.logo) {
        report.addSource(Logo, fontesRelatorio.logo);
        auto& logo = cabeca.addImage(QRectF(0.0, 0.0, 20.0, 16.0), FieldRef(Logo, QStringLiteral("LOGO")));
        logo.name = QStringLiteral("LOGO");
        logo.keepAspect = true;
    }
    double y = 0.0;
    for (const char* campo : {"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"}) {
        // The text starts at 23 mm, clear of the 20 mm logo, and its width `w - 70` leaves room
        // for the 45 mm exercise and page column on the right.
        auto& t = cabeca.addField(QRectF(23.0, y, w - 70.0, 4.5),
                                  FieldRef(fonteCabecalho(), QString::fromLatin1(campo)));
        t.name = QString::fromLatin1(campo);
        // The first line, the entity's name, takes the entity font; the address and CNPJ lines
        // take the period font.
        t.font = y == 0.0 ? fontes::entidade() : fontes::periodo();
        y += 5.0;
    }
    auto& exercicio = cabeca.addLabel(QRectF(w - 45.0, 0.0, 45.0, 4.5), QStringLiteral("Exercício: ") + hub.exercicio);
    exercicio.name = QStringLiteral("Exercicio");
    exercicio.font = fontes::periodo();
    exercicio.align = HAlign::Right;
    auto& pagina = cabeca.addVariable(QRectF(w - 45.0, 5.0, 45.0, 4.5), SystemVariable::PageNofM,
                                      QStringLiteral("Pag. %1 de %2"));
    pagina.name = QStringLiteral("Pagina");
    pagina.font = fontes::rodape();
    pagina.align = HAlign::Right;
    auto& tit = cabeca.addLabel(QRectF(0.0, 17.0, w, 4.5), impressao.tit);
    tit.name = QStringLiteral("tit");
    tit.font = fontes::periodo();
    tit.align = HAlign::Center;
    tit.visible = impressao.titVisivel;
    auto& tit2 = cabeca.addLabel(QRectF(0.0, 22.0, w, 5.0), impressao.Tit2);
    tit2.name = QStringLiteral("Tit2");
    tit2.font = fontes::titulo();
    tit2.align = HAlign::Center;
    // The column-heads strip starts just below `Tit2`, which spans 22 to 27 mm.
    const double topo = 28.5;
    auto& acima = cabeca.addLine(QRectF(0.0, topo, w, 0.1));
    acima.name = QStringLiteral("LinhaTitulosAcima");
    for (const auto& [x, titulo, nome] : {std::tuple{0.0, QStringLiteral("R E C E I T A"), QStringLiteral("Rec")},
                                          std::tuple{meio, QStringLiteral("D E S P E S A"), QStringLiteral("Des")}}) {
        auto& lado = cabeca.addLabel(QRectF(x + 1.0, topo + 0.5, meio - 2 * Valor - 2.0, 4.5), titulo);
        lado.name = QStringLiteral("Titulo") + nome;
        lado.font = fontes::tituloColuna();
        // PERIODO heads the MES column and TOTAL the TOTAL column, each placed `2 * Valor` or
        // `Valor` back from the half's right edge, the same as in `lado`.
        for (const auto& [dx, coluna] : {std::pair{meio - 2 * Valor, QStringLiteral("PERIODO")},
                                         std::pair{meio - Valor, QStringLiteral("TOTAL")}}) {
            auto& t = cabeca.addLabel(QRectF(x + dx, topo + 0.5, Valor - 1.0, 4.5), coluna);
            t.name = QStringLiteral("Titulo") + coluna + nome;
            t.font = fontes::tituloColuna();
            t.align = HAlign::Right;
        }
    }
    auto& abaixo = cabeca.addLine(QRectF(0.0, topo + 5.5, w, 0.1));
    abaixo.name = QStringLiteral("LinhaTitulosAbaixo");
    // The band ends 1 mm below the lower line at `topo + 5.5`.
    cabeca.height = topo + 6.5;

    // The detail prints once and holds the two sides.
    Band& detalhe = report.detail();
    // The 0.5 mm is only the starting height of the subreport boxes. Both sides are built by the
    // same `lado` with the same width, so their columns line up.
    detalhe.height = 0.5;
    auto& receitas = detalhe.addSubReport(QRectF(0.0, 0.0, meio - 1.0, 0.5), QStringLiteral("SubReceita"));
    receitas.mode = SubReportMode::SideBySide;
    lado(*receitas.report, receita, meio - 1.0, true);
    auto& despesas = detalhe.addSubReport(QRectF(meio + 1.0, 0.0, meio - 1.0, 0.5), QStringLiteral("SubDespesa"));
    despesas.mode = SubReportMode::SideBySide;
    lado(*despesas.report, despesa, meio - 1.0, false);

    Band& rodape = report.pageFooter();
    auto& linha = rodape.addLine(QRectF(0.0, 1.0, w, 0.1));
    linha.name = QStringLiteral("LinhaRodape");
    // The footer's height is whatever `blocosAssinatura` needs for the signatures it places from 2
    // mm down, beneath the line at 1 mm.
    rodape.height = blocosAssinatura(rodape, 2.0, w, hub);
}

void imprimeFinanceiro(const ImpressaoFinanceiro& impressao, const ContextoImpressao& hub, const app::ShowReport& show)
{
    // This throws when the data module is absent, before any dataset is touched.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    // The header dataset must hold the chosen entity (0: the client's) before the report reads it.
    app::Retorna_Entidade(impressao.cabecalho);
    dm.CdsLogo.close();
    // The logo dataset is reopened for this print and closed again after `RBPrint`.
    dm.CdsLogo.open();
    const auto CdsImp = impressao.balancete.receita.fonte();
    const auto CdsImpDes = impressao.balancete.despesa.fonte();
    // The report keeps pointers to these local sources and to the tables behind `CdsImp` and
    // `CdsImpDes`, so `RBPrint` must finish with them before this function returns.
    ClientDataSetSource cabecalho(dm.Cabecalho);
    ClientDataSetSource assinatura(dm.CdsAssinatura);
    ClientDataSetSource logo(dm.CdsLogo);
    Report relatorio;
    layoutFinanceiro(relatorio, impressao, hub, FontesFinanceiro{&cabecalho, &assinatura, &logo}, *CdsImp, *CdsImpDes);
    app::RBPrint(relatorio, show);
    dm.CdsLogo.close();
}

} // namespace statements
