#pragma once

#include "statements/StatementFrame.h"

namespace platform {
class Prompter;
}
namespace platform::report {
class Report;
}

// "OUTROS - Balancete Analítico": each budget sheet's expenditure committed
// or revenue collected from January to the hub's month, projected to the
// whole year from its monthly average: (sum of months 1 to m) / m × 12, the
// division done by the database.
namespace statements {

enum class TipoFicha
{
    Despesa,
    Receita
};

// "Escolha que tipo de Ficha deseja Emitir Abaixo." ("Escolha um Tipo",
// "&Despesa" / "&Receita", "&Receita" the default): "&Despesa" chooses the
// expenditure sheets, any other answer (closing the box too) the revenue ones.
TipoFicha perguntaTipoFicha(platform::Prompter& prompter);

// The projection's query: the month and the exercise year bound.
Consulta consultaMediaDespesa(const ContextoImpressao& contexto);
Consulta consultaMediaReceita(const ContextoImpressao& contexto);

void layoutMediaDespesa(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes);
void layoutMediaReceita(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes);

// `TFrmMediaFicha`.
void MediaFicha(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
