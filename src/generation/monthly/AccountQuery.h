#pragma once

#include "generation/framework/WriterQuery.h"

#include <array>
#include <string>
#include <string_view>

// A writer's query that reads bank accounts: its select list holds, for the
// accounts table under the alias H, the columns BANCO, AGENCIA, CONTACORRENTE
// and TipoConta of PreparaSQL_ContaCorrente between the query's own text
// before and after them. The municipality's ContaTce chooses which columns of
// the accounts table those are, so the query has two texts, each made once
// and fixed from then on; values are bound, never pasted.
namespace generation {

struct RunContext;

class AccountQuery
{
public:
    constexpr AccountQuery(std::string_view name, std::string_view head, std::string_view tail)
        : m_name(name), m_head(head), m_tail(tail)
    {
    }

    // The query for the run's ContaTce.
    WriterQuery of(const RunContext& run) const;

private:
    std::string_view m_name;
    std::string_view m_head;
    std::string_view m_tail;
    mutable std::array<std::string, 2> m_sql;
};

} // namespace generation
