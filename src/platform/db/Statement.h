#pragma once

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdlib>
#include <ibase.h>
#include <memory>
#include <vector>

namespace platform::db {

struct ConnectionState;

// One prepared statement on the engine, with its parameter and row buffers.
// Query is its public face; the connection keeps idle ones for reuse.
// Internal to this library.
class Statement
{
public:
    Statement(ConnectionState& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return m_sql; }
    // False for statements not worth keeping (data definition).
    bool cacheable() const { return m_type != isc_info_sql_stmt_ddl; }
    bool inUse = false;

    int parameterCount() const;
    void bind(int index, const QVariant& value);
    void bind(const QString& name, const QVariant& value);
    void clearBindings();
    void execute();

    bool returnsRows() const;
    bool next();
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const Field& field(int index) const;
    int indexOf(const QString& name) const;
    QVariant value(int index);
    bool isNull(int index) const;
    int rowsAffected() const { return m_rowsAffected; }
    void close();

    // Query let go of it: ready for the next user, bindings forgotten.
    void release() noexcept;
    // The explicit transaction ended under an open cursor.
    void endCursorOfExplicitTransaction() noexcept;
    bool usesExplicitTransaction() const { return m_active && m_explicit; }
    // The connection is closing: free everything on the engine.
    void detach() noexcept;

private:
    struct FreeXsqlda
    {
        void operator()(XSQLDA* p) const { std::free(p); }
    };
    using Xsqlda = std::unique_ptr<XSQLDA, FreeXsqlda>;
    struct Parameter
    {
        short sqlType = 0; // as described, without the null flag
        short subType = 0;
        short length = 0;
        short scale = 0;
        QVariant value;
        bool bound = false;
        QByteArray buffer;
        short nullIndicator = 0;
    };

    void prepare(ConnectionState& connection, const QByteArray& text);
    ConnectionState& connection() const;
    isc_tr_handle* transaction();
    static Xsqlda newXsqlda(int count);
    void describeOutput();
    void describeInput();
    int statementType();
    int queryRowsAffected();
    void setParameter(int index, Parameter& p);
    ISC_QUAD writeBlob(const QByteArray& bytes);
    QByteArray readBlob(const ISC_QUAD& id);
    const XSQLVAR& column(int index) const;
    void endCursor(bool commit);
    DatabaseError fault(const QString& message) const;

    ConnectionState* m_connection;
    QString m_sql;
    QStringList m_names;
    isc_stmt_handle m_handle = 0;
    int m_type = 0;
    Xsqlda m_in;
    Xsqlda m_out;
    std::vector<Parameter> m_parameters;
    std::vector<Field> m_fields;
    std::vector<QByteArray> m_rowBuffers;
    std::vector<short> m_rowNulls;

    isc_tr_handle m_ownTransaction = 0;
    bool m_active = false;     // executed, rows may still come
    bool m_explicit = false;   // runs in the connection's explicit transaction
    bool m_cursorOpen = false; // an engine cursor to close
    bool m_singleton = false;  // the one row of EXECUTE PROCEDURE or RETURNING waits in the buffers
    bool m_onRow = false;
    bool m_endedByTransaction = false;
    int m_rowsAffected = -1;
};

} // namespace platform::db
