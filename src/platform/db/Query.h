#pragma once

#include "platform/text/Currency.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace platform::db {

class Statement;

// A prepared statement of a connection, with its bound values and, after a
// SELECT, a forward-only cursor over the rows: each next() fetches one row
// from the engine and value() converts from it, so nothing is copied twice.
//
// Values travel as QVariant: QString, int, qlonglong, double, bool, QDate,
// QTime, QDateTime, QByteArray and platform::Currency; a null QVariant is SQL
// NULL. Placeholders are "?" (bound by position, from 0) or ":NAME" (bound by
// name, any case; every occurrence of the name takes the value).
//
// Outside an explicit transaction a statement commits by itself: a change at
// once, a SELECT when its last row has been read, the query is closed or run
// again. Obtained from Connection::query(); movable, not copyable; it must not
// outlive its connection's use (after the connection is gone it throws).
class Query
{
public:
    Query(Query&& other) noexcept;
    Query& operator=(Query&& other) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query();

    const QString& sql() const;
    int parameterCount() const;
    Query& bind(int index, const QVariant& value);
    Query& bind(const QString& name, const QVariant& value);
    void clearBindings();

    // Runs the statement with the bound values; every placeholder must have one.
    void execute();
    // Binds `values` by position first.
    void execute(const QVariantList& values);

    // True when the statement returns rows (SELECT, selectable procedures, RETURNING).
    bool returnsRows() const;
    // Moves to the next row; false after the last one.
    bool next();
    int fieldCount() const;
    const Field& field(int index) const;
    // Position of the column with that name (any case), -1 when there is none.
    int indexOf(const QString& name) const;
    QVariant value(int index) const;
    // Throws DatabaseError when the statement has no column of that name.
    QVariant value(const QString& name) const;
    bool isNull(int index) const;
    // Rows inserted, updated or deleted by the last execute(), -1 when unknown.
    int rowsAffected() const;
    // Ends the cursor early (and its own transaction, outside an explicit one).
    void close();

private:
    friend class Connection;
    explicit Query(std::shared_ptr<Statement> statement);
    Statement& statement() const;

    std::shared_ptr<Statement> m_statement;
};

} // namespace platform::db
