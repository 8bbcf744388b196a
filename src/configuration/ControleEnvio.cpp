/*
 * Builds and prints the report of submissions to the TCE recorded in TCE_ENVIO. clienteEnvio reads
 * the client's state and entity from CADCLI, and abrirEnvios lists one entity's submissions.
 * relatorioControleEnvio assembles header, entity group and footer bands over three data sources,
 * and imprimirControleEnvio opens the data and hands the report to app::RBPrint. Fields of the
 * header band name their source through the Cliente and Logo constants.
 */
#include "configuration/ControleEnvio.h"

#include "app/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Report.h"

namespace configuration {

namespace {

using platform::report::FieldRef;
using platform::report::FontSpec;
using platform::report::HAlign;
using platform::report::LinePosition;
using platform::report::SystemVariable;

// These names are registered as source names in relatorioControleEnvio and used by the header's
// FieldRefs. Changing one without the other breaks the link.
const QString Cliente = QStringLiteral("cliente");
const QString Logo = QStringLiteral("logo");

FontSpec fonte(double size, bool bold = false)
{
    FontSpec spec;
    spec.family = QStringLiteral("Arial");
    spec.pointSize = size;
    spec.bold = bold;
    return spec;
}

// Positions are absolute within the band, and the right-hand items are placed from largura, the
// page body width. The 34-high band ends with the rule at 33.
void cabecalho(platform::report::Report& report, double largura)
{
    auto& band = report.pageHeader();
    band.height = 34.0;
    auto& logo = band.addImage({0.0, 0.0, 24.0, 20.0}, FieldRef(Logo, QStringLiteral("LOGO")));
    logo.center = true;
    logo.keepAspect = true;
    band.addField({27.0, 0.0, 125.0, 5.5}, FieldRef(Cliente, QStringLiteral("CLNT1"))).font = fonte(11.0, true);
    band.addField({27.0, 6.0, 125.0, 4.5}, FieldRef(Cliente, QStringLiteral("ENDERE"))).font = fonte(9.0);
    band.addLabel({27.0, 11.0, 11.0, 4.5}, QStringLiteral("CNPJ:")).font = fonte(9.0, true);
    band.addField({38.0, 11.0, 60.0, 4.5}, FieldRef(Cliente, QStringLiteral("CGC"))).font = fonte(9.0);
    band.addLabel({largura - 30.0, 0.0, 14.0, 4.5}, QStringLiteral("Página:")).font = fonte(9.0, true);
    band.addVariable({largura - 16.0, 0.0, 16.0, 4.5}, SystemVariable::PageNumber).font = fonte(9.0);

    auto& titulo = band.addLabel({0.0, 21.0, largura, 6.0}, QStringLiteral("CONTROLE DE ENVIO AO TCE"));
    titulo.font = fonte(12.0, true);
    titulo.align = HAlign::Center;
    band.addLabel({0.0, 28.0, 52.0, 4.5}, QStringLiteral("DATA/HORA DA IMPRESSÃO:")).font = fonte(9.0, true);
    band.addVariable({52.0, 28.0, 20.0, 4.5}, SystemVariable::PrintDate, QStringLiteral("dd/mm/yyyy")).font =
        fonte(9.0);
    band.addVariable({73.0, 28.0, 18.0, 4.5}, SystemVariable::PrintTime, QStringLiteral("hh:nn:ss")).font =
        fonte(9.0);
    band.addLine({0.0, 33.0, largura, 1.0}, LinePosition::Top).weight = 0.4;
}

void grupoEntidade(platform::report::Report& report, double largura)
{
    // The group breaks on EMPRESA, so the main source must be ordered by EMPRESA, as
    // imprimirControleEnvio's query is.
    auto& grupo = report.addGroup(QStringLiteral("Entidade"), QStringLiteral("EMPRESA"));
    auto& topo = grupo.header();
    topo.height = 13.0;
    auto& faixa = topo.addRect({0.0, 1.0, largura, 6.0});
    faixa.brush = QColor(217, 217, 217);
    faixa.pen = QColor();
    topo.addLabel({2.0, 1.7, 18.0, 4.5}, QStringLiteral("Entidade: ")).font = fonte(9.0, true);
    topo.addField({20.0, 1.7, 12.0, 4.5}, QStringLiteral("EMPRESA"), QStringLiteral("0000")).font = fonte(9.0, true);
    topo.addLabel({32.0, 1.7, 4.0, 4.5}, QStringLiteral("-")).font = fonte(9.0, true);
    topo.addField({36.0, 1.7, largura - 38.0, 4.5}, QStringLiteral("NOME")).font = fonte(9.0, true);
    topo.addLabel({10.0, 8.0, 30.0, 4.5}, QStringLiteral("Período")).font = fonte(9.0, true);
    topo.addLabel({45.0, 8.0, 30.0, 4.5}, QStringLiteral("Data de Envio")).font = fonte(9.0, true);

    // Each detail row prints month/year and the sending date under the column titles set in the
    // group header.
    auto& linha = report.detail();
    linha.height = 5.0;
    linha.addField({10.0, 0.5, 6.0, 4.0}, QStringLiteral("MES"), QStringLiteral("00")).font = fonte(9.0);
    linha.addLabel({16.0, 0.5, 4.0, 4.0}, QStringLiteral(" /")).font = fonte(9.0);
    linha.addField({20.0, 0.5, 12.0, 4.0}, QStringLiteral("ANO")).font = fonte(9.0);
    linha.addField({45.0, 0.5, 25.0, 4.0}, QStringLiteral("DTENVIO"), QStringLiteral("dd/mm/yyyy")).font = fonte(9.0);

    auto& fim = grupo.footer();
    fim.height = 3.0;
    fim.addLine({0.0, 1.0, largura, 0.5}, LinePosition::Top).weight = 0.3;
}

void rodape(platform::report::Report& report, double largura)
{
    auto& band = report.pageFooter();
    band.height = 7.0;
    band.addLine({0.0, 0.5, largura, 0.5}, LinePosition::Top).weight = 0.3;
    // The footer text comes from app::supplierName and is centred across the full body width.
    auto& fornecedor = band.addLabel({0.0, 1.5, largura, 4.0}, app::supplierName());
    fornecedor.font = fonte(8.0, true);
    fornecedor.align = HAlign::Center;
}

} // namespace

// Reads only the first row of CADCLI; an empty table gives no value. EST is trimmed and
// upper-cased, and MEXER is trimmed and converted with toInt.
std::optional<ClienteEnvio> clienteEnvio(platform::DataProvider& provider)
{
    platform::ClientDataSet ds(QStringLiteral("CdsCliente"));
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral("SELECT EST, MEXER FROM CADCLI"));
    ds.open();
    if (ds.isEmpty())
        return std::nullopt;
    return ClienteEnvio{ds.fieldByName(QStringLiteral("EST")).asString().trimmed().toUpper(),
                        ds.fieldByName(QStringLiteral("MEXER")).asString().trimmed().toInt()};
}

// Lists one state's submissions for one entity, ordered by year and month.
void abrirEnvios(platform::ClientDataSet& lista, platform::DataProvider& provider, const QString& uf, int empresa)
{
    lista.close();
    lista.setProvider(&provider);
    lista.setCommandText(QStringLiteral("SELECT UF, EMPRESA, ANO, MES, DTENVIO FROM TCE_ENVIO "
                                        "WHERE UF = :UF AND EMPRESA = :EMPRESA ORDER BY UF, EMPRESA, ANO, MES"));
    lista.paramByName(QStringLiteral("UF")).setAsString(uf);
    lista.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    lista.open();
}

std::unique_ptr<platform::report::Report> relatorioControleEnvio(platform::report::DataSource& envios,
                                                                 platform::report::DataSource& cliente,
                                                                 platform::report::DataSource& logo)
{
    // The sources are passed by address, so the caller keeps them alive for as long as the report
    // is used.
    auto report = std::make_unique<platform::report::Report>();
    report->documentTitle = QStringLiteral("CONTROLE DE ENVIO AO TCE");
    report->page = platform::report::PageSetup::a4();
    report->setMainSource(&envios);
    report->addSource(Cliente, &cliente);
    report->addSource(Logo, &logo);
    const double largura = report->page.bodyWidthMm();
    cabecalho(*report, largura);
    grupoEntidade(*report, largura);
    rodape(*report, largura);
    return report;
}

void imprimirControleEnvio(const QString& uf, const app::ShowReport& show)
{
    // Uses the global data module, which must be set before printing.
    app::TDM& dm = *app::DM;
    // The print reads one database from its first statement to its last.
    const app::MainConnection::Hold sameDatabase(dm.Conexao);
    // Closing and reopening refreshes the client row inside the hold.
    dm.CdsCliente.close();
    dm.CdsCliente.open();
    dm.CdsLogo.open();
    platform::ClientDataSet envios(QStringLiteral("CdsRelatorio"));
    envios.setProvider(&dm.provider());
    // Every entity of the state is printed; a submission without an entity row still prints, with
    // an empty name.
    envios.setCommandText(QStringLiteral(
        "SELECT T.EMPRESA, E.NOME, T.ANO, T.MES, T.DTENVIO FROM TCE_ENVIO T "
        "LEFT JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA WHERE T.UF = :UF ORDER BY T.EMPRESA, E.NOME, T.ANO, T.MES"));
    envios.paramByName(QStringLiteral("UF")).setAsString(uf);
    envios.open();
    // These wrappers and the envios dataset are locals that live until RBPrint returns.
    platform::report::ClientDataSetSource fonteEnvios(envios);
    platform::report::ClientDataSetSource fonteCliente(dm.CdsCliente);
    platform::report::ClientDataSetSource fonteLogo(dm.CdsLogo);
    const auto report = relatorioControleEnvio(fonteEnvios, fonteCliente, fonteLogo);
    app::RBPrint(*report, show);
}

} // namespace configuration
