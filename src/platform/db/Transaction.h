#pragma once

namespace platform::db {

class Connection;

// A transaction for a block of changes that belong together: it starts the
// connection's transaction and rolls it back when the block is left without
// commit(), by a return or an exception.
//
// When the connection already has a transaction open, the guard joins it and
// leaves commit and rollback to whoever opened it ("start a transaction
// unless one is active"); ownsTransaction() tells which case it is.
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool ownsTransaction() const { return m_owner; }

private:
    Connection& m_connection;
    bool m_owner = false;
    bool m_done = false;
};

} // namespace platform::db
