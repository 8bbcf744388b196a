#pragma once

#include "generation/framework/FileFramework.h"
#include "generation/framework/IssueSink.h"
#include "generation/framework/WriterQuery.h"

namespace platform {
class ClientDataSet;
}

namespace generation {

struct RunContext;

// What a shared validator needs from the run: the run's context, a sink for
// what it finds (placed on the record being written, or on the check being
// made) and its lookups, run through the run's query source.
class CheckContext : public IssueSink
{
public:
    virtual const RunContext& run() const = 0;
    // Runs a lookup query into the query's own dataset, on its first row. A
    // lookup shows nothing on the window.
    virtual platform::ClientDataSet& lookup(const WriterQuery& query, const SqlParams& params = {}) = 0;
};

} // namespace generation
