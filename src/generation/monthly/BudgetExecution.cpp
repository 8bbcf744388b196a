/*
 * Gathers a budget record's values, runs key checks against the court tables, and reads allocation
 * columns from a query row.
 */
#include "generation/monthly/BudgetExecution.h"

#include "generation/Validadores.h"
#include "platform/data/ClientDataSet.h"

namespace generation {

RecordValues& RecordValues::key(const BudgetKey& key)
{
    // Appends the nine parts in the order BudgetKey::parts gives them, the same order as
    // kBudgetKeyFields, so the values line up with the layout.
    for (const BudgetKey::Part& part : key.parts())
        m_values.emplace_back(part.value);
    return *this;
}

RecordValues& RecordValues::add(std::initializer_list<FieldValue> values)
{
    m_values.insert(m_values.end(), values.begin(), values.end());
    return *this;
}

void reportKeyIssues(IssueSink& issues, const std::vector<KeyIssue>& found)
{
    for (const KeyIssue& issue : found)
        issues.error(issue.campo, issue.descricao, issue.resolver);
}

void checkKey(IssueSink& issues, const BudgetKey& key, std::span<const KeyCheck> order)
{
    // Valida_Campos_Arquivos acts as the reference lookup: it is given a code and a table type
    // such as "FC" or "D".
    reportKeyIssues(issues, checkBudgetKey(key, order, [](const QString& valor, const QString& tipo) {
                        return Valida_Campos_Arquivos(valor, tipo);
                    }));
}

QString textOf(const platform::Field& field)
{
    // A null column reads as an empty string.
    return field.isNull() ? QString() : field.asString();
}

namespace {

QString column(const platform::ClientDataSet& rows, const char* name)
{
    return textOf(rows.fieldByName(QString::fromLatin1(name)));
}

} // namespace

CurrentYearAllocation currentAllocationOf(const platform::ClientDataSet& rows)
{
    return {column(rows, "PROGRAMA"),  column(rows, "FUNCAO"),     column(rows, "SUBFUNCAO"),
            column(rows, "PROJATIV"),  column(rows, "CATEGORIA"),  column(rows, "GRUPO"),
            column(rows, "MODALIDADE"), column(rows, "ELEMENTO"), column(rows, "DESDOBRO")};
}

EarlierYearAllocation earlierAllocationOf(const platform::ClientDataSet& rows)
{
    const platform::Field& unit = rows.fieldByName(QStringLiteral("CODUNI_QV"));
    // A null CODUNI_QV becomes nullopt rather than empty text, which lets earlierYearKey fall back
    // on the unit it is given.
    return {column(rows, "CFPRO_ANT"), column(rows, "CATEC_ANT"),
            unit.isNull() ? std::nullopt : std::optional<QString>(unit.asString())};
}

} // namespace generation
