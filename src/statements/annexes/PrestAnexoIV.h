#pragma once

#include "statements/StatementFrame.h"

// Annex IV of the monthly accountability: the transfers the entity granted in
// the month (payments of extra-budget sheets of the '3237' accounts).
namespace statements {

// The query: payments of the month and of the client row's year on
// extra-budget sheets whose account begins with '3237', with the entity
// condition, by date.
Consulta consultaAnexoIV(const ContextoImpressao& contexto, const Condicao& entidade);

// The layout on the frame: columns "Data", "Entidade Beneficiária", "Valor",
// "Finalidade", "Fundamento Legal"; "Total:" with the sum of VAPAG; first row white.
void layoutAnexoIV(platform::report::Report& report, const ContextoImpressao& contexto, const FontesMoldura& fontes);

// `TFrmPrest_Anexo_IV`'s print routine.
void Prest_Anexo_IV(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
