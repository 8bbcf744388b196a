#pragma once

#include "platform/Errors.h"

#include <QList>
#include <QString>

namespace platform::db {

// A failure of the database: the connection could not be made, a statement was
// refused, a value could not travel. It carries what the error translation needs
// (the Firebird error code and the engine's own text) and, for whoever reads a
// report of it later, the SQL text without any parameter value.
class DatabaseError : public platform::Error
{
public:
    // `message` is what the user is shown; `codes` are the Firebird error codes of
    // the engine's status, the first one being the error proper.
    DatabaseError(QString message, QString driverText = {}, QList<qint64> codes = {}, int sqlCode = 0,
                  QString sql = {});

    // The Firebird error code (such as 335544665 for a duplicate key), 0 when this
    // layer found the fault itself.
    qint64 code() const { return m_codes.isEmpty() ? 0 : m_codes.first(); }
    // Every error code of the engine's status, in the engine's order.
    const QList<qint64>& codes() const { return m_codes; }
    bool hasCode(qint64 code) const { return m_codes.contains(code); }
    // The SQLCODE the engine derives from the status (such as -803), 0 when none.
    int sqlCode() const { return m_sqlCode; }
    // The engine's message lines, joined by line feeds.
    const QString& driverText() const { return m_driverText; }
    // The statement that failed, empty for a connection failure.
    const QString& sql() const { return m_sql; }
    // The folder of a database of this machine that could not be opened
    // because the folder itself does not exist; empty for any other failure.
    const QString& missingFolder() const { return m_missingFolder; }
    void setMissingFolder(QString folder) { m_missingFolder = std::move(folder); }

private:
    QString m_driverText;
    QList<qint64> m_codes;
    int m_sqlCode = 0;
    QString m_sql;
    QString m_missingFolder;
};

// A statement, query or transaction met a connection that is no longer
// attached (closed, lost, or connected again since): it carries the engine's
// own code for a handle without an active connection, so that the error
// translation tells it as the engine's would be.
DatabaseError closedConnectionError(const QString& message, const QString& sql = {});

} // namespace platform::db
