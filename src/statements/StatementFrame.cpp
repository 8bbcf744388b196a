/*
 * Builds the shared frame of every printed statement on a report and runs a statement from its
 * query or data builder through to the preview. The StatementFrame constructor checks both frame
 * sources, sets the page and title, and registers the sources. It then lays out the header, footer
 * and shading in that order. A statement then calls fechaCabecalho, fechaDetalhe and fechaResumo,
 * which montaTabela does in that order. The run functions open the header and the data in one read
 * transaction, check for emptiness, wrap the rows as a source and print through imprimeRelatorio.
 * copiaEscolhasDaMoldura carries the hub's choices by element name onto a layout loaded from a
 * file.
 */
#include "statements/StatementFrame.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/BgrColor.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/PrintContext.h"
#include "statements/LayoutHelpers.h"
#include "statements/Leitura.h"

namespace statements {

using namespace platform::report;

namespace {

constexpr double LinhaTitulo = 4.5;
constexpr double AlturaRodape = 6.0;
constexpr double AlturaBloco = 13.0;

// These are the source names that every FieldRef of the header and signatures uses. fonteCabecalho
// and fonteAssinatura return these same strings.
const QString Cabecalho = QStringLiteral("Cabecalho");
const QString Assinatura = QStringLiteral("Assinatura");

// One signature block: the signature line, then name, office and CPF.
void blocoAssinatura(Band& summary, const QRectF& area, const QString& nome, const QString& lado, bool visivel)
{
    // The region's visibility hides the line and all three fields together.
    Region& region = summary.addRegion(area, nome);
    region.visible = visivel;
    const double w = area.width();
    // The line is inset 4 on each side, so an area 60 wide gets a line from 4 to 56.
    auto& line = region.addLine(QRectF(4.0, 0.0, w - 8.0, 0.1));
    line.name = QStringLiteral("Linha") + lado;
    int row = 0;
    // The field name joins prefix and side, as in "NOME_" + "ESQUERDA" = "NOME_ESQUERDA". The
    // signature source must carry that field.
    for (const QString& campo : {QStringLiteral("NOME_"), QStringLiteral("CARGO_"), QStringLiteral("CPF_")}) {
        // Rows start at 0.5, 4.5 and 8.5 and are each 4 high, so the last ends at 12.5, inside the
        // block.
        auto& t = region.addField(QRectF(0.0, 0.5 + 4.0 * row, w, 4.0), FieldRef(Assinatura, campo + lado));
        t.name = campo + lado;
        t.font = fontes::assinatura();
        t.align = HAlign::Center;
        if (campo == u"CPF_") {
            // A blank CPF stays blank instead of printing "CPF: " alone.
            t.beforePrint = [](PrintContext& ctx) {
                if (!ctx.text.trimmed().isEmpty())
                    ctx.text = QStringLiteral("CPF: ") + ctx.text;
            };
        }
        ++row;
    }
}

} // namespace

QColor verdeDinheiro()
{
    return platform::bgrColor(12639424);
}

QColor branco()
{
    return platform::bgrColor(16777215);
}

StatementFrame::StatementFrame(Report& report, const ContextoImpressao& contexto, const OpcoesMoldura& opcoes,
                               const FontesMoldura& fontes)
    : m_report(report), m_contexto(contexto)
{
    // The check runs before anything is written to the report, so a missing source throws and
    // leaves the report untouched.
    if (!fontes.cabecalho || !fontes.assinatura)
        throw platform::Error(QStringLiteral("O relatório não recebeu o cabeçalho e as assinaturas."));
    report.page = opcoes.pagina;
    report.documentTitle = opcoes.titulo;
    // Sources are registered before the header and summary fields that refer to them are laid out.
    report.addSource(Cabecalho, fontes.cabecalho);
    report.addSource(Assinatura, fontes.assinatura);
    // cabecalho sets m_topoTitulos, which fechaCabecalho builds on. sombreamento adds PpQuadro,
    // which fechaDetalhe looks up.
    cabecalho(contexto, opcoes);
    rodape(contexto);
    sombreamento(opcoes);
}

double StatementFrame::largura() const
{
    return m_report.page.bodyWidthMm();
}

void StatementFrame::cabecalho(const ContextoImpressao& contexto, const OpcoesMoldura& opcoes)
{
    Band& header = m_report.pageHeader();
    const double w = largura();
    auto& entidade = header.addField(QRectF(0.0, 0.0, w, 6.0), FieldRef(Cabecalho, QStringLiteral("NOME_ENTIDADE")));
    entidade.name = QStringLiteral("NOME_ENTIDADE");
    entidade.font = fontes::entidade();
    entidade.align = HAlign::Center;

    // Titles start 0.5 below the 6-high entity line.
    double y = 6.5;
    // The main title is always the first line, even when empty. With two further titles the lines
    // sit at 6.5, 11.0 and 15.5, and y ends at 20.0.
    QStringList titulos{opcoes.titulo};
    titulos += opcoes.outrosTitulos;
    for (qsizetype i = 0; i < titulos.size(); ++i) {
        auto& t = header.addMemo(QRectF(0.0, y, w, LinhaTitulo), titulos[i]);
        t.name = QStringLiteral("PpTitulo") + QString::number(i + 1);
        t.font = fontes::titulo();
        t.align = HAlign::Center;
        y += LinhaTitulo;
    }
    // Continuing the example, the period line sits at 21.0 and m_topoTitulos becomes 21 + 4.5 + 1
    // = 26.5.
    y += 1.0;
    auto& periodo = header.addLabel(QRectF(0.0, y, w / 2.0, LinhaTitulo), opcoes.periodo);
    periodo.name = QStringLiteral("Periodo");
    periodo.font = fontes::periodo();
    if (opcoes.tipoRelatorio) {
        // Cleared, or the group's name when the print covers a group.
        const QString tipo = contexto.CodEMPRESAS.isEmpty() ? QString() : contexto.NomeGrupo;
        auto& t = header.addLabel(QRectF(w / 2.0, y, w / 2.0, LinhaTitulo), tipo);
        t.name = QStringLiteral("TipoRelatorio");
        t.font = fontes::periodo();
        t.align = HAlign::Right;
    }
    // The header ends where the captions start until fechaCabecalho enlarges it.
    m_topoTitulos = y + LinhaTitulo + 1.0;
    header.height = m_topoTitulos;
}

void StatementFrame::fechaCabecalho(double alturaTitulos)
{
    // With the default 8 of captions: 26.5 + 8 + 0.5 = 35.0.
    m_report.pageHeader().height = m_topoTitulos + alturaTitulos + 0.5;
}

void StatementFrame::rodape(const ContextoImpressao& contexto)
{
    Band& footer = m_report.pageFooter();
    const double w = largura();
    footer.height = AlturaRodape;
    auto& line = footer.addLine(QRectF(0.0, 1.0, w, 0.1));
    line.name = QStringLiteral("LinhaRodape");
    auto& data = footer.addVariable(QRectF(0.0, 1.5, w / 2.0, 4.0), SystemVariable::PrintDateTime);
    data.name = QStringLiteral("PpDataRodape");
    data.font = fontes::rodape();
    // The print date depends on CheckData, while the page count always shows.
    data.visible = contexto.CheckData;
    auto& pagina = footer.addVariable(QRectF(w / 2.0, 1.5, w / 2.0, 4.0), SystemVariable::PageNofM);
    pagina.name = QStringLiteral("ppPagina");
    pagina.font = fontes::rodape();
    pagina.align = HAlign::Right;
}

void StatementFrame::sombreamento(const OpcoesMoldura& opcoes)
{
    // With shading off, no PpQuadro exists and no beforePrint handler is installed.
    if (!opcoes.sombreamento)
        return;
    Band& detail = m_report.detail();
    // The rectangle starts with no height, and fechaDetalhe gives it the detail band's height.
    auto& quadro = detail.addRect(QRectF(0.0, 0.0, largura(), 0.0));
    quadro.name = QStringLiteral("PpQuadro");
    quadro.pen = QColor();
    quadro.stretchWithBand = true;
    // The report starts on the colour before the first row; each row turns it.
    // The shape is found by name on the report being printed, so a layout
    // loaded from a file that keeps "PpQuadro" is shaded too.
    const QColor inicio = opcoes.primeiraLinhaBranca ? verdeDinheiro() : branco();
    m_report.beforePrint = [inicio](PrintContext& ctx) {
        if (auto* q = ctx.find<ShapeElement>(QStringLiteral("PpQuadro")))
            q->brush = inicio;
    };
    detail.beforePrint = [](PrintContext& ctx) {
        if (auto* q = ctx.find<ShapeElement>(QStringLiteral("PpQuadro")))
            q->brush = q->brush == branco() ? verdeDinheiro() : branco();
    };
}

void StatementFrame::fechaDetalhe(double altura)
{
    Band& detail = m_report.detail();
    detail.height = altura;
    // The lookup fails when shading is off, and then only the band height changes.
    if (auto* quadro = m_report.find<ShapeElement>(QStringLiteral("PpQuadro")))
        quadro->rect.setHeight(altura);
}

void StatementFrame::fechaResumo(double alturaTotais)
{
    Band& summary = m_report.summary();
    // The signature date starts 6 below the statement's totals.
    summary.height = blocosAssinatura(summary, alturaTotais + 6.0, largura(), m_contexto);
}

const QString& fonteCabecalho()
{
    return Cabecalho;
}

const QString& fonteAssinatura()
{
    return Assinatura;
}

// Example with w 277: each third is 92.33, and the blocks are 82.33 wide at x 5, 97.33 and 189.67.
// With y = 11, the date sits at 11, the blocks at 31, and 31 + 13 + 1 = 45 is returned.
double blocosAssinatura(Band& band, double y, double largura, const ContextoImpressao& contexto)
{
    const double w = largura;
    auto& data = band.addLabel(QRectF(0.0, y, w, 4.5), contexto.vsDataAssinatura);
    data.name = QStringLiteral("ppDataAssinatura");
    data.font = fontes::assinatura();
    data.align = HAlign::Center;
    y += 20.0;
    const double terco = w / 3.0;
    blocoAssinatura(band, QRectF(5.0, y, terco - 10.0, AlturaBloco), QStringLiteral("PpRegionESQ"),
                    QStringLiteral("ESQUERDA"), contexto.RegiaoESQ);
    blocoAssinatura(band, QRectF(terco + 5.0, y, terco - 10.0, AlturaBloco), QStringLiteral("PpRegionCEN"),
                    QStringLiteral("CENTRO"), contexto.RegiaoCEN);
    blocoAssinatura(band, QRectF(2 * terco + 5.0, y, terco - 10.0, AlturaBloco), QStringLiteral("PpRegionDIR"),
                    QStringLiteral("DIREITA"), contexto.RegiaoDIR);
    return y + AlturaBloco + 1.0;
}

void montaTabela(StatementFrame& frame, const TabelaColunas& tabela, double alturaLinha, const QString& rotuloTotal,
                 double alturaTitulos)
{
    Report& report = frame.report();
    // Captions go in from topoTitulos before the header is closed with their height.
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), alturaTitulos);
    frame.fechaCabecalho(alturaTitulos);
    // Fields sit 0.5 below the top and are one less than the row, so a 4.5 row has fields 3.5
    // high.
    tabela.detalhe(report.detail(), 0.5, alturaLinha - 1.0);
    frame.fechaDetalhe(alturaLinha);
    // A statement whose totals are only per group gives no label.
    bool soma = false;
    for (const Coluna& c : tabela.colunas())
        soma = soma || (c.soma && !rotuloTotal.isEmpty());
    double alturaTotais = 0.0;
    if (soma) {
        tabela.totais(report.summary(), 0.0, 5.0, rotuloTotal);
        // Totals take 5, so fechaResumo puts the signature date at 11.
        alturaTotais = 5.0;
    }
    frame.fechaResumo(alturaTotais);
}

Group& grupoComTotais(StatementFrame& frame, const TabelaColunas& tabela, const QString& nome, const QString& campo,
                      const QString& rotulo, double altura)
{
    // The group breaks when campo changes, so the rows must already be sorted by it.
    Group& grupo = frame.report().addGroup(nome, FieldRef(campo));
    Band& footer = grupo.footer();
    tabela.totais(footer, 0.0, altura, rotulo, nome);
    // The footer is 1 taller than the totals row.
    footer.height = altura + 1.0;
    return grupo;
}

namespace {

// The layout over the main source with the data module's header and
// signatures, printed to the host's preview.
void imprimeRelatorio(app::TDM& dm, StatementHost& host, platform::report::DataSource& linhas,
                      const MontaLayout& layout, bool configuracaoPropria)
{
    // The sources and the report live on this stack frame, so the print below runs while all of
    // them exist.
    ClientDataSetSource cabecalho(dm.Cabecalho);
    ClientDataSetSource assinatura(dm.CdsAssinatura);
    Report Relatorio;
    Relatorio.setMainSource(&linhas);
    // The layout gets the sources' addresses, and the frame constructor registers them under the
    // frame's names.
    layout(Relatorio, FontesMoldura{&cabecalho, &assinatura});
    if (configuracaoPropria)
        app::printWithOwnSettings(Relatorio, host.showReport());
    else
        app::RBPrint(Relatorio, host.showReport());
}

app::TDM& modulo()
{
    // This throws instead of dereferencing an absent data module.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return *app::DM;
}

// Header, query, layout, print, close.
bool imprime(const ContextoImpressao& contexto, StatementHost& host, const Consulta& consulta,
             const MontaLayout& layout, const OpcoesImpressao& opcoes)
{
    app::TDM& dm = modulo();
    // The dataset is closed on both return paths below.
    platform::ClientDataSet CdsRelatorio(QStringLiteral("CdsRelatorio"));
    CdsRelatorio.setProvider(&dm.provider());
    // The header and the statement only read: one read-only transaction for
    // both (the header's joins it), ended before the preview opens.
    emLeitura(dm, [&] {
        // A CodEMP that is not a whole number gives 0 through QString::toInt.
        app::Retorna_Entidade(contexto.CodEMP.toInt());
        consulta.abre(CdsRelatorio);
    });
    // The empty test runs only when a message text is given. Without one, an empty result prints
    // the blank report. semDados, when set, replaces the row-count test.
    if (!opcoes.textoSemRegistros.isEmpty() &&
        (opcoes.semDados ? opcoes.semDados(CdsRelatorio) : CdsRelatorio.isEmpty())) {
        CdsRelatorio.close();
        semRegistros(host.prompter(), opcoes.textoSemRegistros);
        return false;
    }
    std::unique_ptr<platform::report::DataSource> DbpRelatorio;
    // The builder's source is owned here and outlives the print.
    if (opcoes.linhas)
        DbpRelatorio = opcoes.linhas(CdsRelatorio);
    else
        DbpRelatorio = std::make_unique<ClientDataSetSource>(CdsRelatorio);
    imprimeRelatorio(dm, host, *DbpRelatorio, layout, opcoes.configuracaoPropria);
    // The dataset closes only after the preview call returns.
    CdsRelatorio.close();
    return true;
}

} // namespace

void imprimeDados(const ContextoImpressao& contexto, StatementHost& host, const MontaDados& dados,
                  const MontaLayout& layout)
{
    app::TDM& dm = modulo();
    // The header and the builder's queries read in one read-only transaction
    // (a builder that opens its own read-only one joins it), ended before the
    // preview opens.
    const std::unique_ptr<platform::report::DataSource> linhas = emLeitura(dm, [&] {
        app::Retorna_Entidade(contexto.CodEMP.toInt());
        return dados(dm.provider());
    });
    // This path always uses the shared print settings and has no empty-result check.
    imprimeRelatorio(dm, host, *linhas, layout, false);
}

void imprimeConsulta(const ContextoImpressao& contexto, StatementHost& host, const Consulta& consulta,
                     const MontaLayout& layout)
{
    // The default options have no message text, so an empty query prints the blank report and the
    // return value is dropped.
    imprime(contexto, host, consulta, layout, OpcoesImpressao{});
}

bool imprimeConsulta(const ContextoImpressao& contexto, StatementHost& host, const Consulta& consulta,
                     const MontaLayout& layout, const QString& textoSemRegistros)
{
    OpcoesImpressao opcoes;
    opcoes.textoSemRegistros = textoSemRegistros;
    return imprime(contexto, host, consulta, layout, opcoes);
}

bool imprimeConsulta(const ContextoImpressao& contexto, StatementHost& host, const Consulta& consulta,
                     const MontaLayout& layout, const OpcoesImpressao& opcoes)
{
    return imprime(contexto, host, consulta, layout, opcoes);
}

void semRegistros(platform::Prompter& prompter, const QString& texto)
{
    platform::tell(prompter, platform::MessageType::Information, QStringLiteral("Sem Registros"), texto);
}

void copiaEscolhasDaMoldura(Report& carregado, Report& embutido)
{
    for (const char* nome : {"Periodo", "ppDataAssinatura"}) {
        auto* de = embutido.find<TextElement>(QString::fromLatin1(nome));
        auto* para = carregado.find<TextElement>(QString::fromLatin1(nome));
        // Only a literal text is overwritten. A loaded element bound to a field keeps its binding.
        if (de && para && para->source == TextSource::Literal)
            para->text = de->text;
    }
    for (const char* nome : {"PpRegionESQ", "PpRegionCEN", "PpRegionDIR", "PpDataRodape"}) {
        Element* de = embutido.findElement(QString::fromLatin1(nome));
        Element* para = carregado.findElement(QString::fromLatin1(nome));
        // Only visibility is copied, so the file's positions and fonts stay.
        if (de && para)
            para->visible = de->visible;
    }
}

} // namespace statements
