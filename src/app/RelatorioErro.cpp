/*
 * Builds the error-log report in code on an A4 page and prints it. RelatorioERRO sets the log as
 * the main source and registers the client and logo sources under the names Cliente and Logo,
 * which the page-header fields refer to. It then builds the page header, the nested groups and the
 * page footer in that order, all from the page's body width, so items placed from the right edge
 * follow the paper. ImprimirLogErros holds the connection, opens the client and logo datasets and
 * loads the log file into a local dataset. It prints only when that dataset has a row; otherwise
 * it tells the user there is nothing to print.
 */
#include "app/RelatorioErro.h"

#include "app/BaseDados.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Report.h"

#include <QFileInfo>

namespace app {

namespace {

using platform::report::FieldRef;
using platform::report::FontSpec;
using platform::report::HAlign;
using platform::report::LinePosition;
using platform::report::LineStyle;
using platform::report::SystemVariable;

// Source names used both by addSource in RelatorioERRO and by the FieldRefs of the page header. If
// the two differ, the header fields cannot find their data.
const QString Cliente = QStringLiteral("cliente");
const QString Logo = QStringLiteral("logo");

// Every text in the report is Arial; only the size and the weight vary.
FontSpec font(double size, bool bold = false)
{
    FontSpec spec;
    spec.family = QStringLiteral("Arial");
    spec.pointSize = size;
    spec.bold = bold;
    return spec;
}

// Rectangles are {left, top, width, height}. The page number block ends exactly at the body width:
// the label spans width-30 to width-16 and the number spans width-16 to width. A band height of 36
// holds the title at 22, the date row at 29 and the rule at 34.5.
void buildPageHeader(platform::report::Report& report, double width)
{
    auto& band = report.pageHeader();
    band.height = 36.0;

    auto& logo = band.addImage({0.0, 0.0, 24.0, 20.0}, FieldRef(Logo, QStringLiteral("LOGO")));
    logo.center = true;
    logo.keepAspect = true;

    band.addField({27.0, 0.0, 125.0, 5.5}, FieldRef(Cliente, QStringLiteral("CLNT1"))).font = font(11.0, true);
    band.addField({27.0, 6.0, 125.0, 4.5}, FieldRef(Cliente, QStringLiteral("ENDERE"))).font = font(9.0);
    band.addLabel({27.0, 11.0, 11.0, 4.5}, QStringLiteral("CNPJ:")).font = font(9.0, true);
    band.addField({38.0, 11.0, 60.0, 4.5}, FieldRef(Cliente, QStringLiteral("CGC"))).font = font(9.0);

    band.addLabel({width - 30.0, 0.0, 14.0, 4.5}, QStringLiteral("Página:")).font = font(9.0, true);
    band.addVariable({width - 16.0, 0.0, 16.0, 4.5}, SystemVariable::PageNumber).font = font(9.0);

    auto& title = band.addLabel({0.0, 22.0, width, 6.0}, QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
    title.font = font(12.0, true);
    title.align = HAlign::Center;

    band.addLabel({0.0, 29.0, 50.0, 4.5}, QStringLiteral("DATA/HORA DA GERAÇÃO:")).font = font(9.0, true);
    // DATA and HORA are named without a source name, unlike the client fields above. Each takes a
    // display format.
    band.addField({50.0, 29.0, 20.0, 4.5}, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy")).font = font(9.0);
    band.addField({71.0, 29.0, 18.0, 4.5}, QStringLiteral("HORA"), QStringLiteral("hh:nn:ss")).font = font(9.0);

    auto& line = band.addLine({0.0, 34.5, width, 1.0}, LinePosition::Top);
    line.weight = 0.4;
}

void buildGroups(platform::report::Report& report, double width)
{
    // The same item may be at fault in two files one after the other: a new
    // file starts a new item group, so that each heading names its own file.
    report.addGroup(QStringLiteral("Origem"), QStringLiteral("TIPOARQUIVO")).header().height = 0.0;

    auto& arquivo = report.addGroup(QStringLiteral("Arquivo"), QStringLiteral("ARQUIVO")).header();
    arquivo.height = 7.5;
    auto& shade = arquivo.addRect({0.0, 1.0, width, 6.0});
    shade.brush = QColor(217, 217, 217);
    shade.pen = QColor();
    // The item at fault (ARQUIVO) and, beside it, the file or check it was
    // found in (TIPOARQUIVO): a printed log tells which file each problem
    // belongs to.
    const double origem = width * 0.55;
    arquivo.addLabel({2.0, 1.7, 18.0, 4.5}, QStringLiteral("Arquivo: ")).font = font(9.0, true);
    arquivo.addField({20.0, 1.7, origem - 22.0, 4.5}, QStringLiteral("ARQUIVO")).font = font(9.0, true);
    arquivo.addLabel({origem, 1.7, 15.0, 4.5}, QStringLiteral("Origem: ")).font = font(9.0, true);
    arquivo.addField({origem + 15.0, 1.7, width - origem - 17.0, 4.5}, QStringLiteral("TIPOARQUIVO")).font =
        font(9.0, true);

    auto& registro = report.addGroup(QStringLiteral("Registro"), QStringLiteral("REGISTRO")).header();
    registro.height = 5.5;
    registro.addLabel({4.0, 1.0, 17.0, 4.0}, QStringLiteral("Registro:")).font = font(8.0, true);
    registro.addField({21.0, 1.0, 20.0, 4.0}, QStringLiteral("REGISTRO")).font = font(8.0);
    registro.addField({44.0, 1.0, 40.0, 4.0}, QStringLiteral("STATUS")).font = font(8.0, true);

    // Problem and solution are memo fields that run from textLeft to the body edge. Both sit in
    // the header of the DESCRICAO group, so they print once for each run of rows with the same
    // DESCRICAO.
    auto& descricao = report.addGroup(QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"));
    auto& problema = descricao.header();
    problema.height = 11.0;
    const double textLeft = 28.0;
    problema.addLabel({8.0, 0.5, 19.0, 4.0}, QStringLiteral("Problema:")).font = font(8.0, true);
    auto& textoProblema = problema.addFieldMemo({textLeft, 0.5, width - textLeft, 4.0}, QStringLiteral("DESCRICAO"));
    textoProblema.font = font(8.0);
    problema.addLabel({8.0, 5.5, 19.0, 4.0}, QStringLiteral("Solução:")).font = font(8.0, true);
    auto& textoSolucao = problema.addFieldMemo({textLeft, 5.5, width - textLeft, 4.0}, QStringLiteral("RESOLVER"));
    textoSolucao.font = font(8.0);
    auto& pontilhado = problema.addLine({8.0, 10.3, width - 8.0, 0.5}, LinePosition::Top);
    pontilhado.style = LineStyle::Dot;
    pontilhado.weight = 0.2;

    // The footer closes each problem group with a solid rule across the body, while the dotted
    // line above separates the problem text from what follows.
    auto& rodape = descricao.footer();
    rodape.height = 2.0;
    rodape.addLine({0.0, 1.0, width, 0.5}, LinePosition::Top).weight = 0.3;
}

void buildPageFooter(platform::report::Report& report, double width)
{
    auto& band = report.pageFooter();
    band.height = 7.0;
    band.addLine({0.0, 0.5, width, 0.5}, LinePosition::Top).weight = 0.3;

    band.addLabel({0.0, 1.5, 10.0, 4.0}, QStringLiteral("Data:")).font = font(8.0, true);
    band.addVariable({10.0, 1.5, 20.0, 4.0}, SystemVariable::PrintDate, QStringLiteral("dd/mm/yyyy")).font = font(8.0);

    // Takes the supplier name as it is when the report is built, centred between the date and the
    // time.
    auto& supplier = band.addLabel({35.0, 1.5, width - 70.0, 4.0}, supplierName());
    supplier.font = font(8.0, true);
    supplier.align = HAlign::Center;

    band.addLabel({width - 26.0, 1.5, 10.0, 4.0}, QStringLiteral("Hora:")).font = font(8.0, true);
    band.addVariable({width - 16.0, 1.5, 16.0, 4.0}, SystemVariable::PrintTime, QStringLiteral("hh:nn:ss")).font =
        font(8.0);
}

} // namespace

std::unique_ptr<platform::report::Report> RelatorioERRO(platform::report::DataSource& log,
                                                        platform::report::DataSource& cliente,
                                                        platform::report::DataSource& logo)
{
    auto report = std::make_unique<platform::report::Report>();
    report->documentTitle = QStringLiteral("Log de Erros");
    report->page = platform::report::PageSetup::a4();
    // The log is the main source the groups walk; the client and logo sources are read only at
    // their current row.
    report->setMainSource(&log);
    report->addSource(Cliente, &cliente);
    report->addSource(Logo, &logo);

    const double width = report->page.bodyWidthMm();
    buildPageHeader(*report, width);
    buildGroups(*report, width);
    buildPageFooter(*report, width);
    return report;
}

void ImprimirLogErros(platform::Prompter& prompter, const ShowReport& show)
{
    if (!DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    TDM& dm = *DM;
    // The print reads one database from its first statement to its last.
    const MainConnection::Hold sameDatabase(dm.Conexao);
    dm.CdsCliente.open();
    dm.CdsLogo.open();

    // A local dataset: it and the three source wrappers below live only until the print returns,
    // and the report does not own its sources.
    platform::ClientDataSet CdsLOG1(QStringLiteral("CdsLOG1"));
    const QString path = platform::lookupFile(platform::programDir(), QStringLiteral("LOG_ERROS.XML"));
    if (QFileInfo::exists(path)) {
        CdsLOG1.loadFromFile(path);
        // Filter off and cleared, so every loaded row counts for the empty test and for the print.
        // first() starts the walk at the top.
        CdsLOG1.setFiltered(false);
        CdsLOG1.setFilter(QString());
        CdsLOG1.first();
        if (!CdsLOG1.isEmpty()) {
            platform::report::ClientDataSetSource log(CdsLOG1);
            platform::report::ClientDataSetSource cliente(dm.CdsCliente);
            platform::report::ClientDataSetSource logo(dm.CdsLogo);
            const auto report = RelatorioERRO(log, cliente, logo);
            RBPrint(*report, show);
            // Returns here, so the message below appears only when the file is missing or holds no
            // row.
            return;
        }
    }
    platform::tell(prompter, platform::MessageType::Custom, QString(),
                   QStringLiteral("Não há registros para Imprimir!!!"));
}

} // namespace app
