/*
 * Builds and caches the two SQL texts of an account query, one for each ContaTce setting, splicing
 * PreparaSQL_ContaCorrente's columns between the head and the tail.
 */
#include "generation/monthly/AccountQuery.h"

#include "generation/ContaBancaria.h"
#include "generation/RunContext.h"

namespace generation {

WriterQuery AccountQuery::of(const RunContext& run) const
{
    const bool contaTce = run.ContaTce == u"S";
    std::string& sql = m_sql[contaTce ? 1 : 0];
    // A text is built only on its first request; a blank RunContext that carries only ContaTce
    // keeps the other run values out of the fixed text, and the returned views point into m_sql.
    if (sql.empty()) {
        RunContext variant;
        variant.ContaTce = contaTce ? QStringLiteral("S") : QStringLiteral("N");
        sql = std::string(m_head) + PreparaSQL_ContaCorrente(variant, QStringLiteral("H")).toStdString() +
              std::string(m_tail);
    }
    return WriterQuery{m_name, sql};
}

} // namespace generation
