#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::db {

struct ConnectionState;

// A statement as the connection ran it: its text and the values bound to its
// placeholders, in their order.
struct ExecutedStatement
{
    QString sql;
    QVariantList values;
};

// What a transaction may do.
enum class TransactionMode
{
    ReadWrite,
    // Reads only: the engine refuses any change. A read committed one that
    // only reads costs the engine nothing to start or keep open, so a long
    // piece of reading work runs all its statements in one.
    ReadOnly,
};

// A connection to the accounting database of the exercise year: Firebird 3,
// SQL dialect 3, character set WIN1252. The database text is a file path,
// which the embedded engine opens itself, or "host:path" for a server.
//
// Transactions are read committed and wait on locks. Without an explicit
// transaction every statement commits by itself. Statements are prepared once
// per connection: query() hands out the prepared statement of the same SQL
// text when it is free, so a lookup run for every record costs one prepare.
//
// Failures throw DatabaseError. The password never appears in any message.
//
// It speaks the Firebird client library directly rather than through QtSql's
// driver, which cannot give what the system needs: that driver reports the
// SQLCODE (-803) instead of the engine's error code (335544665) that the error
// translation looks up, always starts snapshot transactions, ignores the
// WIN1252 connection character set, and passes NUMERIC values through double.
class Connection
{
public:
    static QString defaultUser() { return QStringLiteral("JGTRGPA1"); }

    // Connects at once; a failure names the database in its message. With a
    // timeout, a server that does not answer within it (one that accepts the
    // connection and stays silent too) fails with a message that says so and
    // names the server. A database without a server ("path" or "C:\\path")
    // is opened by the embedded engine alone, without the timeout, and one
    // that another process holds fails at once with "O banco de dados … está
    // em uso por outro programa.". A user name or password longer than 255
    // bytes is an error, never cut.
    Connection(const QString& database, const QString& password, const QString& user = defaultUser(),
               int connectTimeoutSeconds = 0);
    // Rolls back an open transaction and closes every statement.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Ends the attachment as the destructor does, but the object stays: whoever
    // still holds it (a piece of work that began before the connection was
    // lost or made anew) gets a DatabaseError at its next statement instead of
    // reaching freed memory. Queries taken before throw too. Closing twice
    // does nothing.
    void close() noexcept;
    // Closes and connects again, as the constructor does, in this same object:
    // a failure leaves it closed. What was set on the object (read-only, the
    // statement cache, the execution observer) and its counters carry on.
    void reconnect(const QString& database, const QString& password, const QString& user = defaultUser(),
                   int connectTimeoutSeconds = 0);
    // Attached to the database (not closed, nor failed to connect again).
    bool isOpen() const;
    // Counts the attachments this object has made: a piece of work that
    // notes it can tell that the connection it began on is gone, even when
    // the object was connected again since.
    std::uint64_t attachmentNumber() const;

    const QString& database() const;
    const QString& user() const;

    // From now on every transaction, explicit or not, only reads: a statement
    // that would change the database fails (another exercise's database,
    // opened to be read beside this one).
    void setReadOnly(bool readOnly);
    bool readOnly() const;

    // Throws when one is already open. On a read-only connection every
    // transaction reads only, whatever the mode.
    void startTransaction(TransactionMode mode = TransactionMode::ReadWrite);
    void commit();
    void rollback();
    bool inTransaction() const;

    // The prepared statement for `sql`, not yet run.
    Query query(const QString& sql);
    // Runs a statement that returns no rows; the rows it changed (-1 when unknown).
    int execute(const QString& sql, const QVariantList& values = {});
    // Runs a statement without preparing it for reuse and without parameters:
    // data definition and script statements.
    void executeImmediate(const QString& sql);

    // Statements kept prepared, and how many prepares the connection has made.
    std::size_t cachedStatementCount() const;
    std::uint64_t prepareCount() const;
    // How many times the connection has run a statement (script statements
    // run without preparing included). A test compares it before and after a
    // piece of work to show that its statements do not grow with its rows.
    std::uint64_t executionCount() const;
    // Rows fetched from the engine by the connection's queries.
    std::uint64_t fetchCount() const;
    // Transactions started: explicit ones and those a statement run outside
    // one starts (and commits) for itself.
    std::uint64_t transactionCount() const;
    // Table rows the engine has read for this connection since it attached,
    // by a full scan of the table or through an index: what its queries cost
    // the database, whatever they returned. Asks the engine each time (for
    // measuring work, not for every statement).
    struct RecordReads
    {
        std::uint64_t sequential = 0;
        std::uint64_t indexed = 0;
    };
    RecordReads recordReads() const;
    // With the cache off every query() prepares its statement anew and frees
    // it when done (a measure of what the cache saves); on by default.
    // Turning it off frees the statements kept that no query is using.
    void setStatementCacheEnabled(bool enabled);
    bool statementCacheEnabled() const;
    // Called with every statement the connection runs, before it runs (script
    // statements included); an empty function stops it. For measuring work
    // (the generation benchmark replays what a run executed).
    void setExecutionObserver(std::function<void(const ExecutedStatement&)> observer);
    // Frees the statements kept prepared that no query is using (after the
    // structure of the database changed, for instance).
    void clearStatementCache();

    // Creates an empty database file (page size 8192, default character set
    // WIN1252, dialect 3) owned by `user`. Fails when the file exists.
    static void createDatabase(const QString& path, const QString& password, const QString& user = defaultUser());

private:
    void attach(const QString& password, int connectTimeoutSeconds);

    std::unique_ptr<ConnectionState> m_state;
};

} // namespace platform::db
