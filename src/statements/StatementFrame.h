#pragma once

#include "platform/report/PageSetup.h"
#include "platform/report/Report.h"
#include "statements/Condicoes.h"
#include "statements/StatementRegistry.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform
namespace platform::report {
class DataSource;
}

// The frame every printed statement shares: the page header (title lines, the
// period, the entity's name, the group line, the column captions), the footer
// (print date and "Página n de m"), the row shading and the summary with the
// totals, the signature date and the three signature blocks.
namespace statements {

// Row shading: money green and white (the colours' BGR integers 12639424 and
// 16777215).
QColor verdeDinheiro();
QColor branco();

// The header and signature data: in the program the data module's `Cabecalho`
// (filled by `Retorna_Entidade`) and `CdsAssinatura` (filtered to the entity
// by the hub's signature check); in tests tables built in code.
struct FontesMoldura
{
    platform::report::DataSource* cabecalho = nullptr;  // NOME_ENTIDADE...
    platform::report::DataSource* assinatura = nullptr; // NOME_ESQUERDA...
};

struct OpcoesMoldura
{
    // `PpTitulo1`, then further title lines (`PpTitulo2`, `PpTitulo3`).
    QString titulo;
    QStringList outrosTitulos;
    // The text of `Periodo` (periodoMes or periodoBimestre).
    QString periodo;
    // The accountability annexes' group line `TipoRelatorio`.
    bool tipoRelatorio = true;
    platform::report::PageSetup pagina = platform::report::PageSetup::a4(platform::report::Orientation::Landscape);
    // Shading of the first detail row: white (the next money green), or money
    // green; no shading at all when `sombreamento` is false.
    bool sombreamento = true;
    bool primeiraLinhaBranca = true;
};

// Builds the frame's bands on the report. The statement then puts its column
// captions in the page header from `topoTitulos()`, its fields in the detail
// band and its totals at the top of the summary, and closes each part with the
// height it used.
class StatementFrame
{
public:
    StatementFrame(platform::report::Report& report, const ContextoImpressao& contexto, const OpcoesMoldura& opcoes,
                   const FontesMoldura& fontes);

    platform::report::Report& report() { return m_report; }
    // The body's width between the margins.
    double largura() const;

    // Page header: captions from this y.
    double topoTitulos() const { return m_topoTitulos; }
    void fechaCabecalho(double alturaTitulos);
    // Detail band height (the shading covers it and stretches with it).
    void fechaDetalhe(double altura);
    // Summary: the statement's totals take [0, alturaTotais); the signature
    // date and blocks follow.
    void fechaResumo(double alturaTotais);

private:
    void cabecalho(const ContextoImpressao& contexto, const OpcoesMoldura& opcoes);
    void rodape(const ContextoImpressao& contexto);
    void sombreamento(const OpcoesMoldura& opcoes);

    platform::report::Report& m_report;
    const ContextoImpressao& m_contexto;
    double m_topoTitulos = 0.0;
};

// A statement whose layout comes from a file keeps the file's texts and
// places, but what the hub's choices decide is the built-in layout's: the
// period line, the signature date, which signature blocks and whether the
// print date show. Copied by element name onto `carregado`.
void copiaEscolhasDaMoldura(platform::report::Report& carregado, platform::report::Report& embutido);

// The names under which the frame gives a report the header and signature
// sources of FontesMoldura.
const QString& fonteCabecalho();
const QString& fonteAssinatura();

// The signature date line and, 20 mm below it, the three signature blocks
// (name, office and CPF of the signature source, each shown as the context
// says), from `y` down on `band`; gives the height they reach. The report
// must carry the signature source under fonteAssinatura().
double blocosAssinatura(platform::report::Band& band, double y, double largura, const ContextoImpressao& contexto);

class TabelaColunas;

// The common shape: a frame with one column table (captions, a detail row of
// `alturaLinha`, and a totals row labelled `rotuloTotal` when a column is summed;
// none with an empty label, for a statement whose totals are per group).
void montaTabela(StatementFrame& frame, const TabelaColunas& tabela, double alturaLinha = 4.5,
                 const QString& rotuloTotal = QStringLiteral("Total:"), double alturaTitulos = 8.0);

// A group of the main source's rows (which the query sorts by `campo`) whose
// footer holds the group's totals of the table's summed columns, labelled
// `rotulo` ("Valor Total:"). Call after montaTabela.
platform::report::Group& grupoComTotais(StatementFrame& frame, const TabelaColunas& tabela, const QString& nome,
                                        const QString& campo, const QString& rotulo, double altura = 5.0);

// A statement's layout on its report, given the frame's data.
using MontaLayout = std::function<void(platform::report::Report& report, const FontesMoldura& fontes)>;

// A run of a statement over one query: the header through `Retorna_Entidade`
// with `CodEMP`, the query opened into `CdsRelatorio` on the data module's
// connection, the layout, `RBPrint` to the host's preview, `CdsRelatorio`
// closed. No rows: the blank report (header, totals, signatures).
void imprimeConsulta(const ContextoImpressao& contexto, StatementHost& host, const Consulta& consulta,
                     const MontaLayout& layout);
// The same for the statements that print nothing without rows: when the query
// brings none, the box "Sem Registros" with `textoSemRegistros` instead of the
// report. False when nothing was printed.
bool imprimeConsulta(const ContextoImpressao& contexto, StatementHost& host, const Consulta& consulta,
                     const MontaLayout& layout, const QString& textoSemRegistros);

// How a run treats its query's rows, for the statements that differ from the
// common run.
struct OpcoesImpressao
{
    // The box "Sem Registros" with this text instead of the report when there
    // is nothing to show; empty prints the blank report.
    QString textoSemRegistros;
    // What counts as nothing to show (by default no row): a statement of sums,
    // whose query always brings one row, tests its sums.
    std::function<bool(platform::ClientDataSet& linhas)> semDados;
    // The statement's data builder: the rows the layout prints, made from the
    // query's; by default the query's rows themselves.
    std::function<std::unique_ptr<platform::report::DataSource>(platform::ClientDataSet& linhas)> linhas;
    // The report's own print settings (preview at the page's width, plain PDF)
    // instead of the shared ones.
    bool configuracaoPropria = false;
};
// False when nothing was printed.
bool imprimeConsulta(const ContextoImpressao& contexto, StatementHost& host, const Consulta& consulta,
                     const MontaLayout& layout, const OpcoesImpressao& opcoes);

// A run of a statement whose rows its data builder makes: the header through
// `Retorna_Entidade` with `CodEMP`, the builder on the data module's provider
// (it gives the main source; a second source it keeps alive itself until the
// print is done), the layout, `RBPrint` to the host's preview. The header and
// the builder run in one read-only transaction: a builder only reads.
using MontaDados = std::function<std::unique_ptr<platform::report::DataSource>(platform::DataProvider& provider)>;
void imprimeDados(const ContextoImpressao& contexto, StatementHost& host, const MontaDados& dados,
                  const MontaLayout& layout);

// The information box "Sem Registros" of the statements that print nothing
// without rows.
void semRegistros(platform::Prompter& prompter, const QString& texto);

} // namespace statements
