#pragma once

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
};

// Steps 2 to 7 of "OK": the revenue-headings warning, the month, entity and
// group refusals (std::nullopt, nothing printed), the group without members
// (consolidated after the information), then the builders. Every box goes
// through `prompter`, titled "Atenção".
std::optional<ImpressaoFinanceiro> executaFinanceiro(platform::DataProvider& provider, const EntradaFinanceiro& entrada,
                                                     ServicosContexto& servicos, platform::Prompter& prompter,
                                                     const ProgressoFinanceiro& progresso = {});

// The budget revenue sheets whose two-digit heading ("1100.00.00.00") the
// revenue table lacks, in code order.
QStringList titulosReceitaAusentes(platform::DataProvider& provider);

} // namespace statements
