// The report of the budget follow-up per allocation.
#include "statements/monthly/AcompOrcamentario.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/MemoryTable.h"
#include "statements/LayoutHelpers.h"

namespace statements {

using namespace platform::report;

namespace {

// Height of one printed row, in the millimetres the page's body width is given in. The unit header
// stacks its date and unit lines at this step, and the footer and the project heading are sized
// from it.
constexpr double Linha = 4.5;
// Width of each of the nine amount columns. With FICHA's 12 and the element's 62, the table is 12
// + 62 + 9 × 20.5 = 258.5 wide.
constexpr double Valor = 20.5;
constexpr const char* FormatoDetalhe = "#,##0.00";

// FICHA, the element, and the nine amounts the unit's footer sums.
TabelaColunas colunasAcompanhamento()
{
    // Every amount column is right aligned, uses FormatoDetalhe and carries the sum flag, which is
    // what lets TabelaColunas::totais put it in the unit's footer. The caption is read as UTF-8
    // for its accents, and its line break splits it over two lines.
    const auto valor = [](const char* titulo, const char* campo) {
        return Coluna{QString::fromUtf8(titulo), QString::fromLatin1(campo), Valor, HAlign::Right,
                      QString::fromLatin1(FormatoDetalhe), true};
    };
    // The list order is the printed order, left to right. SALDODOT, TOTRESERVA and SALDO are the
    // computed amounts, read by field name like the stored ones.
    return TabelaColunas({
        {QStringLiteral("FICHA"), QStringLiteral("FICHA"), 12.0, HAlign::Left},
        // A long element's name wraps and its row grows.
        {QStringLiteral("ELEMENTO DE DESPESA"), QStringLiteral("NOME"), 62.0, HAlign::Left, {}, false, true},
        valor("DOTAÇÃO\nINICIAL", "DOTAC"),
        valor("ALTER (+)", "ALTERMAIS"),
        valor("ALTER (-)", "ALTERMENOS"),
        valor("SALDO\nDOTAÇÃO", "SALDODOT"),
        valor("RESERVA", "TOTRESERVA"),
        valor("EMPENHO", "EMPENHO"),
        valor("SALDO\nDA DOTAÇÃO", "SALDO"),
        valor("LIQUIDADO", "LIQUIDADO"),
        valor("PAGO", "PAGO"),
    });
}

// The three entity fields from the header source are stacked 5 apart, at 0, 5 and 10. Each is w −
// 55 wide, so it stops short of the exercise label in the last 50 at the right. The title is at 16
// and the group label at 22, in a band 27 high.
void cabecalhoPagina(Report& report, const ImpressaoAcompanhamento& impressao, double w)
{
    Band& cabeca = report.pageHeader();
    double y = 0.0;
    for (const char* campo : {"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"}) {
        auto& t = cabeca.addField(QRectF(0.0, y, w - 55.0, 4.5), FieldRef(fonteCabecalho(), QString::fromLatin1(campo)));
        t.name = QString::fromLatin1(campo);
        // Only the first field, the entity's name, gets the entity font; the address and CNPJ use
        // the period font.
        t.font = y == 0.0 ? fontes::entidade() : fontes::periodo();
        y += 5.0;
    }
    auto& exercicio =
        cabeca.addLabel(QRectF(w - 50.0, 0.0, 50.0, 4.5), QStringLiteral("Exercício: ") + impressao.exercicio);
    exercicio.name = QStringLiteral("Exercicio");
    exercicio.font = fontes::periodo();
    exercicio.align = HAlign::Right;
    auto& titulo = cabeca.addLabel(QRectF(0.0, 16.0, w, 5.5), QStringLiteral("ACOMPANHAMENTO ORÇAMENTÁRIO"));
    titulo.name = QStringLiteral("Titulo");
    titulo.font = fontes::titulo();
    titulo.align = HAlign::Center;
    auto& grupo = cabeca.addLabel(QRectF(0.0, 22.0, w, 4.5), impressao.rotuloGrupo);
    grupo.name = QStringLiteral("PpLabel20");
    grupo.font = fontes::periodo();
    grupo.align = HAlign::Center;
    // An empty group label is still added but hidden, so the band's fixed 27 is the same with or
    // without a group.
    grupo.visible = !impressao.rotuloGrupo.isEmpty();
    cabeca.height = 27.0;
}

// Each unit on a page of its own: the date, the unit, the column heads; its
// footer "TOTAL DA UNIDADE" with the nine sums.
void grupoUnidade(Report& report, const ImpressaoAcompanhamento& impressao, const TabelaColunas& tabela, double w)
{
    // The outer group breaks on the unit's code, and each new unit starts a new page. The rows
    // must come in unit order, as montaAcompanhamento gives them, or one unit would be split into
    // several groups.
    Group& unidade = report.addGroup(QStringLiteral("CODLO"), FieldRef(QStringLiteral("CODLO")));
    unidade.newPage = true;
    unidade.reprintHeader = true;
    Band& cabeca = unidade.header();
    auto& rotuloData = cabeca.addLabel(QRectF(0.0, 0.5, 36.0, Linha), QStringLiteral("Data de Referência:"));
    rotuloData.name = QStringLiteral("RotuloData");
    rotuloData.font = fontes::total();
    auto& data = cabeca.addLabel(QRectF(36.0, 0.5, 30.0, Linha),
                                 impressao.pedido.data.toString(QStringLiteral("dd/MM/yyyy")));
    data.name = QStringLiteral("PpLbData");
    data.font = fontes::periodo();
    auto& rotuloUnidade =
        cabeca.addLabel(QRectF(0.0, 0.5 + Linha, 36.0, Linha), QStringLiteral("Unidade Orçamentária:"));
    rotuloUnidade.name = QStringLiteral("RotuloUnidade");
    rotuloUnidade.font = fontes::total();
    auto& codlo = cabeca.addField(QRectF(36.0, 0.5 + Linha, 18.0, Linha), FieldRef(QStringLiteral("CODLO")));
    codlo.name = QStringLiteral("CODLO");
    codlo.font = fontes::periodo();
    auto& nome = cabeca.addField(QRectF(54.0, 0.5 + Linha, w - 54.0, Linha), FieldRef(QStringLiteral("UNIDADE")));
    nome.name = QStringLiteral("UNIDADE");
    nome.font = fontes::periodo();
    // The heads start below the two label lines: 1.5 + 2 × 4.5 = 10.5. The project heading takes
    // 4, and the two-line captions take 8 from 14.5, so the band is 10.5 + 12.5 = 23 high.
    const double topo = 1.5 + 2 * Linha;
    auto& projeto = cabeca.addLabel(QRectF(1.0, topo, 70.0, 4.0), QStringLiteral("PROJETO / ATIVIDADE"));
    projeto.name = QStringLiteral("TituloPROJATIV");
    projeto.font = fontes::tituloColuna();
    tabela.titulos(cabeca, topo + 4.0, 8.0);
    cabeca.height = topo + 12.5;

    Band& rodape = unidade.footer();
    // The totals are keyed on CODLO, so each footer sums only its own unit's allocations in the
    // nine flagged columns.
    tabela.totais(rodape, 0.5, Linha, QStringLiteral("TOTAL DA UNIDADE"), QStringLiteral("CODLO"));
    rodape.height = Linha + 1.5;
}

} // namespace

void layoutAcompanhamento(Report& report, const ImpressaoAcompanhamento& impressao, const ContextoImpressao& hub,
                          const FontesMoldura& fontesRelatorio, DataSource& fichas)
{
    // Fails before any layout is built when either source is missing, since the page header's
    // fields and the signature footer bind to them.
    if (!fontesRelatorio.cabecalho || !fontesRelatorio.assinatura)
        throw platform::Error(QStringLiteral("O relatório não recebeu o cabeçalho e as assinaturas."));
    report.page = PageSetup::letter(Orientation::Landscape);
    report.documentTitle = QStringLiteral("ACOMPANHAMENTO ORÇAMENTÁRIO");
    report.addSource(fonteCabecalho(), fontesRelatorio.cabecalho);
    report.addSource(fonteAssinatura(), fontesRelatorio.assinatura);
    // The allocations are the source the detail and both groups walk. The unit group is added
    // before the project group, so it is the outer group, and the project breaks happen inside it.
    report.setMainSource(&fichas);
    const double w = report.page.bodyWidthMm();
    const TabelaColunas tabela = colunasAcompanhamento();

    cabecalhoPagina(report, impressao, w);
    grupoUnidade(report, impressao, tabela, w);

    // Each project or activity kept together with its allocations.
    Group& projeto = report.addGroup(QStringLiteral("PROJATIV"), FieldRef(QStringLiteral("PROJATIV")));
    projeto.keepTogether = true;
    Band& nome = projeto.header();
    auto& nomeacao = nome.addField(QRectF(1.0, 0.5, w - 2.0, Linha), FieldRef(QStringLiteral("NOMEACAO")));
    nomeacao.name = QStringLiteral("NOMEACAO");
    nomeacao.font = fontes::total();
    nome.height = Linha + 1.0;

    Band& detalhe = report.detail();
    // Cells 4 high in a band 4.5 high leave half a unit between rows. The NOME cell can wrap and
    // grow its row.
    tabela.detalhe(detalhe, 0.0, Linha - 0.5);
    detalhe.height = Linha;

    // The signatures: not on the first page, unless it is the only one.
    Band& rodape = report.pageFooter();
    rodape.printOnFirstPage = false;
    rodape.printOnOnlyPage = true;
    auto& linha = rodape.addLine(QRectF(0.0, 1.0, w, 0.1));
    linha.name = QStringLiteral("LinhaRodape");
    // The signature blocks start at 3, below the rule, and the height they return becomes the
    // footer's height.
    rodape.height = blocosAssinatura(rodape, 3.0, w, hub);
}

void imprimeAcompanhamento(const ImpressaoAcompanhamento& impressao, const ContextoImpressao& hub,
                           const app::ShowReport& show)
{
    // DM holds the header and signature data sets, and both sources below wrap them.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    // The print's entity is chosen before dm.Cabecalho is wrapped, so the header fields read that
    // entity.
    app::Retorna_Entidade(impressao.cabecalho);
    // The rows, the two sources and the report are all locals. The layout keeps pointers to the
    // sources, so the sources are declared before relatorio and outlive it until RBPrint returns.
    const auto fichas = fonteAcompanhamento(impressao.fichas);
    ClientDataSetSource cabecalho(dm.Cabecalho);
    ClientDataSetSource assinatura(dm.CdsAssinatura);
    Report relatorio;
    layoutAcompanhamento(relatorio, impressao, hub, FontesMoldura{&cabecalho, &assinatura}, *fichas);
    app::RBPrint(relatorio, show);
}

} // namespace statements
