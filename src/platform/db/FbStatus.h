#pragma once

#include "platform/db/DatabaseError.h"

#include <ibase.h>

namespace platform::db {

// The status vector that every call of the Firebird client fills. Internal to
// this library: callers only ever see the DatabaseError it turns into.
class FbStatus
{
public:
    ISC_STATUS* vector() { return m_vector; }
    bool failed() const { return m_vector[0] == 1 && m_vector[1] != 0; }
    // The engine's message lines, joined by line feeds.
    QString text() const;
    QList<qint64> codes() const;
    // The error of the last call, shown to the user as the engine's text.
    DatabaseError error(const QString& sql = {}) const;
    // Throws the error of the last call when it failed.
    void check(const QString& sql = {}) const;

private:
    ISC_STATUS_ARRAY m_vector = {};
};

} // namespace platform::db
