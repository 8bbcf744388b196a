#pragma once

#include "BenchCommon.h"
#include "generation/framework/RunProfile.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <vector>

// What the generation benchmark prints: a measured run's figures per writer
// and per step, and the growth tables of several sizes.
namespace bench {

// One run kind on one installation: what it cost with the cache on (and the
// statements it ran), the engine limit of those statements, and the run with
// the cache off.
struct Measured
{
    QString label;
    generation::RunProfile profile;
    double peakMb = 0;
    std::vector<std::int64_t> replayNs; // per statement executed, in order
    std::vector<QString> sql;           // the text of each, for QV_BENCH_WRITER
    std::uint64_t recordStart = 0;
    int replayFailures = 0;
    bool replayed = false;
    generation::RunProfile uncached;
    bool measuredUncached = false;
    QStringList boxes;
    std::uint64_t sqlLines = 0;
    // Each repetition's run time and engine limit, for the medians.
    std::vector<double> runMs;
    std::vector<double> limitMs;
    QString loadBefore;
    QString loadAfter;
};


double median(std::vector<double> values);
QString num(double value, int decimals = 0);
QString ratio(double a, double b);

// The engine limit of the statements a piece of the run executed.
std::int64_t limitOf(const Measured& m, const generation::WorkFigures& w);

// A run's figures: per writer, in total, per step, against the limit.
void report(const Measured& m);
// Each writer's time per source row and per line written at each size.
void growth(const std::vector<Measured>& runs, const QString& title);

} // namespace bench
