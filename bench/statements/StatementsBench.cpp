// How long each statement of the hub takes on a demo installation, and what
// it costs the database: every item the hub prints, on the three tabs,
// through the hub's own preparation and dispatch ("Imprimir"), for the month
// and entity choice given. For each statement it prints the time to the laid
// out document and to its PDF, the pages, the statements executed, the table
// rows the database read for them (by full scans and through indexes), the
// process's peak memory while it ran, and the engine limit with the ratio.
//
// - Each statement runs once unmeasured (so that its statements are prepared
//   and the database's pages read), then --repeat times; the medians are
//   reported (a shared machine has busy moments).
// - The engine limit: every statement the print executed, executed again with
//   the same values in one transaction (rolled back), each prepared once and
//   its rows fetched with nothing done to them; for each statement its fastest
//   replay over the repetitions. Print ÷ limit is what the program adds to the
//   database's own work (the data builders, the layout).
// - The two items that open a dialog of their own ("Balancete Financeiro
//   KLAV", "Acompanhamento Orçamentário") run what their dialog's "OK" runs,
//   with the hub's month (its last day as the reference date) and entity.
// - Items that ask for a selection first (contract and procurement ranges)
//   get none, as without a window.
//
// With several months (--months) it ends with the rows each statement read
// per month: the rows a statement reads should grow with the period it
// covers, not with the whole year's table.
//
// Not a test: numbers depend on the machine; docs/PERFORMANCE.md keeps them.
//
// Usage: qv_bench_statements --dir FOLDER [--scales 1,10,100] [--months 6] [--entity 0|N]
//                            [--items TEXT] [--repeat N] [--no-limit] [--no-pdf] [--rebuild]
//                            [--dump FOLDER]
//
// --dump writes the page dump of each print (the first measured one) into the
// folder, one file per statement, month and entity choice: two builds of the
// program compared file by file show that a change left every page as it was.
#include "BenchCommon.h"

#include "app/BaseDados.h"
#include "demo/Installation.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/files/ProgramInfo.h"
#include "platform/report/PdfExport.h"
#include "statements/Catalogo.h"
#include "statements/ContextoImpressao.h"
#include "statements/Leitura.h"
#include "statements/StatementRegistry.h"
#include "statements/monthly/AcompOrcamentario.h"
#include "statements/monthly/Financeiro.h"
#include "statements/PageDump.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using bench::listOf;
using bench::ms;
using bench::now;
using bench::out;
using bench::peakMemoryMb;
using bench::replay;
using bench::resetPeakMemory;
using platform::db::Connection;
using platform::db::ExecutedStatement;
using statements::Aba;


template <typename T>
T median(std::vector<T> values)
{
    if (values.empty())
        return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The host of the hub without a screen: it keeps the documents shown and the
// boxes asked, and chooses nothing in a selection dialog.
class BenchHost : public statements::StatementHost
{
public:
    platform::Prompter& prompter() override { return boxes; }
    app::ShowReport showReport() override
    {
        return [this](platform::report::Document document, const app::PrintSettings&) {
            documents.push_back(std::move(document));
        };
    }

    platform::RecordingPrompter boxes;
    std::vector<platform::report::Document> documents;
};

// What the two dialogs' "OK" runs, with the hub's month and entity.
void balanceteFinanceiro(const statements::ContextoImpressao& contexto, statements::StatementHost& host)
{
    statements::EntradaFinanceiro e;
    e.mesIndex = contexto.mesIndex;
    e.opcao = contexto.RgEntidade;
    e.empresa = contexto.EdtEmpresa;
    e.grupo = contexto.EdtGrupo;
    e.nomeGrupo = contexto.NomeGrupo;
    e.exercicio = contexto.exercicio;
    statements::ServicosDM servicos;
    // As the dialog's OK: the balance sheet's reads in one read-only transaction.
    const auto impressao = statements::emLeitura(
        *app::DM, [&] { return statements::executaFinanceiro(app::DM->provider(), e, servicos, host.prompter()); });
    if (impressao)
        statements::imprimeFinanceiro(*impressao, contexto, host.showReport());
}

void acompanhamento(const statements::ContextoImpressao& contexto, statements::StatementHost& host)
{
    statements::EntradaAcompanhamento e;
    e.data = contexto.dataFim;
    e.opcao = contexto.RgEntidade;
    e.empresa = contexto.EdtEmpresa;
    e.grupo = contexto.EdtGrupo;
    e.nomeGrupo = contexto.NomeGrupo;
    statements::ServicosDM servicos;
    const statements::ResultadoAcompanhamento r =
        statements::executaAcompanhamento(app::DM->provider(), e, servicos, host.prompter());
    if (r.impressao)
        statements::imprimeAcompanhamento(*r.impressao, contexto, host.showReport());
}

// One print of one item, measured.
struct Sample
{
    std::int64_t documentNs = 0;
    std::int64_t pdfNs = 0;
    int pages = 0;
    qint64 pdfBytes = 0;
    std::uint64_t executions = 0;
    std::uint64_t scanned = 0;
    std::uint64_t byIndex = 0;
    double peakMb = 0;
    int boxes = 0;
    QString firstBox;
    QString error;
    std::vector<ExecutedStatement> statements;
    std::vector<std::int64_t> startedAt; // when each statement started, for QV_BENCH_VERBOSE
};

struct ItemResult
{
    Aba aba = Aba::Anexos;
    int item = 0;
    QString label;
    int month = 6;
    QString refusal; // the hub's refusal, when it printed nothing
    std::vector<Sample> samples;
    std::vector<std::int64_t> replayNs;
    std::vector<QString> replaySql; // the statements replayed, for QV_BENCH_VERBOSE
    std::vector<std::int64_t> printNs; // from each statement's start to the next's, in the print
    int replayFailures = 0;

    std::int64_t documentNs() const
    {
        std::vector<std::int64_t> v;
        for (const Sample& s : samples)
            v.push_back(s.documentNs);
        return median(v);
    }
    std::int64_t pdfNs() const
    {
        std::vector<std::int64_t> v;
        for (const Sample& s : samples)
            v.push_back(s.pdfNs);
        return median(v);
    }
    double peakMb() const
    {
        std::vector<double> v;
        for (const Sample& s : samples)
            v.push_back(s.peakMb);
        return median(v);
    }
    std::int64_t limitNs() const
    {
        std::int64_t sum = 0;
        for (std::int64_t ns : replayNs)
            sum += ns;
        return sum;
    }
};

// The item's text up to its first " - " ("ANEXO VII", "OUTROS - Despesa por
// Elemento" keeps its second part).
QString shortLabel(Aba aba, const QString& text)
{
    const QString tab = aba == Aba::Anexos ? QStringLiteral("anexos") : aba == Aba::Balancetes
                                                                            ? QStringLiteral("mensal")
                                                                            : QStringLiteral("lrf");
    QString t = text;
    if (t.startsWith(QStringLiteral("OUTROS - ")) || t.startsWith(QStringLiteral("QUADRO - ")) ||
        aba == Aba::LrfSimples)
        t = t.section(QStringLiteral(" - "), -1);
    else
        t = t.section(QStringLiteral(" - "), 0, 0);
    return tab + u' ' + t.left(34);
}

class Bench
{
public:
    QString folder;
    std::vector<int> months{6};
    QString entity = QStringLiteral("0");
    QString itemFilter;
    int repeat = 3;
    bool limit = true;
    bool pdf = true;
    bool rebuild = false;
    QString dumpFolder;

    demo::Installation install(int scale)
    {
        const QString where = folder + QStringLiteral("/scale%1").arg(scale);
        demo::Installation at(where);
        // The generation benchmark's marker: both use the same installations.
        const QString marker = at.root + QStringLiteral("BENCH_OK");
        if (rebuild || !QFileInfo::exists(marker) || !QFileInfo::exists(at.databasePath)) {
            QFile::remove(marker);
            out() << "Preparing " << where << " (scale " << scale << ")…\n";
            out().flush();
            QString log;
            QTextStream quiet(&log);
            const std::int64_t start = now();
            demo::Options options;
            options.scale = scale;
            demo::prepareInstallation(where, options,
                                      {QStringLiteral(QV_DEMO_SCRIPTS_DIR), QStringLiteral(QV_DEMO_REFERENCE_DIR)},
                                      quiet);
            QFile done(marker);
            done.open(QIODevice::WriteOnly);
            out() << "  prepared in " << QString::number(ms(now() - start) / 1000, 'f', 1) << " s\n";
        }
        return at;
    }

    std::vector<ItemResult> measure(const demo::Installation& at)
    {
        platform::setProgramDir(at.programFolder);
        platform::RecordingPrompter dmBoxes;
        app::TDM dm(dmBoxes, [] {});
        app::DM = &dm;
        dm.Conexao.open();
        checkIndexes(dm.Conexao.connection());
        std::vector<ItemResult> results;
        for (int month : months)
            for (Aba aba : {Aba::Anexos, Aba::Balancetes, Aba::LrfSimples}) {
                const auto& items = statements::itensAba(aba);
                for (int i = 0; i < static_cast<int>(items.size()); ++i) {
                    const statements::ItemCatalogo& item = items[static_cast<std::size_t>(i)];
                    if (item.desabilitado() || !statements::hasStatement(aba, i))
                        continue;
                    const QString label = shortLabel(aba, item.texto);
                    if (!itemFilter.isEmpty() && !label.contains(itemFilter, Qt::CaseInsensitive) &&
                        !item.texto.contains(itemFilter, Qt::CaseInsensitive))
                        continue;
                    results.push_back(measureItem(dm, aba, i, label, month));
                    report(results.back(), results.size() == 1);
                }
            }
        app::DM = nullptr;
        return results;
    }

private:
    // Says so when the installation lacks the indexes of the period that the
    // statements rely on (made by an older db/: --rebuild makes it anew).
    void checkIndexes(Connection& c)
    {
        QDir schema(QStringLiteral(QV_DEMO_SCRIPTS_DIR "/schema"));
        QStringList missing;
        const QRegularExpression create(QStringLiteral("CREATE\\s+(?:ASC\\w*\\s+|DESC\\w*\\s+)?INDEX\\s+(\\w+)"),
                                        QRegularExpression::CaseInsensitiveOption);
        for (const QString& name : schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(schema.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = create.globalMatch(text); m.hasNext();) {
                const QString index = m.next().captured(1).toUpper();
                platform::db::Query q =
                    c.query(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME"));
                q.execute({index});
                if (!q.next())
                    missing << index;
                q.close();
            }
        }
        if (!missing.isEmpty())
            out() << "warning: the installation lacks the indexes " << missing.join(QStringLiteral(", "))
                  << " of db/ (made before them: --rebuild)\n";
    }

    statements::EntradaImpressao entrada(Aba aba, int item, int month) const
    {
        statements::EntradaImpressao e;
        e.aba = aba;
        e.item = item;
        if (aba == Aba::LrfSimples) {
            e.mesIndex = (month - 1) / 2;
            e.mesTexto = statements::itensBimestre().at(e.mesIndex);
        } else {
            e.mesIndex = month - 1;
            e.mesTexto = statements::itensMes().at(e.mesIndex);
        }
        e.opcao = entity == u"0" ? statements::OpcaoEntidade::Consolidado : statements::OpcaoEntidade::Entidade;
        e.empresa = entity == u"0" ? QString() : entity;
        e.checkUltimaData = true;
        e.exercicio = app::DM->ExercicioAtual;
        e.hoje = QDate(2016, 12, 31);
        return e;
    }

    Sample once(app::TDM& dm, const statements::ContextoImpressao& contexto, bool observe,
                const QString& dumpName = {})
    {
        Sample s;
        Connection& c = dm.Conexao.connection();
        BenchHost host;
        const std::uint64_t executions = c.executionCount();
        const Connection::RecordReads reads = c.recordReads();
        if (observe)
            c.setExecutionObserver([&s](const ExecutedStatement& e) {
                s.statements.push_back(e);
                s.startedAt.push_back(now());
            });
        resetPeakMemory();
        const std::int64_t start = now();
        try {
            statements::despacha(contexto, host);
        } catch (const platform::Error& e) {
            s.error = e.message().simplified();
        }
        s.documentNs = now() - start;
        s.startedAt.push_back(start + s.documentNs);
        c.setExecutionObserver({});
        s.peakMb = peakMemoryMb();
        const Connection::RecordReads after = c.recordReads();
        s.executions = c.executionCount() - executions;
        s.scanned = after.sequential - reads.sequential;
        s.byIndex = after.indexed - reads.indexed;
        s.boxes = static_cast<int>(host.boxes.requests().size());
        if (s.boxes > 0)
            s.firstBox = host.boxes.requests().front().text.simplified().left(60);
        for (const platform::report::Document& d : host.documents)
            s.pages += static_cast<int>(d.pages.size());
        if (!dumpName.isEmpty())
            dump(host.documents, dumpName);
        if (pdf && !host.documents.empty()) {
            QTemporaryDir dir;
            const std::int64_t pdfStart = now();
            int n = 0;
            for (const platform::report::Document& d : host.documents) {
                const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(++n));
                platform::report::writePdf(d, path, platform::report::PdfOptions{});
                s.pdfBytes += QFileInfo(path).size();
            }
            s.pdfNs = now() - pdfStart;
            s.peakMb = std::max(s.peakMb, peakMemoryMb());
        }
        return s;
    }

    // The page dump of each document of a print, one file each.
    void dump(const std::vector<platform::report::Document>& documents, const QString& name) const
    {
        QDir().mkpath(dumpFolder);
        int n = 0;
        for (const platform::report::Document& d : documents) {
            QFile f(dumpFolder + u'/' + name + (n > 0 ? QStringLiteral("_%1").arg(n + 1) : QString()) +
                    QStringLiteral(".txt"));
            ++n;
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(statements::dumpDocument(d).toUtf8());
        }
    }

    ItemResult measureItem(app::TDM& dm, Aba aba, int item, const QString& label, int month)
    {
        ItemResult r;
        r.aba = aba;
        r.item = item;
        r.label = label;
        r.month = month;
        statements::ServicosDM servicos;
        const statements::PreparacaoImpressao p = statements::preparaImpressao(entrada(aba, item, month), servicos);
        if (p.resultado != statements::PreparacaoImpressao::Resultado::Pronto) {
            r.refusal = p.recusa.text.simplified();
            if (r.refusal.isEmpty())
                r.refusal = QStringLiteral("signatures not defined");
            return r;
        }
        once(dm, p.contexto, false); // prepares and reads the pages
        Connection& c = dm.Conexao.connection();
        QString dumpName;
        if (!dumpFolder.isEmpty())
            dumpName = QStringLiteral("%1_m%2_e%3")
                           .arg(label.simplified().replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                                           QStringLiteral("_")))
                           .arg(month, 2, 10, QChar(u'0'))
                           .arg(entity);
        for (int i = 0; i < repeat; ++i) {
            r.samples.push_back(once(dm, p.contexto, limit, i == 0 ? dumpName : QString()));
            Sample& s = r.samples.back();
            if (limit) {
                int failures = 0;
                std::vector<std::int64_t> times = replay(c, s.statements, failures);
                r.replayFailures = std::max(r.replayFailures, failures);
                if (r.replaySql.size() != s.statements.size()) {
                    r.replaySql.clear();
                    for (const ExecutedStatement& e : s.statements)
                        r.replaySql.push_back(e.sql.simplified());
                    r.printNs.clear();
                    for (std::size_t k = 0; k + 1 < s.startedAt.size(); ++k)
                        r.printNs.push_back(s.startedAt[k + 1] - s.startedAt[k]);
                }
                if (r.replayNs.size() != times.size())
                    r.replayNs = std::move(times);
                else
                    for (std::size_t k = 0; k < times.size(); ++k)
                        r.replayNs[k] = std::min(r.replayNs[k], times[k]);
            }
            s.statements.clear();
        }
        return r;
    }

public:
    static QString pad(const QString& text, int width)
    {
        return width < 0 ? text.leftJustified(-width) : text.rightJustified(width);
    }

    void report(const ItemResult& r, bool header)
    {
        QTextStream& o = out();
        if (header)
            o << pad(QStringLiteral("statement"), -42) << pad(QStringLiteral("mon"), 4) << pad(QStringLiteral("doc ms"), 10)
              << pad(QStringLiteral("pdf ms"), 9) << pad(QStringLiteral("pages"), 6) << pad(QStringLiteral("exec"), 6)
              << pad(QStringLiteral("scanned"), 10) << pad(QStringLiteral("by index"), 10)
              << pad(QStringLiteral("peak MB"), 8) << pad(QStringLiteral("limit ms"), 10)
              << pad(QStringLiteral("÷limit"), 8) << "  boxes\n";
        o << pad(r.label, -42) << pad(QString::number(r.month), 4);
        if (!r.refusal.isEmpty()) {
            o << "  refused: " << r.refusal << '\n';
            o.flush();
            return;
        }
        const Sample& s = r.samples.front();
        const double limitMs = ms(r.limitNs());
        o << pad(QString::number(ms(r.documentNs()), 'f', 1), 10) << pad(QString::number(ms(r.pdfNs()), 'f', 1), 9)
          << pad(QString::number(s.pages), 6) << pad(QString::number(s.executions), 6)
          << pad(QString::number(s.scanned), 10) << pad(QString::number(s.byIndex), 10)
          << pad(QString::number(r.peakMb(), 'f', 0), 8)
          << pad(limit ? QString::number(limitMs, 'f', 1) : QStringLiteral("-"), 10)
          << pad(limit && limitMs > 0 ? QString::number(ms(r.documentNs()) / limitMs, 'f', 2) : QStringLiteral("-"),
                 8);
        if (s.boxes > 0)
            o << "  " << s.boxes << ": " << s.firstBox;
        if (!s.error.isEmpty())
            o << "  error: " << s.error.left(120);
        if (r.replayFailures > 0)
            o << "  (" << r.replayFailures << " failed on replay)";
        o << '\n';
        if (qEnvironmentVariableIsSet("QV_BENCH_VERBOSE") && r.replaySql.size() == r.replayNs.size()) {
            // The statements that took most of the engine's share.
            std::vector<std::size_t> order(r.replayNs.size());
            for (std::size_t k = 0; k < order.size(); ++k)
                order[k] = k;
            std::sort(order.begin(), order.end(),
                      [&r](std::size_t a, std::size_t b) {
                          if (r.printNs.size() == r.replayNs.size())
                              return r.printNs[a] > r.printNs[b];
                          return r.replayNs[a] > r.replayNs[b];
                      });
            // Engine's share, then the print's time from the statement's start
            // to the next one's (its fetch and what the print did with it).
            for (std::size_t k = 0; k < order.size() && k < 8; ++k)
                o << "    " << pad(QString::number(ms(r.replayNs[order[k]]), 'f', 1), 8) << " ms "
                  << pad(order[k] < r.printNs.size() ? QString::number(ms(r.printNs[order[k]]), 'f', 1)
                                                     : QStringLiteral("-"),
                         8)
                  << " ms  " << r.replaySql[order[k]].left(180) << '\n';
        }
        o.flush();
    }
};

void summary(const std::vector<ItemResult>& results, const QString& title)
{
    QTextStream& o = out();
    std::int64_t total = 0;
    std::int64_t limitTotal = 0;
    int over2s = 0;
    int over2x = 0;
    double peak = 0;
    for (const ItemResult& r : results) {
        if (r.samples.empty())
            continue;
        total += r.documentNs();
        limitTotal += r.limitNs();
        if (r.documentNs() > 2'000'000'000)
            ++over2s;
        if (r.limitNs() > 0 && r.documentNs() > 2 * r.limitNs())
            ++over2x;
        peak = std::max(peak, r.peakMb());
    }
    o << "--- " << title << ": " << results.size() << " prints, " << QString::number(ms(total) / 1000, 'f', 2)
      << " s to the documents against an engine limit of " << QString::number(ms(limitTotal) / 1000, 'f', 2)
      << " s; " << over2s << " above 2 s, " << over2x << " above 2× their limit; peak memory "
      << QString::number(peak, 'f', 0) << " MB\n";
    o.flush();
}

// The rows each statement read, month by month: a statement that reads the
// whole year's table reads as much for January as for December.
void rowsByMonth(const std::vector<ItemResult>& results, const std::vector<int>& months)
{
    if (months.size() < 2)
        return;
    QTextStream& o = out();
    o << "\n=== rows read (scanned + by index) by month ===\n" << Bench::pad(QStringLiteral("statement"), -42);
    for (int m : months)
        o << Bench::pad(QString::number(m), 12);
    o << '\n';
    QStringList labels;
    for (const ItemResult& r : results)
        if (!labels.contains(r.label))
            labels << r.label;
    for (const QString& label : labels) {
        o << Bench::pad(label, -42);
        for (int m : months) {
            const auto it = std::find_if(results.begin(), results.end(),
                                         [&](const ItemResult& r) { return r.label == label && r.month == m; });
            o << Bench::pad(it == results.end() || it->samples.empty()
                                ? QStringLiteral("-")
                                : QString::number(it->samples.front().scanned + it->samples.front().byIndex),
                            12);
        }
        o << '\n';
    }
    o.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // The layout measures text with the fonts of the PDF: a GUI application
    // without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Benchmark of the statements of the hub on demo installations."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("dir"), QStringLiteral("Folder of the benchmark's installations (kept between runs)."),
         QStringLiteral("folder")},
        {QStringLiteral("scales"), QStringLiteral("Demo scales, comma separated (1)."), QStringLiteral("list"),
         QStringLiteral("1")},
        {QStringLiteral("months"), QStringLiteral("Months of the prints, comma separated (6)."), QStringLiteral("list"),
         QStringLiteral("6")},
        {QStringLiteral("entity"), QStringLiteral("0 for the consolidated print, or an entity's number (0)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("items"), QStringLiteral("Only the items whose text contains this."), QStringLiteral("text")},
        {QStringLiteral("repeat"), QStringLiteral("Measured prints of each item; the medians are reported (3)."),
         QStringLiteral("n"), QStringLiteral("3")},
        {QStringLiteral("no-limit"), QStringLiteral("Leave out the engine limit.")},
        {QStringLiteral("no-pdf"), QStringLiteral("Leave out the PDF of each document.")},
        {QStringLiteral("rebuild"), QStringLiteral("Make the installations anew.")},
        {QStringLiteral("dump"), QStringLiteral("Write the page dump of each print into this folder."),
         QStringLiteral("folder")},
    });
    parser.process(application);
    if (!parser.isSet(QStringLiteral("dir"))) {
        std::fprintf(stderr, "qv_bench_statements: --dir is required (see --help)\n");
        return 2;
    }
    Bench bench;
    bench.folder = QDir(parser.value(QStringLiteral("dir"))).absolutePath();
    bench.months = listOf(parser.value(QStringLiteral("months")));
    bench.entity = QString::number(parser.value(QStringLiteral("entity")).toInt());
    bench.itemFilter = parser.value(QStringLiteral("items"));
    bench.repeat = std::max(1, parser.value(QStringLiteral("repeat")).toInt());
    bench.limit = !parser.isSet(QStringLiteral("no-limit"));
    bench.pdf = !parser.isSet(QStringLiteral("no-pdf"));
    bench.rebuild = parser.isSet(QStringLiteral("rebuild"));
    if (parser.isSet(QStringLiteral("dump")))
        bench.dumpFolder = QDir(parser.value(QStringLiteral("dump"))).absolutePath();
    for (int m : bench.months)
        if (m < 1 || m > 12) {
            std::fprintf(stderr, "qv_bench_statements: invalid month\n");
            return 2;
        }

    statements::hasStatement(Aba::Anexos, 0); // the program's own registrations first
    // The two items whose dialog asks for the month and entity again.
    statements::registerStatement(Aba::Balancetes, 17, balanceteFinanceiro);
    statements::registerStatement(Aba::Balancetes, 18, acompanhamento);
    try {
        for (int scale : listOf(parser.value(QStringLiteral("scales")))) {
            const demo::Installation at = bench.install(scale);
            out() << "\n=== statements at scale " << scale << ", "
                  << (bench.entity == u"0" ? QStringLiteral("consolidated") : QStringLiteral("entity ") + bench.entity)
                  << ", median of " << bench.repeat << " ===\n";
            const std::vector<ItemResult> results = bench.measure(at);
            summary(results, QStringLiteral("scale %1").arg(scale));
            rowsByMonth(results, bench.months);
        }
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "qv_bench_statements: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
