/*
 * The constructor reads the table's stored columns from the database catalogue once and turns them
 * into one INSERT ... SELECT from the same table, where each replaced column becomes a placeholder
 * and every other column is copied by name. copy() then only binds values and runs that statement.
 * The select-list placeholders come before the WHERE conditions, so values are bound in that
 * order: replaced values first, in column order, then match values.
 */
#include "demo/RowCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace demo {

RowCopy::RowCopy(platform::db::Connection& connection, const QString& table, const QStringList& match,
                 const QStringList& replaced)
    : m_c(connection)
{
    QStringList columns;
    // The stored columns: a computed one takes no value.
    platform::db::Query q = connection.query(
        QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                       "WHERE R.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL ORDER BY R.RDB$FIELD_POSITION"));
    q.execute({table});
    while (q.next())
        columns.append(q.value(0).toString());
    q.close();
    QStringList values;
    // Example: for columns A, B, C with replaced = {C, A}, the select list is "?, B, ?" and
    // m_order is {1, 0}, the positions of A and C in `replaced`.
    for (const QString& column : columns) {
        const qsizetype index = replaced.indexOf(column);
        values.append(index < 0 ? column : QStringLiteral("?"));
        if (index >= 0)
            m_order.append(index);
    }
    QStringList conditions;
    for (const QString& column : match)
        conditions.append(column + QStringLiteral(" = ?"));
    m_sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                     conditions.join(QStringLiteral(" AND ")));
}

void RowCopy::copy(const QVariantList& matchValues, const QVariantList& replacedValues)
{
    QVariantList bound;
    // m_order follows the select list, so each replacedValues.at(index) lands on its column's
    // placeholder. A replaced name that is not a stored column is never bound.
    for (qsizetype index : m_order)
        bound.append(replacedValues.at(index));
    bound.append(matchValues);
    m_c.execute(m_sql, bound);
}

} // namespace demo
