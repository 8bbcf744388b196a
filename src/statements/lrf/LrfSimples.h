#pragma once

#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

namespace platform::report {
class Report;
}

// The two worksheets of "LRF - Simples": for one bimester, the figures the
// user types into the fiscal-responsibility returns.
namespace statements {

// The previous bimester of the revenue sheet: for the first, the first day of
// the year before alone; else the two months before the current one.
Periodo periodoBimestreAnterior(int bimestre, int ano);

// Revenue by level-6 rubric: the updated forecast and what was collected in
// the current and in the previous bimester, every column restricted to the
// entity when one is chosen.
Consulta consultaLrfReceita(const Periodo& periodo, const Condicao& entidade);
// Expense by function, subfunction and element: supplements, annulments of
// allocations, commitments, settlements, payments and cancellations of the
// bimester in one query, every element with any of them, in that order.
Consulta consultaLrfDespesa(const Periodo& periodo, const Condicao& entidade);

void layoutLrfReceita(platform::report::Report& report, const ContextoImpressao& contexto,
                      const FontesMoldura& fontes);
void layoutLrfDespesa(platform::report::Report& report, const ContextoImpressao& contexto,
                      const FontesMoldura& fontes);

// `Imprimir` of `TLrfSimplesReceita` and `TLrfSimplesDespesa`.
void LRF_Simples_Receita(const ContextoImpressao& contexto, StatementHost& host);
void LRF_Simples_Despesa(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
