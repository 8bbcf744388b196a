#pragma once

#include "platform/data/DataProvider.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class ParamList;
}

namespace platform::db {

class Connection;

// The data provider of the in-memory datasets on a Firebird connection: it
// opens a dataset's query into it and writes its pending changes back.
//
// Opening streams the rows of the prepared statement straight into the
// dataset, each value converted once (CHAR without its trailing blanks,
// NUMERIC/DECIMAL exactly as platform::Currency, TIMESTAMP as a UTC-spec
// wall-clock QDateTime); parameters are bound by name.
//
// Writing: the table is the dataset's update table or else the first table of
// the FROM clause of its query; rows are identified by the given key fields,
// else by the table's primary key, else (a table without one, such as the
// client row of CADCLI) by the old values of every non-BLOB column of the table
// that the dataset holds, a null old value compared with IS NULL. Only columns
// of that table are written (joined, computed and aliased-expression columns
// never are); an insert leaves out the columns that are null, so that the
// column defaults and the key triggers of the database apply. All changes run in
// one transaction (the caller's when one is open); statements and the table
// descriptions are prepared and read once per connection.
class DbDataProvider : public platform::DataProvider
{
public:
    // The provider asks `connection` for the connection at every open and
    // apply, so that whoever owns it may connect, or connect again, there.
    explicit DbDataProvider(std::function<Connection&()> connection);
    // A provider on one connection that outlives it.
    explicit DbDataProvider(Connection& connection);
    ~DbDataProvider() override;

    void fetch(const QString& commandText, const platform::ParamList& params, platform::DataSetBuilder& out) override;
    std::vector<platform::ChangeResult> applyChanges(const platform::UpdateTarget& target,
                                                     const std::vector<platform::Change>& changes,
                                                     int maxErrors) override;

    // Runs a statement that returns no rows with the parameters bound by name
    // (a dataset's command text run as a statement); the rows it changed, -1
    // when unknown.
    int execute(const QString& commandText, const platform::ParamList& params);

    // Forgets the table descriptions read so far (the structure changed, or the
    // connection now points at another database).
    void clearTableCache();

private:
    struct Table
    {
        QString name;           // as the engine spells it
        QStringList columns;    // every column, in position order
        QStringList writable;   // columns that take values (not COMPUTED BY)
        QStringList comparable; // columns that a WHERE may compare (not BLOB)
        QStringList primaryKey; // in key order; empty when the table has none
    };
    struct Plan;

    Connection& connection();
    const Table& table(Connection& c, const QString& name);
    Plan plan(Connection& c, const platform::UpdateTarget& target);
    platform::ChangeResult apply(Connection& c, const Plan& plan, const platform::Change& change);
    std::optional<std::vector<QVariant>> readBack(Connection& c, const Plan& plan, const platform::Change& change);

    std::function<Connection&()> m_connection;
    const Connection* m_cachedFor = nullptr;
    std::uint64_t m_cachedAttachment = 0;
    QString m_cachedDatabase;
    QHash<QString, Table> m_tables; // by the engine's spelling of the name
};

// The first table of the FROM clause of a SELECT, as the engine spells it
// (unquoted names in capitals, quoted ones as written); empty when the text
// names none (an expression, a procedure call with arguments, no FROM).
QString firstTableOfSelect(const QString& sql);

// The file name of the Firebird library that a connection to `database` needs
// and cannot find: for a local database (a path, not "server:path") the
// embedded engine that the client library's configuration names as provider
// ("libEngine12.so" for Firebird 3), looked for in the client's plugin folder.
// Empty when nothing is missing. The client library itself is linked into the
// program: without it the program does not start at all.
QString missingFirebirdLibrary(const QString& database);

} // namespace platform::db
