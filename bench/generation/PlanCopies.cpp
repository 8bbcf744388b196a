/*
 * Duplicates a budget plan inside the open database so that it appears `times` times in all, for
 * benchmarking on larger data. copyPlan reads every programme, action, expense and revenue row
 * once through readAll and holds them in memory. It then inserts copy k (for k from 1 to times-1)
 * with keys shifted by k times a power-of-ten stride from strideAbove and with programme codes
 * renamed through a per-copy map. All reads and inserts run inside one transaction that is
 * committed only after the last copy.
 */
#include "PlanCopies.h"

#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace bench {

namespace {

using platform::db::Connection;

// Column names and row values in matching order, so value i of each row belongs to columns[i].
struct Rows
{
    QStringList columns;
    std::vector<QVariantList> values;
};

// The columns of `table` that take values (computed ones left out), in order.
QStringList writableColumns(Connection& c, const QString& table)
{
    QStringList columns;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL "
        "ORDER BY RF.RDB$FIELD_POSITION"));
    q.execute({table});
    while (q.next())
        columns.append(q.value(0).toString());
    return columns;
}

// Every row of `table` that `where` keeps (an SQL condition on the alias D), ordered by `key`.
Rows readAll(Connection& c, const QString& table, const QString& key, const QString& where = {})
{
    QStringList selected;
    for (const QString& column : writableColumns(c, table))
        selected.append(QStringLiteral("D.") + column);
    // With an empty `where` the clause is left out entirely, so the query has no dangling WHERE.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 D %3 ORDER BY D.%4")
                            .arg(selected.join(u", "), table, where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where, key);
    Rows rows;
    platform::db::Query q = c.query(sql);
    q.execute();
    // Column names come from the result fields, so the later INSERT lists them in the same order
    // as the stored values.
    for (int i = 0; i < q.fieldCount(); ++i)
        rows.columns.append(q.field(i).name);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.append(q.value(i));
        rows.values.push_back(row);
    }
    return rows;
}

// Builds a parameterised INSERT with one placeholder per column, e.g. three columns give "VALUES
// (?, ?, ?)".
QString insertOf(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", "));
}

// Inserts every row of `rows` once more, with the key column moved by
// `offset` and the programme column (when given) through `programme`.
void insertCopy(Connection& c, const QString& table, const Rows& rows, const QString& key, int offset,
                const QString& programmeColumn, const QHash<QString, QString>& programme)
{
    platform::db::Query insert = c.query(insertOf(table, rows.columns));
    const int keyAt = static_cast<int>(rows.columns.indexOf(key));
    const int programmeAt = programmeColumn.isEmpty() ? -1 : static_cast<int>(rows.columns.indexOf(programmeColumn));
    // Each row is taken by value, so the edits below never touch the stored originals and every
    // copy starts from the same data.
    for (QVariantList row : rows.values) {
        row[keyAt] = row.at(keyAt).toInt() + offset;
        if (programmeAt >= 0)
            row[programmeAt] = programme.value(row.at(programmeAt).toString(), row.at(programmeAt).toString());
        insert.execute(row);
    }
}

// Returns the smallest of 1000, 10000, 100000 and so on that is strictly above the first value
// `sql` returns. A maximum of 2345 gives 10000, and an empty table, whose MAX reads as 0, gives
// 1000.
int strideAbove(Connection& c, const QString& sql)
{
    platform::db::Query q = c.query(sql);
    q.execute();
    const int max = q.next() ? q.value(0).toInt() : 0;
    q.close();
    int stride = 1000;
    while (stride <= max)
        stride *= 10;
    return stride;
}

} // namespace

void copyPlan(Connection& c, int times)
{
    // The existing plan counts as the first copy, so one or fewer copies adds nothing.
    if (times <= 1)
        return;
    platform::db::Transaction transaction(c);
    const Rows programmes = readAll(c, QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA"));
    const Rows actions = readAll(c, QStringLiteral("PPA_ACOES"), QStringLiteral("ID"));
    const Rows expense = readAll(c, QStringLiteral("DESORC"), QStringLiteral("FICHA"));
    // Only distribution rows whose FICHA exists in DESORC are copied, and likewise for RECDIS
    // against RECORC below.
    const Rows sheetsOfExpense =
        readAll(c, QStringLiteral("DESDIS"), QStringLiteral("FICHA"),
                QStringLiteral("EXISTS (SELECT 1 FROM DESORC O WHERE O.FICHA = D.FICHA)"));
    const Rows forecast = readAll(c, QStringLiteral("RECORC"), QStringLiteral("FICHA"));
    const Rows sheets = readAll(c, QStringLiteral("RECDIS"), QStringLiteral("FICHA"),
                                QStringLiteral("EXISTS (SELECT 1 FROM RECORC O WHERE O.FICHA = D.FICHA)"));
    const int programmeCount = static_cast<int>(programmes.values.size());
    // New programme codes start at 100, above the demo's own, and keep four digits.
    if (100 + times * programmeCount > 9999)
        throw platform::Error(QStringLiteral("O plano não cabe %1 vezes nos códigos de programa.").arg(times));
    const int actionStride = strideAbove(c, QStringLiteral("SELECT MAX(ID) FROM PPA_ACOES"));
    // The stride covers FICHA values in both DESORC and DESDIS because both tables get the same
    // offset.
    const int expenseStride = strideAbove(
        c, QStringLiteral("SELECT MAX(FICHA) FROM (SELECT FICHA FROM DESORC UNION ALL SELECT FICHA FROM DESDIS)"));
    const int sheetStride = strideAbove(c, QStringLiteral("SELECT MAX(FICHA) FROM RECDIS"));
    const QHash<QString, QString> none;
    for (int k = 1; k < times; ++k) {
        QHash<QString, QString> programme;
        for (int i = 0; i < programmeCount; ++i)
            programme.insert(programmes.values[static_cast<std::size_t>(i)].at(0).toString(),
                             QStringLiteral("%1").arg(100 + k * programmeCount + i, 4, 10, QChar(u'0')));
        Rows renamed = programmes;
        for (QVariantList& row : renamed.values)
            row[0] = programme.value(row.at(0).toString());
        platform::db::Query insert = c.query(insertOf(QStringLiteral("TABPROGRAMA"), renamed.columns));
        for (const QVariantList& row : renamed.values)
            insert.execute(row);
        insertCopy(c, QStringLiteral("PPA_ACOES"), actions, QStringLiteral("ID"), k * actionStride,
                   QStringLiteral("PROGRAMA"), programme);
        insertCopy(c, QStringLiteral("DESORC"), expense, QStringLiteral("FICHA"), k * expenseStride,
                   QStringLiteral("PROGRAMA"), programme);
        insertCopy(c, QStringLiteral("DESDIS"), sheetsOfExpense, QStringLiteral("FICHA"), k * expenseStride,
                   QStringLiteral("PROGRAMA"), programme);
        insertCopy(c, QStringLiteral("RECDIS"), sheets, QStringLiteral("FICHA"), k * sheetStride, QString(), none);
        insertCopy(c, QStringLiteral("RECORC"), forecast, QStringLiteral("FICHA"), k * sheetStride, QString(), none);
    }
    transaction.commit();
}

} // namespace bench
