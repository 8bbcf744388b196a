#pragma once

#include "generation/RunContext.h"
#include "generation/framework/CheckContext.h"
#include "generation/framework/WriterQuery.h"

#include <QHash>
#include <memory>

namespace generation {

class GeraDudod2016;

// The check context of the run outside a writer: the configuration checks made
// before the files are written, and the shared validators when a check calls
// them. Problems go to the run's error log on the place the run state names
// (the check's name and line 0 before the writers); lookups read the database
// through the data module's provider.
class RunCheckContext : public CheckContext
{
public:
    // The run's context as the engine holds it now.
    explicit RunCheckContext(GeraDudod2016& engine);
    ~RunCheckContext() override;

    const RunContext& run() const override { return m_context; }
    // The context, for a check made before the engine derives it (and tests).
    RunContext& context() { return m_context; }

    void report(Severity severity, const QString& field, const QString& description, const QString& where) override;
    platform::ClientDataSet& lookup(const WriterQuery& query, const SqlParams& params = {}) override;

private:
    GeraDudod2016& m_engine;
    RunContext m_context;
    QHash<QString, std::shared_ptr<platform::ClientDataSet>> m_datasets;
};

} // namespace generation
