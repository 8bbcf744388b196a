#pragma once

#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/text/Currency.h"
#include "statements/ContextoImpressao.h"
#include "statements/StatementFrame.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class DataProvider;
class Prompter;
} // namespace platform
namespace platform::report {
class DataSource;
class MemoryTable;
class Report;
} // namespace platform::report

// The budget follow-up per allocation ("Acompanhamento Orçamentário"): for a
// reference date, each allocation's initial appropriation, its additions and
// reductions, the updated appropriation, what is reserved and committed, the
// balance still free, and what was settled and paid, by budget unit and
// project or activity.
namespace statements {

// What the dialog's controls hold when "&Imprimir" is pressed, read once.
struct EntradaAcompanhamento
{
    QDate data;        // `dataref`; null when no date was typed
    QString unidade;   // `Editlocal`, the mask's blanks taken off its ends
    OpcaoEntidade opcao = OpcaoEntidade::Consolidado; // `REntidade`
    QString empresa;   // `editempresa`
    QString grupo;     // `edgrupo`
    QString nomeGrupo; // `LBLGRUPO`
};

// The choices as the builder reads them.
struct PedidoAcompanhamento
{
    QDate data;
    // A unit's code (power, organ and unit digits, as typed); empty: every unit.
    QString unidade;
    // One entity; the members of a group; neither: every entity.
    std::optional<int> empresa;
    app::ListaEntidades membros;
};

// One allocation (`cdsFichas`): the list's columns and the eight sums, 0 where
// the allocation has none.
struct FichaAcompanhamento
{
    int FICHA = 0;
    QString NOME;
    platform::Currency DOTAC;
    QString CODLO;
    QString UNIDADE;
    QString NOMEACAO;
    QString PROJATIV;
    platform::Currency ALTERMAIS;
    platform::Currency ALTERMENOS;
    platform::Currency RESERVA;
    platform::Currency RESERVAEMP;
    platform::Currency EMPENHO;
    platform::Currency EMPENHORD;
    platform::Currency LIQUIDADO;
    platform::Currency PAGO;

    platform::Currency SALDODOT() const { return DOTAC + ALTERMAIS + ALTERMENOS; }
    // What is still reserved (reservations less what was committed against
    // them) plus the reserve commitments.
    platform::Currency TOTRESERVA() const { return RESERVA - RESERVAEMP + EMPENHORD; }
    platform::Currency SALDO() const { return SALDODOT() - TOTRESERVA() - EMPENHO; }
};

// The allocations in unit, programme and allocation order, each with its sums
// at the date: one query for the list, and one grouped query each for the
// alterations, the reservations and the commitments' situation, merged by
// allocation.
std::vector<FichaAcompanhamento> montaAcompanhamento(platform::DataProvider& provider,
                                                     const PedidoAcompanhamento& pedido);

// The rows as the report reads them: every field of FichaAcompanhamento, the
// computed ones included.
std::unique_ptr<platform::report::MemoryTable> fonteAcompanhamento(const std::vector<FichaAcompanhamento>& fichas);

// What a confirmed print prints.
struct ImpressaoAcompanhamento
{
    PedidoAcompanhamento pedido;
    std::vector<FichaAcompanhamento> fichas;
    // The entity whose header the report carries (0: the client's).
    int cabecalho = 0;
    // `PpLabel20`: the group's description when the members came from a group;
    // empty (and hidden) otherwise.
    QString rotuloGrupo;
    // `MEXER` of the client row.
    QString exercicio;
};

// How "&Imprimir" ended before printing.
enum class RecusaAcompanhamento
{
    Nenhuma,       // print
    Empresa,       // "Empresa deve ser informada!"
    Data,          // "Informe a data de Referência!!!": the focus goes to the date
    NadaAImprimir, // "Nada a imprimir!"
};

struct ResultadoAcompanhamento
{
    RecusaAcompanhamento recusa = RecusaAcompanhamento::Nenhuma;
    std::optional<ImpressaoAcompanhamento> impressao;
};

// Steps 2 to 8 of "&Imprimir" up to the print: the entity refusal, the group
// without members (every entity, after the information), the date refusal,
// the unit, the builder and "Nada a imprimir!". Every box goes through
// `prompter`, titled "Atenção".
ResultadoAcompanhamento executaAcompanhamento(platform::DataProvider& provider, const EntradaAcompanhamento& entrada,
                                              ServicosContexto& servicos, platform::Prompter& prompter);

// `relatorio`, Letter landscape: the header (exercise, title, group label,
// entity), each unit on a page of its own with the date, the unit and the
// column heads, a heading per project or activity kept together with its
// allocations, "TOTAL DA UNIDADE", and the signatures with their date in the
// page footer, which a first page carries only when it is also the last.
void layoutAcompanhamento(platform::report::Report& report, const ImpressaoAcompanhamento& impressao,
                          const ContextoImpressao& hub, const FontesMoldura& fontes,
                          platform::report::DataSource& fichas);

// The mask of the unit lookup's code edit: "999999;1;_" when the organ codes
// have two digits (`PARAMORC.TAMORGAO` below 3, or not set), "9999999;1;_"
// otherwise.
QString mascaraUnidade(platform::DataProvider& provider);

// The units of the lookup's first listing, in power, organ and unit order.
inline constexpr const char* ListagemUnidades = "SELECT * FROM TABUNIDADE ORDER BY PODER,ORGAO,CODUNI";

// The header of the print's entity, the report through `RBPrint` to `show`.
void imprimeAcompanhamento(const ImpressaoAcompanhamento& impressao, const ContextoImpressao& hub,
                           const app::ShowReport& show);

} // namespace statements
