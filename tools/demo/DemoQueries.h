#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace platform::db {
class Connection;
}

namespace demo {

// The first column of the first row the query gives (a null value without rows).
QVariant firstValue(platform::db::Connection& c, const QString& sql, const QVariantList& values = {});
// The first column of every row the query gives, in its order.
std::vector<QVariant> firstColumn(platform::db::Connection& c, const QString& sql, const QVariantList& values = {});

} // namespace demo
