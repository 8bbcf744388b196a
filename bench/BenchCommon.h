#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTextStream>
#include <cstdint>
#include <vector>

// What the benchmarks share: the report stream, the clock, the process's
// memory and the machine's load, the engine limit's replay, and the lists
// given on the command line.
namespace bench {

// The report's stream (standard output).
QTextStream& out();

// Nanoseconds as milliseconds.
double ms(std::int64_t nanoseconds);

// A monotonic clock in nanoseconds.
std::int64_t now();

// The process's peak resident memory ("VmHWM"), in MB, since the last reset.
void resetPeakMemory();
double peakMemoryMb();

// The machine's load average over 1, 5 and 15 minutes.
QString loadAverage();

// Executes every statement again with its values: one transaction, rolled
// back; the connection's cache keeps each statement prepared; the rows are
// fetched and dropped. Returns the time of each statement; a statement that
// fails counts in `failures` (the first three are told with QV_BENCH_VERBOSE).
std::vector<std::int64_t> replay(platform::db::Connection& c,
                                 const std::vector<platform::db::ExecutedStatement>& statements, int& failures);

// "1,10,100" → {1, 10, 100}.
std::vector<int> listOf(const QString& text);

} // namespace bench
