#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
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
    // The explicit transaction, 0 when statements commit by themselves.
    isc_tr_handle transaction = 0;
    // Every transaction reads only (Connection::setReadOnly).
    bool readOnly = false;
    std::uint64_t prepares = 0;
    // Statements run on the engine (each execute of a prepared statement).
    std::uint64_t executions = 0;

    // Prepared statements by SQL text, most recently used first.
    std::list<std::shared_ptr<Statement>> cache;
    QHash<QString, std::list<std::shared_ptr<Statement>>::iterator> cacheBySql;
    // Every statement alive, cached or not, so that closing the connection can free them.
    std::unordered_set<Statement*> statements;

    // A new read committed, wait-on-lock transaction.
    isc_tr_handle startTransaction(const QString& sql = {});
    void commit(isc_tr_handle& handle, const QString& sql = {});
    // Never throws: used on the way out of a failure.
    void rollbackQuietly(isc_tr_handle& handle) noexcept;
    // Cursors of the explicit transaction end with it.
    void endCursorsOfExplicitTransaction() noexcept;
    void trimCache();
};

} // namespace platform::db
