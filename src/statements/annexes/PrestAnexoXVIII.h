#pragma once

#include "statements/StatementFrame.h"

// Annex XVIII of the monthly accountability: the contracts signed and the
// amendments registered in the month.
namespace statements {

// Contracts signed in the month, then amendments registered in it (the same
// contract twice when both happened), with the entity condition; by entity,
// contract and date.
Consulta consultaAnexoXVIII(const ContextoImpressao& contexto, const Condicao& entidade);

// Grouped by entity and contract; per row the block of labelled lines.
void layoutAnexoXVIII(platform::report::Report& report, const ContextoImpressao& contexto,
                      const FontesMoldura& fontes);

// `TFrmPrest_Anexo_XVIII`'s print routine.
void Prest_Anexo_XVIII(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
