#pragma once

#include "generation/framework/FieldValue.h"
#include "generation/framework/IssueSink.h"
#include "generation/framework/RecordLayout.h"
#include "generation/monthly/BudgetKey.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

namespace platform {
class ClientDataSet;
class Field;
} // namespace platform

// What the writers of budget-execution records (commitments, settlements and
// their annulments) share besides the key itself: the key's fields in their
// layouts, the values of a record gathered with the key, the key checks
// reported on the record about to be written, and reading a query's columns.
namespace generation {

// Joins groups of layout fields into one list (a record type, the key, the
// identification of a settlement, the fields of the record's own).
template <std::size_t... Ns>
consteval std::array<LayoutField, (Ns + ...)> joinFields(const std::array<LayoutField, Ns>&... groups)
{
    std::array<LayoutField, (Ns + ...)> out{};
    std::size_t i = 0;
    ((
         [&] {
             for (const LayoutField& f : groups)
                 out[i++] = f;
         }()),
     ...);
    return out;
}

// A record layout of joined groups, checked as recordLayout checks it.
template <std::size_t N>
consteval RecordLayout<N> layoutOf(int width, std::string_view description, const std::array<LayoutField, N>& fields)
{
    LayoutField list[N];
    for (std::size_t i = 0; i < N; ++i)
        list[i] = fields[i];
    return recordLayout(width, description, list);
}

// The nine fields of the budget-classification key (25 digits).
inline constexpr std::array<LayoutField, 9> kBudgetKeyFields = {
    layout::digits("Código do Programa", 4),      layout::digits("Código do Órgão", 2),
    layout::digits("Código da Unidade", 2),       layout::digits("Código Função", 2),
    layout::digits("Código Sub Função", 3),       layout::digits("Natureza da Ação", 1),
    layout::digits("Número do Projeto/Atividade", 3), layout::digits("Elemento Despesa", 6),
    layout::digits("Sub Elemento", 2),
};

// The values of one record, gathered in the order of its layout.
class RecordValues
{
public:
    RecordValues& key(const BudgetKey& key);
    RecordValues& operator<<(const FieldValue& value)
    {
        m_values.push_back(value);
        return *this;
    }
    RecordValues& add(std::initializer_list<FieldValue> values);
    std::span<const FieldValue> span() const { return m_values; }
    operator std::span<const FieldValue>() const { return m_values; }

private:
    std::vector<FieldValue> m_values;
};

// Reports the findings of the key checks on the record about to be written.
void reportKeyIssues(IssueSink& issues, const std::vector<KeyIssue>& found);

// Runs the key checks of a writer against the court's reference tables and
// reports what they find.
void checkKey(IssueSink& issues, const BudgetKey& key, std::span<const KeyCheck> order);

// A column's text (empty for null), and the same trimmed.
QString textOf(const platform::Field& field);
// The current-year allocation of a row of columns PROGRAMA, FUNCAO, SUBFUNCAO,
// PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO and DESDOBRO.
CurrentYearAllocation currentAllocationOf(const platform::ClientDataSet& rows);
// The earlier-year allocation of a row of columns CFPRO_ANT, CATEC_ANT and
// CODUNI_QV.
EarlierYearAllocation earlierAllocationOf(const platform::ClientDataSet& rows);

// The text of a quoted value in the log's descriptions.
inline QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace generation
