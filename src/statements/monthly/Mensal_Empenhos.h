#pragma once

#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

namespace platform::report {
class Report;
}

// The commitment lists of "Balancetes Mensais": the commitments issued in the
// month (annex V) and those still to be paid at its end, by the month of
// their commitment (annex VII).
namespace statements {

Consulta consultaMensalAnexoV(const ContextoImpressao& contexto);
Consulta consultaMensalAnexoVII(const ContextoImpressao& contexto);

// The month's name in capitals ("MARÇO"), 1 to 12.
QString nomeMesMaiusculo(int mes);

void layoutMensalAnexoV(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes);
void layoutMensalAnexoVII(platform::report::Report& report, const ContextoImpressao& contexto,
                          const FontesMoldura& fontes);

// `TFrmMen_Anexo_V` and `TFrmMen_Anexo_VII`.
void Mensal_Anexo_V(const ContextoImpressao& contexto, StatementHost& host);
void Mensal_Anexo_VII(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
