/*
 * Lets checks run outside a writer log problems to the engine's error log and open database
 * lookups. The run context is copied from the engine at construction, and lookup datasets are kept
 * by query name for the object's life.
 */
#include "generation/RunCheckContext.h"

#include "app/BaseDados.h"
#include "generation/GeraDudod2016.h"
#include "platform/data/ClientDataSet.h"

namespace generation {

RunCheckContext::RunCheckContext(GeraDudod2016& engine) : m_engine(engine), m_context(engine.context())
{
}

RunCheckContext::~RunCheckContext() = default;

void RunCheckContext::report(Severity severity, const QString& field, const QString& description, const QString& where)
{
    RunState& s = m_engine.state();
    // The warning flag holds the severity of the last report only; an error after a warning clears
    // it.
    s.Advertencia = severity == Severity::Warning;
    m_engine.Log(s.Arq, field, description, where, s.Seq);
}

platform::ClientDataSet& RunCheckContext::lookup(const WriterQuery& query, const SqlParams& params)
{
    // One dataset per query name: looking up the same query again reopens that dataset, so a
    // reference from an earlier lookup then shows the new rows.
    std::shared_ptr<platform::ClientDataSet>& slot = m_datasets[query.nameText()];
    if (!slot)
        slot = std::make_shared<platform::ClientDataSet>(query.nameText());
    ProviderQuerySource source(m_engine.dm().provider());
    openQuery(source, query, params, *slot);
    return *slot;
}

} // namespace generation
