/*
 * Checks a resource-source code: its first character against the groups "1" and "2", and its next
 * two against the court's table "F", logging each failure as a separate error.
 */
#include "generation/writers/planning/SourceChecks.h"

#include "generation/Validadores.h"
#include "generation/framework/IssueSink.h"
#include "generation/writers/planning/PlanningSupport.h"

namespace generation {

void checkPlanningSource(IssueSink& issues, const QString& fonte, const QString& correcao)
{
    // The group is looked for within the text "1,2": an empty code has no group.
    const QString grupo = fonte.left(1);
    // For "205" the group is "2" and the especificação below is "05".
    if (grupo.isEmpty() || !QStringLiteral("1,2").contains(grupo))
        issues.error(QStringLiteral("Código do Grupo da Fonte Recursos"),
                     QStringLiteral("O código do Grupo das Fontes de Recursos ") + planning::quoted(grupo) +
                         QStringLiteral(" não existe na tabela oficial do TCE"),
                     QString());
    // A code shorter than three characters gives a shorter or empty especificação, which is
    // checked as it is.
    const QString especificacao = fonte.mid(1, 2);
    if (!Valida_Campos_Arquivos(especificacao, QStringLiteral("F")))
        issues.error(QStringLiteral("Código da Especificação da Fonte Recursos"),
                     QStringLiteral("O código da Especificação da Fonte de Recursos  ") +
                         planning::quoted(especificacao) + QStringLiteral(" não existe na tabela oficial do TCE"),
                     correcao);
}

// Used by the writers to build their correction text.
QString sourceAnnexQuoted()
{
    return planning::quoted(QStringLiteral("SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS"));
}

} // namespace generation
