#pragma once

#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "statements/BalancoFinanceiro.h"
#include "statements/ContextoImpressao.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform {
class DataProvider;
class Prompter;
} // namespace platform
namespace platform::report {
class DataSource;
class Report;
} // namespace platform::report

// The interactive financial balance sheet ("Financeiro"): receipts (budget
// revenue by level, the year's budget expense still to pay, annulments of
// earlier commitments, extra-budget receipts by chart heading, the opening
// cash) beside payments (budget expense by function, payments of earlier
// months' commitments, extra-budget payments by chart heading, the closing
// cash), for the month, entity, link and reserve choice of its dialog.
namespace statements {

// What the dialog's controls hold when "OK" is pressed, read once.
struct EntradaFinanceiro
{
    int mesIndex = -1;          // `cbMesRef`: 0 to 11; -1 when none is chosen
    bool reservaEntra = true;   // `che` "Entra no Balancete"
    OpcaoEntidade opcao = OpcaoEntidade::Consolidado; // `REntidade`
    QString empresa;            // `editempresa`
    QString nomeEmpresa;        // `LABELEMPRESA`
    QString grupo;              // `edgrupo`
    QString nomeGrupo;          // `LBLGRUPO`
    QString vinGrupo;           // `editvincpre`
    QString vinCodigo;          // `editvinccod`
    QString exercicio;          // `DM.ExercicioAtual`
};

// The choices as the builders read them: the period, the reserve exclusion,
// the entity (one, a group's members or every one) and the link.
struct PedidoFinanceiro
{
    int mes = 1;
    int ano = 2016;
    bool reservaEntra = true;
    // One entity (empty: none); the members of a group (empty: every entity).
    std::optional<int> empresa;
    app::ListaEntidades membros;
    QString vinGrupo;
    QString vinCodigo;
};

// The two gauges: `EV` for the whole run, `Ev2` for the current builder.
struct ProgressoFinanceiro
{
    std::function<void(int)> geral;
    std::function<void(int posicao, int maximo)> etapa;
};

struct BalanceteFinanceiro
{
    TabelaBalanco receita; // `CdsImp`
    TabelaBalanco despesa; // `CdsImpDes`
};

// The builders, in the order of the run, on the request's choices.
BalanceteFinanceiro montaFinanceiro(platform::DataProvider& provider, const PedidoFinanceiro& pedido,
                                    const ProgressoFinanceiro& progresso = {});

// What a confirmed run prints.
struct ImpressaoFinanceiro
{
    PedidoFinanceiro pedido;
    BalanceteFinanceiro balancete;
    // The entity whose header the report carries (0: the client's).
    int cabecalho = 0;
    // `tit`: the entity's or group's name, or "CONSOLIDADO"; `Tit2`: the title line.
    QString tit;
    QString Tit2;
    // `tit` is left out for an entity whose header already carries its own
    // name (`MNOME` "T").
    bool titVisivel = true;
};

// Steps 2 to 7 of "OK": the revenue-headings warning, the month, entity and
// group refusals (std::nullopt, nothing printed), the group without members
// (consolidated after the information), then the builders. Every box goes
// through `prompter`, titled "Atenção".
std::optional<ImpressaoFinanceiro> executaFinanceiro(platform::DataProvider& provider, const EntradaFinanceiro& entrada,
                                                     ServicosContexto& servicos, platform::Prompter& prompter,
                                                     const ProgressoFinanceiro& progresso = {});

// The report's sources besides the two sides: the header (NOME_ENTIDADE,
// ENDERECO_ENTIDADE, CNPJ_ENTIDADE), the signatures and the client's logo (LOGO).
struct FontesFinanceiro
{
    platform::report::DataSource* cabecalho = nullptr;
    platform::report::DataSource* assinatura = nullptr;
    platform::report::DataSource* logo = nullptr;
};

// `relatorio`, Letter portrait: the header with the logo, the entity, the
// exercise, `tit`, `Tit2` and both sides' column heads and "Pag. n de m";
// receipts and payments side by side, grouped, with their totals; the
// signatures and their date line in the page footer (as the hub's context says).
void layoutFinanceiro(platform::report::Report& report, const ImpressaoFinanceiro& impressao,
                      const ContextoImpressao& hub, const FontesFinanceiro& fontes,
                      platform::report::DataSource& receita, platform::report::DataSource& despesa);

// Step 8: the header of the run's entity, the report through `RBPrint` to `show`.
void imprimeFinanceiro(const ImpressaoFinanceiro& impressao, const ContextoImpressao& hub, const app::ShowReport& show);

// The budget revenue sheets whose two-digit heading ("1100.00.00.00") the
// revenue table lacks, in code order.
QStringList titulosReceitaAusentes(platform::DataProvider& provider);

} // namespace statements
