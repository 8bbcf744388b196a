#pragma once

#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

namespace platform::report {
class Report;
}

// Annex IV of "Balancetes Mensais": every budget sheet's authorised expense
// (allocation with its alterations, special credits) against what was
// committed in the month and up to its end, by power, organ, local and
// programme line.
namespace statements {

// One query for the whole list: the sheets with their names, and per sheet
// the commitments before the month and up to its end and the alterations up to
// its end as grouped derived tables joined to it. Columns ORCAMENTARIO
// (allocation + alterations), CRED_ESP (special credits), TOTAL, MES,
// REALIZADA and DIFERENCA are computed here, exactly.
Consulta consultaMensalAnexoIV(const ContextoImpressao& contexto);

// The programme line's name: the action's when the sheet names one (a code
// other than "0000"), else the project's or activity's.
QString nomeLinhaProgramatica(const QString& codigoAcao, const QString& nomeAcao, const QString& nomeProjAtiv);

void layoutMensalAnexoIV(platform::report::Report& report, const ContextoImpressao& contexto,
                         const FontesMoldura& fontes);

// `TFrmMen_Anexo_IV`.
void Mensal_Anexo_IV(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
