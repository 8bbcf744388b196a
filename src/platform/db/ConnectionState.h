#pragma once

#include "platform/db/Connection.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <ibase.h>
#include <list>
#include <memory>
#include <unordered_set>

namespace platform::db {

class Statement;

// What a connection shares with its statements. Internal to this library.
struct ConnectionState
{
    QString database;
    QString user;
    isc_db_handle db = 0;
    // Attachments made by the connection object (Connection::attachmentNumber).
    std::uint64_t attachments = 0;
    // The explicit transaction, 0 when statements commit by themselves.
    isc_tr_handle transaction = 0;
    // Every transaction reads only (Connection::setReadOnly).
    bool readOnly = false;
    std::uint64_t prepares = 0;
    // Statements run on the engine (each execute of a prepared statement).
    std::uint64_t executions = 0;
    // Rows fetched from the engine.
    std::uint64_t fetches = 0;
    // Transactions started, explicit or a statement's own.
    std::uint64_t transactions = 0;
    // Off: every query prepares its statement anew and frees it after use.
    bool cacheEnabled = true;
    // Told of every statement run (Connection::setExecutionObserver).
    std::function<void(const ExecutedStatement&)> observer;

    // Prepared statements by SQL text, most recently used first.
    std::list<std::shared_ptr<Statement>> cache;
    QHash<QString, std::list<std::shared_ptr<Statement>>::iterator> cacheBySql;
    // Every statement alive, cached or not, so that closing the connection can free them.
    std::unordered_set<Statement*> statements;

    // Throws when the connection was closed: a statement on a dead handle
    // would only get the engine's "invalid database handle".
    void checkOpen(const QString& sql = {}) const;
    // A new read committed, wait-on-lock transaction; one that only reads
    // when asked or when the connection is read-only.
    isc_tr_handle startTransaction(const QString& sql = {}, bool readOnlyTransaction = false);
    void commit(isc_tr_handle& handle, const QString& sql = {});
    // Never throws: used on the way out of a failure.
    void rollbackQuietly(isc_tr_handle& handle) noexcept;
    // Cursors of the explicit transaction end with it.
    void endCursorsOfExplicitTransaction() noexcept;
    void trimCache();
};

} // namespace platform::db
