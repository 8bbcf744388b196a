#pragma once

#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

namespace platform::report {
class Report;
}

// Annex VI (the commitments paid in the month, by power, with the
// extra-budget payments on request) and annex VIII (the budget alterations).
namespace statements {

Consulta consultaMensalAnexoVI(const ContextoImpressao& contexto, bool extra);
Consulta consultaMensalAnexoVIII(const ContextoImpressao& contexto);

void layoutMensalAnexoVI(platform::report::Report& report, const ContextoImpressao& contexto,
                         const FontesMoldura& fontes, bool extra);
void layoutMensalAnexoVIII(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes);

// `TFrmMen_Anexo_VI`: the budget payments, then "Imprimir também os
// pagamentos extra?" and, on Yes, the extra-budget ones as a second report.
void Mensal_Anexo_VI(const ContextoImpressao& contexto, StatementHost& host);
// `TFrmMen_Anexo_VIII`.
void Mensal_Anexo_VIII(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
