/*
 * Accumulates measured work. WorkCounters::addSince turns two counter snapshots into one piece,
 * and WorkFigures::add sums pieces, keeping each piece's execution range in parts; RunProfile
 * finds or creates steps by name.
 */
#include "generation/framework/RunProfile.h"

namespace generation {

void WorkFigures::add(const WorkFigures& other)
{
    // Only a figure that has counted neither time nor statements takes the other's first
    // execution.
    if (executions == 0 && nanoseconds == 0)
        firstExecution = other.firstExecution;
    nanoseconds += other.nanoseconds;
    prepares += other.prepares;
    executions += other.executions;
    fetches += other.fetches;
    transactions += other.transactions;
    sequentialReads += other.sequentialReads;
    indexedReads += other.indexedReads;
    windowMessages += other.windowMessages;
    logRows += other.logRows;
    // Example: adding {first 10, 3 executions} and then {first 20, 2} to an empty figure gives 5
    // executions, firstExecution 10 and parts (10,3),(20,2).
    if (!other.parts.empty())
        parts.insert(parts.end(), other.parts.begin(), other.parts.end());
    else if (other.executions > 0)
        parts.emplace_back(other.firstExecution, other.executions);
}

StepFigures& RunProfile::step(const QString& name)
{
    // The returned reference stays valid only until a later call appends a step.
    for (StepFigures& s : steps)
        if (s.name == name)
            return s;
    steps.push_back({name, {}});
    return steps.back();
}

void RunProfile::clear()
{
    *this = RunProfile{};
}

void WorkCounters::addSince(const WorkCounters& start, WorkFigures& work) const
{
    WorkFigures piece;
    piece.nanoseconds = nanoseconds - start.nanoseconds;
    piece.prepares = prepares - start.prepares;
    piece.executions = executions - start.executions;
    piece.fetches = fetches - start.fetches;
    piece.transactions = transactions - start.transactions;
    piece.sequentialReads = sequentialReads - start.sequentialReads;
    piece.indexedReads = indexedReads - start.indexedReads;
    piece.windowMessages = windowMessages - start.windowMessages;
    piece.logRows = logRows - start.logRows;
    piece.firstExecution = start.executions;
    work.add(piece);
}

} // namespace generation
