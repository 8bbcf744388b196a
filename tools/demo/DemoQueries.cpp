/*
 * Two helpers that run a parameterised query and read only its first column, closing the query
 * before returning. firstValue keeps one value and maps both no rows and an SQL null to a null
 * QVariant.
 */
#include "demo/DemoQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace demo {

QVariant firstValue(platform::db::Connection& c, const QString& sql, const QVariantList& values)
{
    platform::db::Query q = c.query(sql);
    q.execute(values);
    const QVariant value = q.next() && !q.isNull(0) ? q.value(0) : QVariant();
    q.close();
    return value;
}

std::vector<QVariant> firstColumn(platform::db::Connection& c, const QString& sql, const QVariantList& values)
{
    std::vector<QVariant> out;
    platform::db::Query q = c.query(sql);
    q.execute(values);
    while (q.next())
        out.push_back(q.value(0));
    q.close();
    return out;
}

} // namespace demo
