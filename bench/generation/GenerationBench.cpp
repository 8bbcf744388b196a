// How long the court-file generation takes on a demo installation, and where
// the time goes: a planning run and a monthly run (every built file; one
// entity or all of them, one run each) through the real engine with a
// window-less host. For each run it prints, per writer, the wall time,
// the statements prepared and executed, the rows fetched and the lines
// written; for the whole run the wall time, the peak memory and the time of
// its steps (corrections, checks, journal, writers, zip, after-checks).
//
// Each run is made once before it is measured, so that every measure finds
// the database's pages in the cache (--no-warmup measures the first run).
//
// Then, in the same process:
// - the engine limit: every statement the run executed, executed again with
//   the same values in one transaction (rolled back), each prepared once and
//   its rows fetched with nothing done to them; run time ÷ limit per writer
//   and in total;
// - per writer, the table rows the database read for it (by scans and by
//   index), its source rows: the time per source row is what the growth
//   table compares;
// - the statement cache: the run again with the connection's cache off (each
//   statement prepared at each execution); the ratio of the two run times.
//
// With several scales (or plan copies) it ends with the growth tables: each
// writer's time per source row and per line written at each size, and the
// ratio of each step from one size to the next.
//
// What a user waits for is measured beside the warm run (each with its ratio
// to the engine limit):
// - --window: the same runs through the real generation window
//   (TFrmGeraDudod2016, offscreen), with its file list, log grid and SQL page;
// - --cold N: N cold first runs, each in a fresh process with a fresh
//   connection on the database as the demo made it (the database corrections
//   not yet applied, no statement prepared, the engine's page cache empty),
//   without and (with --window) with the window; their median is reported,
//   against the warm engine limit and against the cold one (the same
//   statements replayed in another fresh process on the database as the demo
//   made it: the engine's own first-run work is in it as it is in the run).
//
// A shared machine has busy moments: each measure prints the load average,
// and with --repeat the median beside the fastest.
//
// Not a test: numbers depend on the machine; docs/PERFORMANCE.md keeps them.
//
// Usage: qv_bench_generation --dir FOLDER [--scales 1,10,100] [--plan-copies 100,200]
//                            [--runs planning,monthly] [--entity N|all] [--month 6]
//                            [--no-limit] [--no-uncached] [--no-warmup] [--rebuild] [--repeat N]
//                            [--window] [--cold N] [--keep FOLDER]
//
// --keep copies each entity's archive of the monthly run into the folder (its
// name prefixed with the entity's number; the planning run's under entity 0):
// two builds of the program compared file by file show that a change left
// every court file as it was.
#include "BenchCommon.h"
#include "BenchHost.h"
#include "BenchReport.h"
#include "PlanCopies.h"
#include "WindowRun.h"

#include "app/BaseDados.h"
#include "demo/Installation.h"
#include "generation/GeraDudod2016.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Currency.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using bench::growth;
using bench::Measured;
using bench::median;
using bench::listOf;
using bench::loadAverage;
using bench::ms;
using bench::now;
using bench::peakMemoryMb;
using bench::replay;
using bench::resetPeakMemory;
using bench::num;
using bench::out;
using bench::ratio;
using bench::report;
using generation::RunProfile;
using generation::WorkFigures;
using platform::db::Connection;
using platform::db::ExecutedStatement;

const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",    "MAIO",     "JUNHO",
                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

struct Entity
{
    int number = 0;
    QString name;
    QString organ;
    QString unit;
};

// With QV_BENCH_SQL set to a file name, every statement a run executed, in
// order, with the writer or step that ran it and its values: to look at the
// plans the database chooses for them (isql's SET PLANONLY).
void dumpStatements(const RunProfile& profile, std::uint64_t start, const std::vector<ExecutedStatement>& statements)
{
    const QString path = qEnvironmentVariable("QV_BENCH_SQL");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream o(&file);
    std::vector<QString> owner(statements.size());
    const auto mark = [&](const QString& name, const WorkFigures& w) {
        for (const auto& [first, count] : w.parts)
            for (std::uint64_t i = first - start; i < first - start + count; ++i)
                if (i < owner.size())
                    owner[i] = name;
    };
    for (const generation::StepFigures& step : profile.steps)
        mark(step.name, step.work);
    for (const generation::WriterFigures& w : profile.writers)
        mark(w.code, w.work);
    for (std::size_t i = 0; i < statements.size(); ++i) {
        QStringList values;
        for (const QVariant& v : statements[i].values)
            values.append(v.isNull() ? QStringLiteral("NULL")
                                     : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                      : v.toString());
        o << "-- " << owner[i] << " | " << values.join(QStringLiteral(" | ")) << '\n'
          << statements[i].sql.simplified() << "\n";
    }
}

// The statements a cold run executed, kept for its cold engine limit, which a
// fresh process replays on the database as the demo made it. A stream keeps
// every value the connection binds but an amount, which goes as its units.
void saveStatements(const QString& path, const std::vector<ExecutedStatement>& statements)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::Error(QStringLiteral("Could not write %1").arg(path));
    QDataStream o(&file);
    const int currency = QMetaType::fromType<platform::Currency>().id();
    o << quint64(statements.size());
    for (const ExecutedStatement& s : statements) {
        o << s.sql << quint32(s.values.size());
        for (const QVariant& v : s.values) {
            const bool amount = !v.isNull() && v.typeId() == currency;
            o << amount;
            if (amount)
                o << qint64(v.value<platform::Currency>().units());
            else
                o << v;
        }
    }
}

std::vector<ExecutedStatement> loadStatements(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Could not read %1").arg(path));
    QDataStream in(&file);
    quint64 count = 0;
    in >> count;
    std::vector<ExecutedStatement> statements(count);
    for (ExecutedStatement& s : statements) {
        quint32 values = 0;
        in >> s.sql >> values;
        for (quint32 i = 0; i < values && in.status() == QDataStream::Ok; ++i) {
            bool amount = false;
            in >> amount;
            QVariant v;
            if (amount) {
                qint64 units = 0;
                in >> units;
                v = QVariant::fromValue(platform::Currency::fromUnits(units));
            } else {
                in >> v;
            }
            s.values.append(v);
        }
    }
    if (in.status() != QDataStream::Ok)
        throw platform::Error(QStringLiteral("Could not read %1").arg(path));
    return statements;
}

class Bench
{
public:
    QString folder;
    int month = 6;
    QString entityChoice = QStringLiteral("all");
    bool limit = true;
    bool uncached = true;
    bool warmup = true;
    QString keepFolder;
    bool rebuild = false;
    int repeat = 1;
    // Where a cold run keeps the statements it executed (empty: nowhere).
    QString statementsOut;

    // The installation for `scale` (and `planCopies`), made when missing.
    // Beside its database it keeps a copy of it as made ("pristine.FDB"),
    // which the cold runs start from.
    demo::Installation install(int scale, int planCopies)
    {
        const QString where = folder + (planCopies > 1 ? QStringLiteral("/plan%1").arg(planCopies)
                                                       : QStringLiteral("/scale%1").arg(scale));
        demo::Installation at(where);
        const QString marker = at.root + QStringLiteral("BENCH_OK");
        if (rebuild || !QFileInfo::exists(marker) || !QFileInfo::exists(at.databasePath) ||
            !QFileInfo::exists(pristineOf(at))) {
            QFile::remove(marker);
            out() << "Preparing " << where << " (scale " << scale << ", plan ×" << planCopies << ")…\n";
            out().flush();
            QString log;
            QTextStream quiet(&log);
            const std::int64_t start = now();
            demo::Options options;
            options.scale = scale;
            demo::prepareInstallation(where, options,
                                      {QStringLiteral(QV_DEMO_SCRIPTS_DIR), QStringLiteral(QV_DEMO_REFERENCE_DIR)},
                                      quiet);
            if (planCopies > 1) {
                Connection c(at.databasePath, QStringLiteral("vrol"));
                bench::copyPlan(c, planCopies);
            }
            QFile::remove(pristineOf(at));
            if (!QFile::copy(at.databasePath, pristineOf(at)))
                throw platform::Error(QStringLiteral("Could not copy %1").arg(at.databasePath));
            QFile done(marker);
            done.open(QIODevice::WriteOnly);
            out() << "  prepared in " << QString::number(ms(now() - start) / 1000, 'f', 1) << " s\n";
        }
        QDir().mkpath(at.root + QStringLiteral("SAIDA/"));
        return at;
    }

    static QString pristineOf(const demo::Installation& at) { return at.root + QStringLiteral("pristine.FDB"); }

    // Puts the database back as the demo made it.
    static void restorePristine(const demo::Installation& at)
    {
        QFile::remove(at.databasePath);
        if (!QFile::copy(pristineOf(at), at.databasePath))
            throw platform::Error(QStringLiteral("Could not restore %1").arg(at.databasePath));
        QFile(at.databasePath).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    // Runs the planning or monthly run (every entity chosen, one run each) on
    // the installation, with everything the benchmark measures; through the
    // generation window with `viaWindow`, else through a window-less host.
    Measured measure(const demo::Installation& at, bool monthly, const QString& label, bool viaWindow = false)
    {
        platform::setProgramDir(at.programFolder);
        platform::RecordingPrompter dmBoxes;
        app::TDM dm(dmBoxes, [] {});
        app::DM = &dm;
        Measured m;
        m.label = label;
        m.loadBefore = loadAverage();
        {
            generation::GeraDudod2016 engine(dm);
            bench::BenchHost host;
            const QString output = at.root + QStringLiteral("SAIDA/");
            host.request_.local = output;
            std::unique_ptr<bench::WindowRun> window;
            if (viaWindow)
                window = std::make_unique<bench::WindowRun>(engine, output);
            std::vector<Entity> entities = monthly ? chosenEntities(dm.Conexao.connection()) : std::vector<Entity>{{}};
            const auto runAll = [&](RunProfile& profile) {
                engine.setProfile(&profile);
                for (const Entity& e : entities) {
                    QStringList shown;
                    if (window) {
                        window->clearBoxes();
                        if (monthly)
                            window->monthly(e.number, month);
                        else
                            window->planning();
                        shown = window->boxes();
                    } else {
                        prepareRequest(host, monthly, e);
                        host.boxes.clear();
                        if (!keepFolder.isEmpty())
                            archives(output, -1);
                        engine.BtnConfirmaClick(host);
                        if (!keepFolder.isEmpty())
                            archives(output, monthly ? e.number : 0);
                        for (const platform::MessageRequest& r : host.boxes.requests())
                            shown.append(r.text.simplified());
                    }
                    for (const QString& box : shown)
                        m.boxes.append((monthly ? QStringLiteral("%1: ").arg(e.number) : QString()) + box);
                }
                engine.setProfile(nullptr);
            };

            // A first run, not measured, so that the run, the engine limit and
            // the run without the cache all find the database's pages read.
            if (warmup) {
                RunProfile ignored;
                runAll(ignored);
                m.boxes.clear();
            }
            Connection& connection = dm.Conexao.connection();
            // Each repetition runs and replays the same statements in the
            // same order; the fastest run is kept, and for each statement its
            // fastest replay, so that a busy moment of the machine does not
            // count as the run's; the medians are kept beside them.
            for (int r = 0; r < repeat; ++r) {
                std::vector<ExecutedStatement> statements;
                RunProfile profile;
                const std::uint64_t start = connection.executionCount();
                connection.setExecutionObserver([&statements](const ExecutedStatement& s) { statements.push_back(s); });
                resetPeakMemory();
                host.sqlLines = 0;
                runAll(profile);
                const double peak = peakMemoryMb();
                connection.setExecutionObserver({});
                if (r == 0) {
                    dumpStatements(profile, start, statements);
                    if (!statementsOut.isEmpty())
                        saveStatements(statementsOut, statements);
                }
                m.runMs.push_back(ms(profile.total.nanoseconds));
                if (r == 0 || profile.total.nanoseconds < m.profile.total.nanoseconds) {
                    m.profile = profile;
                    m.recordStart = start;
                    m.sql.clear();
                    for (const ExecutedStatement& s : statements)
                        m.sql.push_back(s.sql.simplified());
                }
                m.peakMb = std::max(m.peakMb, peak);
                m.sqlLines = host.sqlLines;
                if (limit) {
                    int failures = 0;
                    std::vector<std::int64_t> times = replay(connection, statements, failures);
                    std::int64_t sum = 0;
                    for (std::int64_t t : times)
                        sum += t;
                    m.limitMs.push_back(ms(sum));
                    m.replayFailures = std::max(m.replayFailures, failures);
                    if (!m.replayed || times.size() != m.replayNs.size())
                        m.replayNs = std::move(times);
                    else
                        for (std::size_t i = 0; i < times.size(); ++i)
                            m.replayNs[i] = std::min(m.replayNs[i], times[i]);
                    m.replayed = true;
                }
            }
            if (uncached) {
                dm.Conexao.connection().setStatementCacheEnabled(false);
                m.boxes.clear();
                runAll(m.uncached);
                dm.Conexao.connection().setStatementCacheEnabled(true);
                m.measuredUncached = true;
            }
        }
        app::DM = nullptr;
        m.loadAfter = loadAverage();
        return m;
    }

    // The engine limit of a cold run: in a fresh process, on the database as
    // the demo made it, the statements the run executed are executed again
    // as the warm limit does (one transaction, each prepared once, rows
    // fetched and dropped). The engine's own first-run work (preparing each
    // statement for the first time, reading each page into its cache, the
    // corrections' writes) is in it, as it is in the cold run. Returns the
    // time of each statement and counts those that failed.
    std::vector<std::int64_t> coldLimit(const demo::Installation& at, const QString& statementsFile, int& failures)
    {
        const std::vector<ExecutedStatement> statements = loadStatements(statementsFile);
        platform::setProgramDir(at.programFolder);
        platform::RecordingPrompter dmBoxes;
        app::TDM dm(dmBoxes, [] {});
        app::DM = &dm;
        // What the run's process did before its run started.
        chosenEntities(dm.Conexao.connection());
        std::vector<std::int64_t> times = replay(dm.Conexao.connection(), statements, failures);
        app::DM = nullptr;
        return times;
    }

private:
    // The run's archives, under the entity's number, into the keep folder
    // (entity -1: those of earlier runs deleted, before a run).
    void archives(const QString& output, int entity) const
    {
        QDir().mkpath(keepFolder);
        for (QDirIterator it(output, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo file(it.next());
            if (file.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) != 0)
                continue;
            if (entity < 0) {
                QFile::remove(file.filePath());
                continue;
            }
            const QString target =
                keepFolder + QStringLiteral("/E%1_").arg(entity, 2, 10, QChar(u'0')) + file.fileName();
            QFile::remove(target);
            QFile::copy(file.filePath(), target);
        }
    }

    std::vector<Entity> chosenEntities(Connection& c)
    {
        std::vector<Entity> entities;
        platform::db::Query q =
            c.query(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, COD_UNID FROM TABEMPRESA ORDER BY EMPRESA"));
        q.execute();
        while (q.next()) {
            Entity e{q.value(0).toInt(), q.value(1).toString().trimmed(),
                     QStringLiteral("%1").arg(q.value(2).toInt(), 2, 10, QChar(u'0')),
                     QStringLiteral("%1").arg(q.value(3).toInt(), 2, 10, QChar(u'0'))};
            if (entityChoice == u"all" || entityChoice.toInt() == e.number)
                entities.push_back(e);
        }
        q.close();
        return entities;
    }

    void prepareRequest(bench::BenchHost& host, bool monthly, const Entity& e)
    {
        generation::RunRequest& r = host.request_;
        if (!monthly) {
            r.tipo = {QStringLiteral("SUBANEXO I - PPA - LDO - LOA"), 0};
            r.entidade = {QString(), -1};
            r.mes = {QString(), -1};
            r.orgao.clear();
            r.unidade.clear();
            r.datIni = QStringLiteral("01.01.2016");
            r.datFim = QStringLiteral("31.12.2016");
            host.tickAll(generation::GenerationType::Planejamento);
            return;
        }
        r.tipo = {QStringLiteral("SUBANEXO II - BALANCETES"), 1};
        r.entidade = {QStringLiteral("%1 - %2").arg(e.number, 4, 10, QChar(u'0')).arg(e.name), 0};
        r.mes = {QStringLiteral("%1 - %2").arg(month, 2, 10, QChar(u'0')).arg(QString::fromUtf8(kMonths[month - 1])),
                 month - 1};
        r.orgao = e.organ;
        r.unidade = e.unit;
        const QDate first(2016, month, 1);
        r.datIni = first.toString(QStringLiteral("dd.MM.yyyy"));
        r.datFim = QDate(2016, month, first.daysInMonth()).toString(QStringLiteral("dd.MM.yyyy"));
        host.tickAll(generation::GenerationType::Balancete);
    }
};

// What one cold first run printed: its report and its figures.
struct ColdRun
{
    double runMs = 0;
    double limitMs = 0;
    double coldLimitMs = -1;
    QString report;
};

// Runs this program again with `arguments`; its standard output, or a null
// string when it failed.
QString runChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted() || !child.waitForFinished(-1) || child.exitCode() != 0)
        return QString();
    return QString::fromUtf8(child.readAllStandardOutput());
}

// `count` cold first runs of the installation, each in a fresh process of this
// program (`childArguments`) on the database as the demo made it; prints the
// report of the median run and the spread.
void coldRuns(const demo::Installation& at, const QStringList& childArguments, int count, const QString& title)
{
    std::vector<ColdRun> runs;
    for (int i = 0; i < count; ++i) {
        Bench::restorePristine(at);
        ColdRun run;
        run.report = runChild(childArguments);
        if (run.report.isNull()) {
            out() << "\n" << title << ": the run in a fresh process failed\n";
            continue;
        }
        for (const QString& line : run.report.split(u'\n'))
            if (line.startsWith(QStringLiteral("CHILD-RESULT "))) {
                run.runMs = line.section(u' ', 1, 1).toDouble();
                run.limitMs = line.section(u' ', 2, 2).toDouble();
                run.coldLimitMs = line.section(u' ', 3, 3).toDouble();
            }
        run.report.remove(QRegularExpression(QStringLiteral("CHILD-RESULT [^\n]*\n")));
        runs.push_back(run);
    }
    if (runs.empty())
        return;
    std::sort(runs.begin(), runs.end(), [](const ColdRun& a, const ColdRun& b) { return a.runMs < b.runMs; });
    const ColdRun& middle = runs[(runs.size() - 1) / 2];
    QTextStream& o = out();
    o << middle.report;
    std::vector<double> limits;
    std::vector<double> coldLimits;
    for (const ColdRun& r : runs) {
        limits.push_back(r.limitMs);
        if (r.coldLimitMs > 0)
            coldLimits.push_back(r.coldLimitMs);
    }
    o << title << ": " << runs.size() << " runs in fresh processes, median " << num(middle.runMs, 1) << " ms (from "
      << num(runs.front().runMs, 1) << " to " << num(runs.back().runMs, 1) << "); warm engine limit (median) "
      << num(median(limits), 1) << " ms, median run ÷ limit = " << ratio(middle.runMs, median(limits));
    if (!coldLimits.empty())
        o << "; cold engine limit (median) " << num(median(coldLimits), 1)
          << " ms, median run ÷ cold limit = " << ratio(middle.runMs, median(coldLimits));
    o << '\n';
    o.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // The window runs need a screen: offscreen unless one is named.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Benchmark of the court-file generation on demo installations."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("dir"), QStringLiteral("Folder of the benchmark's installations (kept between runs)."),
         QStringLiteral("folder")},
        {QStringLiteral("scales"), QStringLiteral("Demo scales, comma separated (1)."), QStringLiteral("list"),
         QStringLiteral("1")},
        {QStringLiteral("plan-copies"),
         QStringLiteral("Planning runs on the scale-1 demo with its plan copied so many times (comma separated) "
                        "instead of on the scales."),
         QStringLiteral("list")},
        {QStringLiteral("runs"), QStringLiteral("planning, monthly or both (planning,monthly)."),
         QStringLiteral("list"), QStringLiteral("planning,monthly")},
        {QStringLiteral("entity"), QStringLiteral("Entity of the monthly run, or all (all)."), QStringLiteral("n"),
         QStringLiteral("all")},
        {QStringLiteral("month"), QStringLiteral("Month of the monthly run (6)."), QStringLiteral("n"),
         QStringLiteral("6")},
        {QStringLiteral("no-limit"), QStringLiteral("Leave out the engine limit.")},
        {QStringLiteral("no-uncached"), QStringLiteral("Leave out the run with the statement cache off.")},
        {QStringLiteral("no-warmup"), QStringLiteral("Measure the first run (a cold database cache).")},
        {QStringLiteral("rebuild"), QStringLiteral("Make the installations anew.")},
        {QStringLiteral("repeat"),
         QStringLiteral("Measure each run so many times and keep the fastest (and each statement's fastest replay); "
                        "the median is printed beside it (1)."),
         QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("window"),
         QStringLiteral("Measure the runs through the generation window (offscreen) too.")},
        {QStringLiteral("cold"),
         QStringLiteral("Measure so many cold first runs too, each in a fresh process on the database as the demo "
                        "made it (0)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("keep"),
         QStringLiteral("Copy each entity's archive of the monthly run (and the planning run's, as entity 0) into "
                        "this folder."),
         QStringLiteral("folder")},
        {QStringLiteral("child"), QStringLiteral("(internal) Measure one cold first run and print its figures.")},
        {QStringLiteral("cold-limit"),
         QStringLiteral("(internal) Replay the statements kept in this file in a fresh process (the cold engine "
                        "limit) and print its figures."),
         QStringLiteral("file")},
    });
    parser.process(application);
    if (!parser.isSet(QStringLiteral("dir"))) {
        std::fprintf(stderr, "qv_bench_generation: --dir is required (see --help)\n");
        return 2;
    }
    Bench bench;
    bench.folder = QDir(parser.value(QStringLiteral("dir"))).absolutePath();
    bench.month = parser.value(QStringLiteral("month")).toInt();
    bench.entityChoice = parser.value(QStringLiteral("entity"));
    bench.limit = !parser.isSet(QStringLiteral("no-limit"));
    bench.uncached = !parser.isSet(QStringLiteral("no-uncached"));
    bench.rebuild = parser.isSet(QStringLiteral("rebuild"));
    bench.warmup = !parser.isSet(QStringLiteral("no-warmup"));
    if (parser.isSet(QStringLiteral("keep")))
        bench.keepFolder = QDir(parser.value(QStringLiteral("keep"))).absolutePath();
    bench.repeat = std::max(1, parser.value(QStringLiteral("repeat")).toInt());
    const bool viaWindow = parser.isSet(QStringLiteral("window"));
    const int cold = std::max(0, parser.value(QStringLiteral("cold")).toInt());
    const bool child = parser.isSet(QStringLiteral("child"));
    if (bench.month < 1 || bench.month > 12) {
        std::fprintf(stderr, "qv_bench_generation: invalid month\n");
        return 2;
    }
    const QStringList runs = parser.value(QStringLiteral("runs")).split(u',');
    const std::vector<int> scales = listOf(parser.value(QStringLiteral("scales")));
    const std::vector<int> copies = listOf(parser.value(QStringLiteral("plan-copies")));

    try {
        if (parser.isSet(QStringLiteral("cold-limit"))) {
            const int scale = scales.empty() ? 1 : scales.front();
            const int n = copies.empty() ? 1 : copies.front();
            int failures = 0;
            const std::vector<std::int64_t> times =
                bench.coldLimit(bench.install(scale, n), parser.value(QStringLiteral("cold-limit")), failures);
            QStringList printed;
            for (std::int64_t t : times)
                printed.append(QString::number(t));
            out() << "CHILD-LIMIT " << failures << ' ' << printed.join(u',') << '\n';
            out().flush();
            return 0;
        }
        if (child) {
            // One cold first run: the database's corrections not yet applied,
            // nothing prepared, the engine's cache empty.
            bench.warmup = false;
            bench.uncached = false;
            bench.repeat = 1;
            const bool monthly = runs.contains(QStringLiteral("monthly"));
            const int scale = scales.empty() ? 1 : scales.front();
            const int n = copies.empty() ? 1 : copies.front();
            const demo::Installation at = bench.install(scale, n);
            if (bench.limit)
                bench.statementsOut = at.root + QStringLiteral("cold-statements.bin");
            Measured m = bench.measure(at, monthly,
                                       QStringLiteral("cold first %1 run%2, %3")
                                           .arg(monthly ? QStringLiteral("monthly") : QStringLiteral("planning"),
                                                viaWindow ? QStringLiteral(" through the window")
                                                          : QStringLiteral(" without the window"),
                                                n > 1 ? QStringLiteral("plan ×%1").arg(n)
                                                      : QStringLiteral("scale %1").arg(scale)),
                                       viaWindow);
            report(m);
            std::int64_t limitNs = 0;
            for (std::int64_t t : m.replayNs)
                limitNs += t;
            // The cold engine limit: the same statements in another fresh
            // process, on the database put back as the demo made it.
            std::int64_t coldLimitNs = 0;
            if (bench.limit) {
                Bench::restorePristine(at);
                QStringList arguments{QStringLiteral("--dir"), bench.folder, QStringLiteral("--cold-limit"),
                                      bench.statementsOut};
                arguments << (n > 1 ? QStringLiteral("--plan-copies") : QStringLiteral("--scales"))
                          << QString::number(n > 1 ? n : scale);
                const QString printed = runChild(arguments);
                QFile::remove(bench.statementsOut);
                Measured cold = m;
                cold.label = m.label + QStringLiteral(", against its cold engine limit");
                cold.replayed = false;
                for (const QString& line : printed.split(u'\n'))
                    if (line.startsWith(QStringLiteral("CHILD-LIMIT "))) {
                        cold.replayFailures = line.section(u' ', 1, 1).toInt();
                        cold.replayNs.clear();
                        for (const QString& t : line.section(u' ', 2, 2).split(u',', Qt::SkipEmptyParts))
                            cold.replayNs.push_back(t.toLongLong());
                        cold.replayed = cold.replayNs.size() == m.replayNs.size();
                    }
                if (cold.replayed) {
                    cold.limitMs.clear();
                    for (std::int64_t t : cold.replayNs)
                        coldLimitNs += t;
                    report(cold);
                } else {
                    out() << "the cold engine limit could not be measured\n";
                }
            }
            out() << "CHILD-RESULT " << num(ms(m.profile.total.nanoseconds), 3) << ' ' << num(ms(limitNs), 3) << ' '
                  << num(ms(coldLimitNs), 3) << '\n';
            out().flush();
            return 0;
        }

        // Every measure of one kind of run on one installation: the cold
        // first runs, then the warm run, without and with the window.
        const auto measureAll = [&](bool monthly, int scale, int n, std::vector<Measured>& warm,
                                    std::vector<Measured>& warmWindow) {
            const demo::Installation at = bench.install(scale, n);
            const QString kind = monthly ? QStringLiteral("monthly") : QStringLiteral("planning");
            const QString size = n > 1 ? QStringLiteral("plan ×%1").arg(n) : QStringLiteral("scale %1").arg(scale);
            const QString what = monthly ? QStringLiteral("monthly run %1/2016, entity %2, %3")
                                               .arg(bench.month, 2, 10, QChar(u'0'))
                                               .arg(bench.entityChoice, size)
                                         : QStringLiteral("planning run, %1").arg(size);
            if (cold > 0) {
                QStringList arguments{QStringLiteral("--dir"),    bench.folder,
                                      QStringLiteral("--runs"),   kind,
                                      QStringLiteral("--entity"), bench.entityChoice,
                                      QStringLiteral("--month"),  QString::number(bench.month),
                                      QStringLiteral("--child")};
                arguments << (n > 1 ? QStringLiteral("--plan-copies") : QStringLiteral("--scales"))
                          << QString::number(n > 1 ? n : scale);
                if (!bench.limit)
                    arguments << QStringLiteral("--no-limit");
                coldRuns(at, arguments, cold, QStringLiteral("cold first run without the window, ") + what);
                if (viaWindow)
                    coldRuns(at, arguments << QStringLiteral("--window"), cold,
                             QStringLiteral("cold first run through the window, ") + what);
            }
            warm.push_back(bench.measure(at, monthly, what));
            report(warm.back());
            if (viaWindow) {
                warmWindow.push_back(bench.measure(at, monthly, what + QStringLiteral(" through the window"), true));
                report(warmWindow.back());
            }
        };

        std::vector<Measured> planning;
        std::vector<Measured> planningWindow;
        std::vector<Measured> monthly;
        std::vector<Measured> monthlyWindow;
        if (runs.contains(QStringLiteral("planning"))) {
            if (!copies.empty()) {
                for (int n : copies)
                    measureAll(false, 1, n, planning, planningWindow);
            } else {
                for (int s : scales)
                    measureAll(false, s, 1, planning, planningWindow);
            }
        }
        if (runs.contains(QStringLiteral("monthly")))
            for (int s : scales)
                measureAll(true, s, 1, monthly, monthlyWindow);
        growth(planning, QStringLiteral("planning run"));
        growth(monthly, QStringLiteral("monthly run"));
        growth(monthlyWindow, QStringLiteral("monthly run through the window"));
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "qv_bench_generation: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
