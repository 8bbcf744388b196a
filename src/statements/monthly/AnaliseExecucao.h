#pragma once

#include "platform/text/Currency.h"
#include "statements/StatementFrame.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class DataProvider;
}
namespace platform::report {
class DataSource;
class MemoryTable;
class Report;
} // namespace platform::report

// "ORÇAMENTO - Análise da Execução para o Exercício Seguinte": the journal's
// trial balance as it would stand if the closing entries were posted at the
// end of the month (every month the patrimonial and economic results, in
// December also the budget, patrimonial and financial closing), computed in
// memory from the journal's sums per account and the simulated entries;
// nothing is written anywhere.
namespace statements {

// `Arredonda`: the amount rounded half away from zero to `casas` decimals
// (0 to 4).
platform::Currency Arredonda(int casas, platform::Currency valor);

// A simulated entry: a lot's header (a title and no account, so it never
// enters a sum) or an entry line on one side. Kept apart from the journal's
// own rows, numbered by a counter of their own.
struct LancamentoSimulado
{
    int IMP = 0; // the lot
    int IE = 0;  // 35 for the month's entries, 36 for December's
    int SEQ = 0; // the counter, from 1
    QDate DATAE; // the end of the period
    QString TITCO;
    QString BALCO;
    std::optional<platform::Currency> DEBIT;
    std::optional<platform::Currency> CREDI;
    QString HISTO;
    QString DISCRI;
    QString TIPO;

    bool cabecalho() const { return BALCO.isEmpty(); }
};

// The journal's lines of one account, up to the end of the period, split at
// the first day of the month: before it the previous balance, from it the
// movement (in January the lines of 1 January, the opening entries, are
// previous balance). `linhas` counts the account's lines.
struct SomaConta
{
    QString BALCO;
    platform::Currency debitoAnterior;
    platform::Currency creditoAnterior;
    platform::Currency debitoMovimento;
    platform::Currency creditoMovimento;
    int linhas = 0;

    platform::Currency debito() const { return debitoAnterior + debitoMovimento; }
    platform::Currency credito() const { return creditoAnterior + creditoMovimento; }
};

// What the month's simulation reads of the journal: the opening balances of
// 351101 (debits less credits) and 361101 (credits less debits) posted on 1
// January, and the economic result 491101 (debits less credits) up to the end.
struct SaldosResultado
{
    platform::Currency O351;
    platform::Currency O361;
    platform::Currency R491;
};

// The year's commitments and payments on budget sheets of one split of the
// unpaid commitments (1: categories other than "3.1"; 2: "3.1" but not
// "3.1.90.13"; 3: "3.1.90.13"), per budget type and the link's entity.
struct ParteEmpenhos
{
    int parte = 0;
    QString tipoorc;
    QVariant empresa;
    platform::Currency empenhado;
    platform::Currency pago;
};

// The simulated closing entries of a run ending on `fim`.
class SimulacaoEncerramento
{
public:
    explicit SimulacaoEncerramento(const QDate& fim) : m_fim(fim) {}

    // `CALCULO`: lot 700 "SISTEMA PATRIMONIAL" (the year's result against the
    // accumulated balances, each of its conditions tested on its own) and lot
    // 701 "SISTEMA ECONOMICO".
    void CALCULO(const SaldosResultado& saldos);
    // `REVERSO`: December's lots from 800, from the journal's sums per account
    // (the closing types left out) and the splits of the unpaid commitments.
    void REVERSO(const std::vector<SomaConta>& razao, const std::vector<ParteEmpenhos>& partes);

    const std::vector<LancamentoSimulado>& lancamentos() const { return m_lancamentos; }

private:
    enum class Lado
    {
        Debito,
        Credito
    };
    void cabecalho(int ie, const QString& titulo);
    // `Salva_condia`: one entry line of the current lot.
    LancamentoSimulado& Salva_condia(const QString& conta, int historico, Lado lado, int ie, platform::Currency valor);
    LancamentoSimulado& linha(const QString& conta, Lado lado, int ie, platform::Currency valor);

    QDate m_fim;
    int m_imp = 0;
    int m_seq = 1;
    std::vector<LancamentoSimulado> m_lancamentos;
};

// The account filter of a trial-balance row: an account whose characters 5
// and 6 are not "00" is matched whole; a heading is cut to six characters
// without its trailing zeros: one character c matches "c00000" exactly, two to
// five match as a prefix, six whole. `impresso` is the cut code the row shows.
struct CorteConta
{
    QString impresso;
    bool prefixo = false;
    QString conta; // the exact account or the prefix
};
CorteConta corteConta(const QString& balco);

// An account of the trial balance's row set, with its title and nature.
struct ContaAnalise
{
    QString BALCO;
    QString NOME_CONTA;
    QString D_C;
};

// One printed row of the trial balance (`CdsAnalitico`).
struct LinhaAnalise
{
    QString ORDEM; // the account system: the code's first character
    QString BALCO; // the cut code
    QString NOME_CONTA;
    QString D_C;
    platform::Currency DEVANT;
    platform::Currency CREANT;
    platform::Currency DEVMOV;
    platform::Currency CREMOV;
    platform::Currency DEVSAL;
    platform::Currency CRESAL;
};

// The rows: the accounts ordered by system, nature and code, each with the
// sums of the journal's lines and of the simulated lines its filter matches;
// an all-zero row is left out unless it is a system's heading (one character).
std::vector<LinhaAnalise> balanceteAnalitico(std::vector<ContaAnalise> contas, const std::vector<SomaConta>& razao,
                                             const std::vector<LancamentoSimulado>& simulados);

struct AnaliseExecucao
{
    std::vector<LancamentoSimulado> simulados;
    std::vector<LinhaAnalise> linhas;
    // The rows as the report's source (amounts as currency values).
    std::unique_ptr<platform::report::MemoryTable> fonte() const;
};

// The whole build on the database for the hub's month and entity: the
// journal's sums, the simulation (December adds `REVERSO`) and the rows. Only
// reads; a failure throws and nothing prints.
AnaliseExecucao montaAnaliseExecucao(platform::DataProvider& provider, const ContextoImpressao& contexto);

// The report (Letter portrait): one group per account system closed by
// "TOTAL DO SISTEMA", the sum of its two-character rows.
void layoutAnaliseExecucao(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes);

// `TFrmAnexo_I`: the build inside one read-only transaction, then the print.
void Orcamento_Anexo_I(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
