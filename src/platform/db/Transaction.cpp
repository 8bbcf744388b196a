#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"

namespace platform::db {

Transaction::Transaction(Connection& connection, TransactionMode mode) : m_connection(connection)
{
    if (!m_connection.inTransaction()) {
        m_connection.startTransaction(mode);
        m_owner = true;
    }
}

Transaction::~Transaction()
{
    if (m_owner && !m_done && m_connection.inTransaction()) {
        try {
            m_connection.rollback();
        } catch (...) {
            // Leaving the block already; the engine drops the work of a
            // transaction that could not be rolled back when the connection closes.
        }
    }
}

void Transaction::commit()
{
    if (m_owner && !m_done)
        m_connection.commit();
    m_done = true;
}

void Transaction::rollback()
{
    if (m_owner && !m_done)
        m_connection.rollback();
    m_done = true;
}

} // namespace platform::db
