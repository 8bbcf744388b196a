/*
 * Checks a planning source-of-resources code in two parts: its first character must be a group
 * found in the text "1,2", and its next two characters must pass Valida_Campos_Arquivos with kind
 * "F". Each failure is logged against the run's current file.
 */
#include "generation/planning/SourceChecks.h"

#include "generation/GeraDudod2016.h"
#include "generation/Validadores.h"
#include "generation/planning/PlanningSupport.h"

namespace generation {

void checkPlanningSource(GeraDudod2016& run, const QString& fonte, const QString& correcao)
{
    const RunState& s = run.state();
    // The group is looked for within the text "1,2": an empty code has no group.
    const QString grupo = fonte.left(1);
    // The emptiness test comes first because an empty text is contained in any text; e.g. "101"
    // gives group "1", accepted.
    if (grupo.isEmpty() || !QStringLiteral("1,2").contains(grupo))
        run.Log(s.Arq, QStringLiteral("Código do Grupo da Fonte Recursos"),
                QStringLiteral("O código do Grupo das Fontes de Recursos ") + planning::quoted(grupo) +
                    QStringLiteral(" não existe na tabela oficial do TCE"),
                QString(), s.Seq);
    // Example: "101" gives the specification "01"; only this failure carries the caller's
    // correction path.
    const QString especificacao = fonte.mid(1, 2);
    if (!Valida_Campos_Arquivos(run, especificacao, QStringLiteral("F")))
        run.Log(s.Arq, QStringLiteral("Código da Especificação da Fonte Recursos"),
                QStringLiteral("O código da Especificação da Fonte de Recursos  ") + planning::quoted(especificacao) +
                    QStringLiteral(" não existe na tabela oficial do TCE"),
                correcao, s.Seq);
}

QString sourceAnnexQuoted()
{
    return planning::quoted(QStringLiteral("SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS"));
}

} // namespace generation
