#pragma once

#include "statements/Condicoes.h"
#include "statements/ContextoImpressao.h"

#include <QStringList>

namespace platform::report {
class Report;
}

// What the monthly balance statements share: the month of the hub's `Tag` in
// the exercise, the resource-link filter with the entity condition, and the
// detail line left out when all its amounts are zero.
namespace statements {

// The first and last day of the statement's month (31 December for December).
Periodo periodoMensal(const ContextoImpressao& contexto);

// The hub's resource-link filter on `aliasVinculo`, then, for one entity,
// `colunaEmpresa` compared with it (the consolidated and group choices cover
// every entity); every value bound.
Condicao filtroMensal(const ContextoImpressao& contexto, const QString& aliasVinculo, const QString& colunaEmpresa);

// The detail line prints only when one of the fields is not zero; it still
// counts in every total. The frame's row shading keeps turning only on the
// lines that print.
void ocultaLinhaZerada(platform::report::Report& report, const QStringList& campos);

} // namespace statements

namespace statements {

// The amounts of these text elements print nothing when they are zero.
void brancoQuandoZero(platform::report::Report& report, const QStringList& elementos);

} // namespace statements
