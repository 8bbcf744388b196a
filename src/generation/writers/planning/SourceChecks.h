#pragma once

#include <QString>

namespace generation {

class IssueSink;

// The checks of a resource-source code of the planning files (three
// characters: the group, "1" or "2", and the two-digit especificação),
// logged on the line being built; `correcao` is the writer's correction path
// for a especificação the court does not know.
void checkPlanningSource(IssueSink& issues, const QString& fonte, const QString& correcao);

// "SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS" of the court's layout, between
// quotation marks, as the correction paths of the source checks name it.
QString sourceAnnexQuoted();

} // namespace generation
