/*
 * Starts the connection's transaction only when none is open, and only then acts as owner. Commit,
 * rollback and the destructor act for the owner once, and only while ownsLiveTransaction() sees
 * the same attachment number, an open connection and an active transaction.
 */
#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"

namespace platform::db {

Transaction::Transaction(Connection& connection, TransactionMode mode)
    : m_connection(connection), m_attachment(connection.attachmentNumber())
{
    if (!m_connection.inTransaction()) {
        m_connection.startTransaction(mode);
        m_owner = true;
    }
}

Transaction::~Transaction()
{
    if (m_owner && !m_done && ownsLiveTransaction()) {
        try {
            m_connection.rollback();
        } catch (...) {
            // Leaving the block already; the engine drops the work of a
            // transaction that could not be rolled back when the connection closes.
        }
    }
}

bool Transaction::ownsLiveTransaction() const
{
    // A connection made anew gets another attachment number, so a transaction started on it by
    // other work never passes as this guard's.
    return m_connection.attachmentNumber() == m_attachment && m_connection.isOpen() && m_connection.inTransaction();
}

void Transaction::commit()
{
    if (m_owner && !m_done) {
        if (!ownsLiveTransaction()) {
            // Set before the throw, so a later commit() or the destructor does nothing more.
            m_done = true;
            throw closedConnectionError(QStringLiteral("A conexão com o banco de dados \"%1\" foi encerrada antes de "
                                                       "a transação ser confirmada: nada dela foi gravado.")
                                            .arg(m_connection.database()));
        }
        m_connection.commit();
    }
    // A joined guard also ends here, leaving the owner's transaction untouched.
    m_done = true;
}

void Transaction::rollback()
{
    if (m_owner && !m_done && ownsLiveTransaction())
        m_connection.rollback();
    m_done = true;
}

} // namespace platform::db
