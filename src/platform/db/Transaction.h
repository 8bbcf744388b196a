#pragma once

#include "platform/db/Connection.h"

namespace platform::db {

// A transaction for a block of changes that belong together: it starts the
// connection's transaction and rolls it back when the block is left without
// commit(), by a return or an exception.
//
// When the connection already has a transaction open, the guard joins it and
// leaves commit and rollback to whoever opened it ("start a transaction
// unless one is active"); ownsTransaction() tells which case it is.
//
// A read-only one (TransactionMode::ReadOnly) is for reading work of many
// statements, a court file's queries for instance: they run in it instead of
// each starting and committing its own.
//
// When the connection is lost or made anew under the block, its transaction
// went with it: commit() then fails, and neither the guard's end nor its
// rollback touches a transaction that another piece of work started since.
class Transaction
{
public:
    explicit Transaction(Connection& connection, TransactionMode mode = TransactionMode::ReadWrite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool ownsTransaction() const { return m_owner; }

private:
    // The transaction is still the one this guard started.
    bool ownsLiveTransaction() const;

    Connection& m_connection;
    std::uint64_t m_attachment = 0;
    bool m_owner = false;
    bool m_done = false;
};

} // namespace platform::db
