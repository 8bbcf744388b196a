#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace generation {

// What a piece of a run cost: its wall time and what the connection did
// meanwhile. `firstExecution` is the connection's execution count when the
// piece began, so that the statements the piece ran are the executions
// numbered from it, `executions` of them. A piece measured several times (a
// step run at several points of the run, a writer of every entity) keeps
// each part's executions in `parts` (first execution, count).
struct WorkFigures
{
    std::int64_t nanoseconds = 0;
    std::uint64_t prepares = 0;
    std::uint64_t executions = 0;
    std::uint64_t fetches = 0;
    std::uint64_t transactions = 0;
    // Table rows the database read to answer: by full scans and through indexes.
    std::uint64_t sequentialReads = 0;
    std::uint64_t indexedReads = 0;
    std::uint64_t firstExecution = 0;
    // Times the run let window messages run (HostChannel), and rows it added to the error log.
    std::uint64_t windowMessages = 0;
    std::uint64_t logRows = 0;

    std::vector<std::pair<std::uint64_t, std::uint64_t>> parts;

    void add(const WorkFigures& other);
};

// One writer's part of a run.
struct WriterFigures
{
    QString code;  // the registry's code ("DSP")
    QString file;  // the file's name ("DSP2016")
    WorkFigures work;
    std::uint64_t lines = 0; // lines written, the trailer included
};

// One step of a run that is not a writer ("correções", "verificações", "zip").
struct StepFigures
{
    QString name;
    WorkFigures work;
};

// Where a run's time goes, filled by the engine when a profile is given to it
// (GeraDudod2016::setProfile; the generation benchmark does). A run without
// one measures nothing. A profile given to several runs adds them up.
struct RunProfile
{
    WorkFigures total;
    std::vector<StepFigures> steps;     // in the order they first ran; a step run twice adds up
    std::vector<WriterFigures> writers; // in the order they ran

    StepFigures& step(const QString& name);
    void clear();
};

// What the run's counters say now: the connection's, the window channel's and
// the log's. The measuring scope takes two of these and keeps the difference.
struct WorkCounters
{
    std::int64_t nanoseconds = 0;
    std::uint64_t prepares = 0;
    std::uint64_t executions = 0;
    std::uint64_t fetches = 0;
    std::uint64_t transactions = 0;
    std::uint64_t sequentialReads = 0;
    std::uint64_t indexedReads = 0;
    std::uint64_t windowMessages = 0;
    std::uint64_t logRows = 0;

    // `work` += what happened from `start` to this.
    void addSince(const WorkCounters& start, WorkFigures& work) const;
};

} // namespace generation
