/*
 * Turns measured runs into text tables on the shared report stream. writersOf folds each profile's
 * writer entries into one row per writer code. It adds each writer's engine limit through limitOf,
 * which maps the absolute execution numbers of a piece's statements to indexes into the replay
 * times by subtracting recordStart. report prints one run's writer table, totals, steps, limit,
 * medians, load and boxes. growth matches several runs by writer code to compare per-row and
 * per-line costs from one size to the next.
 */
#include "BenchReport.h"

#include <QMap>
#include <algorithm>

namespace bench {

using generation::WorkFigures;


double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // The vector is taken by value, so sorting leaves the caller's copy untouched. An even count
    // averages the two middle values: {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::int64_t limitOf(const Measured& m, const WorkFigures& w)
{
    std::int64_t sum = 0;
    for (const auto& [first, count] : w.parts) {
        // `first` is the connection's execution number of the piece's first statement. With
        // recordStart 1000, the part (1005, 3) sums replay indexes 5, 6 and 7. Indexes past the
        // replay times are skipped.
        const std::uint64_t from = first - m.recordStart;
        for (std::uint64_t i = from; i < from + count && i < m.replayNs.size(); ++i)
            sum += m.replayNs[i];
    }
    return sum;
}

static QString pad(const QString& text, int width)
{
    // A negative width left-justifies and a positive one right-justifies; text longer than the
    // width is not cut, so it pushes the later columns along.
    return width < 0 ? text.leftJustified(-width) : text.rightJustified(width);
}

QString num(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString ratio(double a, double b)
{
    // A zero or negative denominator prints "-" instead of dividing.
    return b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("-");
}

// The writers of a profile, added up by code in the order they first ran
// (a monthly run of every entity runs each writer once per entity).
struct WriterSum
{
    QString code;
    WorkFigures work;
    std::uint64_t lines = 0;
    std::int64_t limitNs = 0;
    std::int64_t uncachedNs = 0;
};

// The rows a piece of the run read at the source: the table rows the database
// read to answer its statements (scans and index lookups), or the rows it
// fetched when the database read none (a piece without statements).
static std::uint64_t sourceRows(const WorkFigures& w)
{
    // The larger of the rows the database read and the rows it fetched, never below 1, so the
    // per-row division always has a nonzero divisor: no reads and no fetches gives 1.
    return std::max<std::uint64_t>(std::max(w.sequentialReads + w.indexedReads, w.fetches), 1);
}

static double microsecondsPerRow(const WorkFigures& w)
{
    // Nanoseconds to microseconds, then per source row: 5,000,000 ns over 2,500 rows gives 2.0.
    return static_cast<double>(w.nanoseconds) / 1000.0 / static_cast<double>(sourceRows(w));
}

static std::vector<WriterSum> writersOf(const Measured& m)
{
    std::vector<WriterSum> sums;
    // Maps each code to its index in `sums`. A writer that runs once per entity thus adds into one
    // row, and the rows keep the order in which codes first appear.
    QMap<QString, std::size_t> at;
    for (const generation::WriterFigures& w : m.profile.writers) {
        if (!at.contains(w.code)) {
            at.insert(w.code, sums.size());
            sums.push_back({w.code, {}, 0, 0, 0});
        }
        WriterSum& s = sums[at.value(w.code)];
        s.work.add(w.work);
        s.lines += w.lines;
        // The limit is added only when the run was replayed; otherwise it stays 0.
        s.limitNs += m.replayed ? limitOf(m, w.work) : 0;
    }
    // Cache-off times are added only to codes that also ran with the cache on; any other code is
    // dropped.
    for (const generation::WriterFigures& w : m.uncached.writers)
        if (at.contains(w.code))
            sums[at.value(w.code)].uncachedNs += w.work.nanoseconds;
    return sums;
}

void report(const Measured& m)
{
    QTextStream& o = out();
    o << "\n=== " << m.label << " ===\n";
    o << pad(QStringLiteral("writer"), -8) << pad(QStringLiteral("ms"), 10) << pad(QStringLiteral("prepared"), 10)
      << pad(QStringLiteral("executed"), 10) << pad(QStringLiteral("scanned"), 10) << pad(QStringLiteral("by index"), 10)
      << pad(QStringLiteral("fetched"), 10) << pad(QStringLiteral("lines"), 9)
      << pad(QStringLiteral("log"), 7) << pad(QStringLiteral("trans"), 7) << pad(QStringLiteral("window"), 8)
      << pad(QStringLiteral("µs/row"), 9) << pad(QStringLiteral("limit ms"), 10) << pad(QStringLiteral("÷limit"), 8)
      << pad(QStringLiteral("nocache"), 9) << '\n';
    // Each row's widths match the header's columns above.
    for (const WriterSum& w : writersOf(m)) {
        o << pad(w.code, -8) << pad(num(ms(w.work.nanoseconds), 1), 10) << pad(num(w.work.prepares), 10)
          << pad(num(w.work.executions), 10) << pad(num(w.work.sequentialReads), 10)
          << pad(num(w.work.indexedReads), 10) << pad(num(w.work.fetches), 10) << pad(num(w.lines), 9)
          << pad(num(w.work.logRows), 7) << pad(num(w.work.transactions), 7) << pad(num(w.work.windowMessages), 8)
          << pad(num(microsecondsPerRow(w.work), 1), 9)
          << pad(m.replayed ? num(ms(w.limitNs), 1) : QStringLiteral("-"), 10)
          << pad(m.replayed ? ratio(w.work.nanoseconds, w.limitNs) : QStringLiteral("-"), 8)
          << pad(m.measuredUncached ? ratio(w.uncachedNs, w.work.nanoseconds) : QStringLiteral("-"), 9) << '\n';
    }
    const WorkFigures& t = m.profile.total;
    o << "whole run: " << num(ms(t.nanoseconds), 1) << " ms, peak memory " << num(m.peakMb, 1) << " MB, "
      << t.prepares << " prepared, " << t.executions << " executed, " << t.sequentialReads << " rows scanned and "
      << t.indexedReads << " read by index, " << t.fetches << " rows fetched, "
      << t.transactions << " transactions, " << t.logRows << " log rows, " << t.windowMessages
      << " window message runs, " << m.sqlLines << " lines echoed to the SQL page\n";
    // The steps' times are summed so that "other" is the part of the whole run outside every step.
    std::int64_t stepsNs = 0;
    o << "steps:";
    for (const generation::StepFigures& s : m.profile.steps) {
        o << ' ' << s.name << ' ' << num(ms(s.work.nanoseconds), 1) << " ms";
        if (m.replayed)
            o << " (÷limit " << ratio(s.work.nanoseconds, limitOf(m, s.work)) << ')';
        o << ';';
        stepsNs += s.work.nanoseconds;
    }
    o << " other " << num(ms(t.nanoseconds - stepsNs), 1) << " ms\n";
    if (m.replayed) {
        std::int64_t limitNs = 0;
        // The total limit sums every replayed statement, including those outside any writer or
        // step.
        for (std::int64_t ns : m.replayNs)
            limitNs += ns;
        o << "engine limit: " << num(ms(limitNs), 1) << " ms for " << m.replayNs.size() << " statements ("
          << m.replayFailures << " failed on replay); run ÷ limit = " << ratio(t.nanoseconds, limitNs) << '\n';
    }
    // A median line appears only with more than one repetition.
    if (m.runMs.size() > 1) {
        o << "median of " << m.runMs.size() << " runs: " << num(median(m.runMs), 1) << " ms";
        if (!m.limitMs.empty())
            o << ", limit " << num(median(m.limitMs), 1) << " ms, run ÷ limit = "
              << ratio(median(m.runMs), median(m.limitMs));
        o << '\n';
    }
    o << "load average: " << m.loadBefore << " before, " << m.loadAfter << " after\n";
    if (m.measuredUncached)
        o << "statement cache off: " << num(ms(m.uncached.total.nanoseconds), 1) << " ms, "
          << m.uncached.total.prepares << " prepared; cache off ÷ on = "
          << ratio(m.uncached.total.nanoseconds, t.nanoseconds) << '\n';
    for (const QString& box : m.boxes)
        o << "box: " << box << '\n';
    o.flush();
    // QV_BENCH_WRITER=CODE: that writer's statements, each with its replay.
    const QString traced = qEnvironmentVariable("QV_BENCH_WRITER");
    if (!traced.isEmpty() && m.replayed)
        for (const generation::WriterFigures& w : m.profile.writers) {
            if (w.code != traced)
                continue;
            for (const auto& [first, count] : w.work.parts)
                for (std::uint64_t i = first - m.recordStart; i < first - m.recordStart + count; ++i)
                    if (i < m.replayNs.size() && i < m.sql.size())
                        o << "  " << traced << ' ' << num(ms(m.replayNs[i]), 2) << " ms  " << m.sql[i].left(110)
                          << '\n';
        }
}

// Each writer's time per source row (read by the database) at each size, with
// the statements it executed, and how the last size compares with the one
// before it: a writer whose time per row grows with the data runs a query per
// row or scans inside a loop. Then its time per line written at each size and
// the ratio of each step: a writer that writes as many lines at every size
// but takes longer reads more than its period (a scan inside the database
// stays flat per row read, so only this table shows it).
void growth(const std::vector<Measured>& runs, const QString& title)
{
    // A comparison needs at least two sizes.
    if (runs.size() < 2)
        return;
    QTextStream& o = out();
    std::vector<std::vector<WriterSum>> all;
    for (const Measured& m : runs)
        all.push_back(writersOf(m));
    const auto find = [](const std::vector<WriterSum>& sums, const QString& code) -> const WriterSum* {
        const auto it = std::find_if(sums.begin(), sums.end(), [&](const WriterSum& s) { return s.code == code; });
        return it == sums.end() ? nullptr : &*it;
    };
    // The size is the label's last space-separated word: "planning run, scale 10" gives "10".
    const auto sizeOf = [](const Measured& m) { return m.label.section(u' ', -1); };

    o << "\n=== growth: " << title << " (µs per source row; statements executed) ===\n";
    o << pad(QStringLiteral("writer"), -8);
    for (const Measured& m : runs)
        o << pad(sizeOf(m), 22);
    o << pad(QStringLiteral("last÷prev"), 11) << pad(QStringLiteral("rows ×"), 9) << '\n';
    // Rows follow the writers of the last run. A writer missing from an earlier run shows "-" with
    // 0 there; one missing from the last run does not appear.
    for (const WriterSum& w : all.back()) {
        o << pad(w.code, -8);
        std::vector<double> perRow;
        std::vector<double> rows;
        for (const std::vector<WriterSum>& sums : all) {
            const WriterSum* it = find(sums, w.code);
            if (it == nullptr) {
                o << pad(QStringLiteral("-"), 22);
                perRow.push_back(0);
                rows.push_back(0);
                continue;
            }
            const double r = microsecondsPerRow(it->work);
            perRow.push_back(r);
            rows.push_back(static_cast<double>(sourceRows(it->work)));
            o << pad(num(r, 1) + QStringLiteral(" (") + num(it->work.executions) + u')', 22);
        }
        const double last = perRow.back();
        // The guard above ensures at least two runs, so an entry always exists before the last
        // one.
        const double previous = perRow[perRow.size() - 2];
        // How much the writer's source grew between the last two sizes: a
        // writer whose rows do not grow costs what opening its file costs.
        const double grew = rows[rows.size() - 2] > 0 ? rows.back() / rows[rows.size() - 2] : 0;
        o << pad(previous > 0 ? num(last / previous, 2) : QStringLiteral("-"), 11)
          << pad(grew > 0 ? num(grew, 1) : QStringLiteral("-"), 9) << '\n';
    }

    o << "\n=== growth: " << title << " (µs per line written; lines) and the ratio of each step ===\n";
    o << pad(QStringLiteral("writer"), -8);
    for (const Measured& m : runs)
        o << pad(sizeOf(m), 22);
    for (std::size_t i = 1; i < runs.size(); ++i)
        o << pad(sizeOf(runs[i - 1]) + u'→' + sizeOf(runs[i]), 12);
    o << pad(QStringLiteral("time ×"), 9) << '\n';
    std::vector<double> worst(runs.size(), 0);
    for (const WriterSum& w : all.back()) {
        o << pad(w.code, -8);
        std::vector<double> perLine;
        std::vector<double> time;
        for (const std::vector<WriterSum>& sums : all) {
            const WriterSum* it = find(sums, w.code);
            // A writer that wrote no lines shows "-", but its time still counts toward "time ×".
            if (it == nullptr || it->lines == 0) {
                o << pad(QStringLiteral("-"), 22);
                perLine.push_back(0);
                time.push_back(it == nullptr ? 0 : ms(it->work.nanoseconds));
                continue;
            }
            const double us = static_cast<double>(it->work.nanoseconds) / 1000.0 / static_cast<double>(it->lines);
            perLine.push_back(us);
            time.push_back(ms(it->work.nanoseconds));
            o << pad(num(us, 1) + QStringLiteral(" (") + num(it->lines) + u')', 22);
        }
        for (std::size_t i = 1; i < perLine.size(); ++i) {
            const bool known = perLine[i - 1] > 0 && perLine[i] > 0;
            o << pad(known ? num(perLine[i] / perLine[i - 1], 2) : QStringLiteral("-"), 12);
            if (known)
                worst[i] = std::max(worst[i], perLine[i] / perLine[i - 1]);
        }
        // "time ×" compares the last size with the first, not with the one before it.
        o << pad(time.front() > 0 ? num(time.back() / time.front(), 1) : QStringLiteral("-"), 9) << '\n';
    }
    // A blank cell as wide as all the size columns, so the worst ratios line up under the step
    // columns.
    o << pad(QStringLiteral("worst"), -8) << pad(QString(), 22 * static_cast<int>(runs.size()));
    for (std::size_t i = 1; i < runs.size(); ++i)
        o << pad(num(worst[i], 2), 12);
    o << '\n';
    o.flush();
}

} // namespace bench
