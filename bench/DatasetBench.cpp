// How long the in-memory datasets take on 100,000 rows of a journal-like
// table: reading the query forward-only on the connection, opening the same
// query into a dataset, filtering, ordering on two fields and locating.
// Opening must stay within twice the plain fetch.
//
// Usage: qv_bench_dataset [rows]   (default 100000)
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbDataProvider.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using platform::ClientDataSet;
using platform::Currency;
using platform::db::Connection;

namespace {

const QString kPassword = QStringLiteral("vrol");
const QString kQuery =
    QStringLiteral("SELECT ID, EMPRESA, CONTA, HISTORICO, UF, VALOR, DESCONTO, DTLAN FROM LANCAMENTO ORDER BY ID");
// Eight codes drawn with bounded(8), so each one lands on about one row in eight.
const char* const kStates[] = {"SP", "RJ", "MG", "BA", "QV", "PR", "RS", "PE"};

void fill(Connection& c, int rows)
{
    c.executeImmediate(QStringLiteral("CREATE TABLE LANCAMENTO (ID INTEGER NOT NULL PRIMARY KEY, EMPRESA INTEGER, "
                                      "CONTA CHAR(12), HISTORICO VARCHAR(80), UF CHAR(2), VALOR NUMERIC(15,2), "
                                      "DESCONTO NUMERIC(15,2), DTLAN DATE)"));
    // The fixed seed gives the same rows on every run, so the filter's count and the timings
    // compare between runs.
    QRandomGenerator random(2016);
    platform::db::Transaction transaction(c);
    // Prepared once and executed for each row; the single transaction is committed only after the
    // last row.
    auto insert = c.query(QStringLiteral("INSERT INTO LANCAMENTO VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate start(2016, 1, 1);
    for (int id = 1; id <= rows; ++id) {
        const int empresa = 1 + static_cast<int>(random.bounded(12));
        // Values go in column order: CONTA is "1.1." plus five zero-padded digits, VALOR is below
        // 10,000,000 cents, DESCONTO is null for about one row in four (bounded(4) == 0), and
        // DTLAN falls within 366 days from 2016-01-01.
        insert.execute(
            {id, empresa, QStringLiteral("1.1.%1").arg(random.bounded(100000), 5, 10, QLatin1Char('0')),
             QStringLiteral("PAGAMENTO DA NOTA FISCAL %1 REFERENTE A SERVICOS PRESTADOS").arg(id),
             QString::fromLatin1(kStates[random.bounded(8)]),
             QVariant::fromValue(Currency::fromCents(random.bounded(10000000))),
             random.bounded(4) == 0 ? QVariant() : QVariant::fromValue(Currency::fromCents(random.bounded(5000))),
             start.addDays(random.bounded(366))});
    }
    transaction.commit();
}

// The best of `times` runs, in milliseconds.
double best(int times, const std::function<void()>& work)
{
    // It starts far above any real time, so the first run always replaces it.
    double result = 1e18;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        // Keeping the minimum drops runs slowed by other load; nanoseconds / 1e6 gives
        // milliseconds.
        result = std::min(result, timer.nsecsElapsed() / 1e6);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // An argument that is not a number gives 0 rows.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);

    // The temporary folder and the database in it are removed when `folder` goes out of scope at
    // the end of main.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("BENCH.FDB"));
    Connection::createDatabase(path, kPassword);
    Connection connection(path, kPassword);
    QElapsedTimer timer;
    timer.start();
    fill(connection, rows);
    out << "rows:                      " << rows << '\n';
    out << "insert (one transaction):  " << timer.elapsed() << " ms\n";

    // Forward-only, every value of every row read once, as a writer reads them.
    qint64 seen = 0;
    // `seen` accumulates over all three runs, so the printed count covers three passes, not one.
    const double plain = best(3, [&] {
        auto q = connection.query(kQuery);
        q.execute();
        while (q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                seen += q.value(i).isValid() ? 1 : 0;
    });

    platform::db::DbDataProvider provider(connection);
    ClientDataSet cds(QStringLiteral("CdsBench"));
    cds.setProvider(&provider);
    cds.setCommandText(kQuery);
    const double open = best(3, [&] {
        // Closing first makes each of the three runs open and load the records again.
        cds.close();
        cds.open();
    });

    int passing = 0;
    const double filter = best(3, [&] {
        cds.setFiltered(false);
        cds.setFilter(QStringLiteral("UF = 'SP' AND VALOR > 50000 AND DESCONTO IS NOT NULL"));
        cds.setFiltered(true);
        passing = cds.recordCount();
    });
    cds.setFiltered(false);

    const double sort = best(3, [&] {
        // Clearing the index first forces each run to sort again rather than finding the order
        // already set.
        cds.setIndexFieldNames(QString());
        cds.setIndexFieldNames(QStringLiteral("EMPRESA;DTLAN"));
    });

    // Located values taken from random records, so that every locate finds one.
    QRandomGenerator random(7);
    std::vector<QVariantList> ids;
    std::vector<QVariantList> pairs;
    for (int i = 0; i < 1000; ++i) {
        // Record numbers start at 1: bounded(count) gives 0..count-1, and adding 1 shifts that
        // range. The values are read with the EMPRESA;DTLAN order in effect.
        cds.setRecNo(1 + static_cast<int>(random.bounded(cds.recordCount())));
        ids.push_back({cds.fieldByName(QStringLiteral("ID")).value()});
        pairs.push_back(
            {cds.fieldByName(QStringLiteral("EMPRESA")).value(), cds.fieldByName(QStringLiteral("DTLAN")).value()});
    }
    int found = 0;
    // ID is not in the order: every locate scans the records.
    const double locate = best(1, [&] {
        for (const QVariantList& id : ids)
            found += cds.locate(QStringLiteral("ID"), id) ? 1 : 0;
    });
    int foundIndexed = 0;
    // The fields the dataset is ordered on: a binary search.
    const double locateIndexed = best(1, [&] {
        for (const QVariantList& pair : pairs)
            foundIndexed += cds.locate(QStringLiteral("EMPRESA;DTLAN"), pair) ? 1 : 0;
    });

    out << "plain fetch (Query):       " << plain << " ms (" << seen << " values)\n";
    out << "open into ClientDataSet:   " << open << " ms (" << cds.recordCount() << " records), "
        << QString::number(open / plain, 'f', 2) << " x the plain fetch\n";
    out << "filter:                    " << filter << " ms (" << passing << " records pass)\n";
    out << "sort on EMPRESA;DTLAN:     " << sort << " ms\n";
    out << "1000 locates on ID:        " << locate << " ms (" << found << " found; not in the order: a scan)\n";
    out << "1000 locates EMPRESA;DTLAN: " << locateIndexed << " ms (" << foundIndexed
        << " found; the order's fields: a binary search)\n";
    out.flush();
    // The exit code is 1 when opening takes more than twice the plain fetch: for example, plain
    // 400 ms and open 900 ms gives 1.
    return open <= 2 * plain ? 0 : 1;
}
