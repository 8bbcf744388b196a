/*
 * Builds DatabaseError values: the constructor keeps the engine's text, codes, SQLCODE and
 * statement, and closedConnectionError supplies a fixed engine code for a connection that is no
 * longer attached.
 */
#include "platform/db/DatabaseError.h"

namespace platform::db {

DatabaseError::DatabaseError(QString message, QString driverText, QList<qint64> codes, int sqlCode, QString sql)
    : platform::Error(std::move(message)), m_driverText(std::move(driverText)), m_codes(std::move(codes)),
      m_sqlCode(sqlCode), m_sql(std::move(sql))
{
}

DatabaseError closedConnectionError(const QString& message, const QString& sql)
{
    // The engine's "invalid database handle (no active connection)", SQLCODE -904.
    constexpr qint64 kNoActiveConnection = 335544324;
    // The driver text stays empty, so only the code and the SQLCODE speak for the engine.
    return DatabaseError(message, {}, {kNoActiveConnection}, -904, sql);
}

} // namespace platform::db
