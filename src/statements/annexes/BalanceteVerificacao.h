#pragma once

#include "platform/text/Currency.h"
#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

#include <QHash>
#include <QString>
#include <vector>

namespace platform::report {
class MemoryTable;
class Report;
} // namespace platform::report

// Annexes II and III of the monthly accountability: the trial balances of the
// court's chart of accounts for the reference month, of the financial system
// (accounts flagged 'F') and of the budget system (group 'O'), computed from
// the journal kept for the court.
namespace statements {

enum class SistemaContas
{
    Financeiro,   // annex II
    Orcamentario, // annex III
};

enum class TipoBalancete
{
    Analitico, // one row per posted account
    Sintetico, // one row per level-5 account
};

// One account the statement lists, before its amounts: the class digit, the
// account code (the posted account, or the level-5 account), "code - title",
// its nature and type.
struct ContaBalancete
{
    QString ordem;
    QString codigo;
    QString nome;
    QString dc;
    QString tipo;
};

// What the journal holds for one account (or one level-5 account) up to the
// end of the month: the previous side (lines before the month's first day and
// the month's opening, closing and transfer lines, types 0 to 2) and the
// month's movement (its other lines).
struct SomasConta
{
    platform::Currency anteriorDebito;
    platform::Currency anteriorCredito;
    platform::Currency mesDebito;
    platform::Currency mesCredito;
};

// One printed row.
struct LinhaBalancete
{
    QString ordem;
    QString balco; // the printed code: the whole account, or the level-5 prefix
    QString nomeConta;
    QString dc;
    QString tipo;
    platform::Currency devAnt, creAnt, devMov, creMov, devSal, creSal, debitoMes, creditoMes;
};

// The level-5 account's prefix: its code cut after the last character other
// than "0" within its first nine ("111110000" gives "11111").
QString prefixoSintetico(const QString& codigo);

// The rows of the statement from the listed accounts and the journal's sums
// (by posted account in the analytic kind, by level-5 account in the
// synthetic one): the balances on the account's nature side, the movements,
// and rows whose balances and movements are all zero left out unless their
// code is a single character.
std::vector<LinhaBalancete> calculaBalancete(TipoBalancete tipo, const std::vector<ContaBalancete>& contas,
                                             const QHash<QString, SomasConta>& somas);

// The queries, with every value bound: the accounts listed for the kind and
// system, and the sums by account (or level-5 account).
Consulta consultaContasBalancete(SistemaContas sistema, TipoBalancete tipo, const ContextoImpressao& contexto,
                                 const Condicao& entidade);
Consulta consultaSomasBalancete(SistemaContas sistema, TipoBalancete tipo, const ContextoImpressao& contexto,
                                const Condicao& entidade);

// The rows as the report's main source.
void preencheTabela(platform::report::MemoryTable& tabela, const std::vector<LinhaBalancete>& linhas);
QStringList colunasBalancete();

// The report on the statement frame: A4 landscape, the kind over the system,
// the four two-level headings, "Totais" of the eight amounts; the first row
// white in annex II, money green in annex III.
void layoutBalancete(platform::report::Report& report, SistemaContas sistema, TipoBalancete tipo,
                     const ContextoImpressao& contexto, const FontesMoldura& fontes);

// The statements of the hub: the kind asked first ("&Analitica" or
// "&Sintética"), then the rows from the journal, printed through the print
// service.
void Prest_Anexo_II(const ContextoImpressao& contexto, StatementHost& host);
void Prest_Anexo_III(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
