#pragma once

#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

namespace platform::report {
class Report;
}

// The revenue statements of "Balancetes Mensais" over the revenue procedure:
// annex III (revenue budgeted against collected, by the rubric's levels) and
// the local revenues.
namespace statements {

// Annex III's rows: every budget revenue sheet with its levels and amounts,
// of the link and entity chosen, in rubric order.
Consulta consultaMensalAnexoIII(const ContextoImpressao& contexto);
// The local revenues: the rubrics of the municipality's own collection.
Consulta consultaRendasLocais(const ContextoImpressao& contexto);

void layoutMensalAnexoIII(platform::report::Report& report, const ContextoImpressao& contexto,
                          const FontesMoldura& fontes);
void layoutRendasLocais(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes);

// `TFrmMen_Anexo_III` and `TFrmMen_Anexo_rendas_Locais`.
void Mensal_Anexo_III(const ContextoImpressao& contexto, StatementHost& host);
void Mensal_Anexo_rendas_Locais(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
