#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db {
class Connection;
}

namespace demo {

// Copies rows of a table under other keys, with some columns given anew and
// the others as they are: one prepared INSERT ... SELECT for all the copies.
// The rows copied are those whose `match` columns hold the values given to
// copy(); the `replaced` columns take the values given with them.
class RowCopy
{
public:
    RowCopy(platform::db::Connection& connection, const QString& table, const QStringList& match,
            const QStringList& replaced);

    // Copies the rows matching `matchValues` (in the order of `match`), with
    // `replacedValues` (in the order of `replaced`) for the replaced columns.
    void copy(const QVariantList& matchValues, const QVariantList& replacedValues);

private:
    platform::db::Connection& m_c;
    QString m_sql;
    // For each placeholder of the select list, the index of its replaced column.
    QList<qsizetype> m_order;
};

} // namespace demo
