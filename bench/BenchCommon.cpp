/*
 * Helpers shared by the benchmarks: one report stream on standard output, a steady-clock
 * nanosecond timer, readers of the Linux /proc files for peak resident memory and load average, a
 * replayer that times statements inside a rolled-back transaction, and a parser for comma lists.
 */
#include "BenchCommon.h"

#include "platform/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <chrono>
#include <cstdio>

namespace bench {

QTextStream& out()
{
    // A function-local static, so the stream is built on the first call and every caller writes
    // through the same buffer, in call order.
    static QTextStream stream(stdout);
    return stream;
}

double ms(std::int64_t nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1e6;
}

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs resets the peak (VmHWM) to the current resident size; if the file
    // cannot be opened, the peak keeps counting from the process's start.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double peakMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

std::vector<std::int64_t> replay(platform::db::Connection& c,
                                 const std::vector<platform::db::ExecutedStatement>& statements, int& failures)
{
    std::vector<std::int64_t> times;
    times.reserve(statements.size());
    // The rollback at the end drops whatever the statements wrote, so the database is left as it
    // was before the replay.
    platform::db::Transaction transaction(c);
    for (const platform::db::ExecutedStatement& s : statements) {
        // Each time covers the query call, the execution and the fetch of every row; a failed
        // statement still gets its time, so `times` stays index-aligned with `statements`.
        const std::int64_t start = now();
        try {
            platform::db::Query q = c.query(s.sql);
            q.execute(s.values);
            if (q.returnsRows())
                while (q.next()) {
                }
        } catch (const platform::Error& e) {
            // Every failure is counted, but at most the first three are printed.
            if (++failures <= 3 && qEnvironmentVariableIsSet("QV_BENCH_VERBOSE"))
                std::fprintf(stderr, "replay failed: %s\n", qUtf8Printable(e.message().simplified()));
        }
        times.push_back(now() - start);
    }
    transaction.rollback();
    return times;
}

std::vector<int> listOf(const QString& text)
{
    std::vector<int> values;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        values.push_back(part.trimmed().toInt());
    return values;
}

} // namespace bench
