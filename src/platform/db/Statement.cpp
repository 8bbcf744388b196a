/*
 * Wraps one DSQL statement handle of a ConnectionState. The constructor rewrites named
 * placeholders, allocates the handle, registers the statement in connection.statements and
 * prepares it. Preparing describes the output columns into m_fields, with their row buffers, and
 * the parameters into m_parameters. execute() runs in the connection's explicit transaction when
 * there is one, otherwise in one of its own that commits a change at once and a SELECT when its
 * cursor ends. next() fetches into the row buffers, and value() decodes from them. release() makes
 * the statement reusable, and detach() frees the handle and unregisters it.
 */
#include "platform/db/Statement.h"

#include "platform/db/ConnectionState.h"
#include "platform/db/FbStatus.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqlValues.h"
#include "platform/text/Win1252.h"

#include <algorithm>

namespace platform::db {

namespace {

constexpr unsigned short kDaVersion = SQLDA_VERSION1;
// BLOBs are written and read in pieces of at most this many bytes, a size that fits the unsigned
// short length the segment calls take.
constexpr int kSegment = 32768;

} // namespace

// The rewritten text is what the engine prepares. The names are kept for bind(name).
Statement::Statement(ConnectionState& connection, const QString& sql) : m_connection(&connection), m_sql(sql)
{
    const sqltext::Placeholders parsed = sqltext::parsePlaceholders(sql);
    m_names = parsed.names;
    const QByteArray text = toWin1252(parsed.sql);

    FbStatus status;
    isc_dsql_allocate_statement(status.vector(), &connection.db, &m_handle);
    status.check(m_sql);
    // Registered only after the handle exists, so that the catch below can undo both through
    // detach().
    connection.statements.insert(this);
    try {
        prepare(connection, text);
    } catch (...) {
        detach();
        throw;
    }
}

void Statement::prepare(ConnectionState& connection, const QByteArray& text)
{
    FbStatus status;
    // Preparing needs a transaction; outside an explicit one a short one of its own.
    isc_tr_handle own = 0;
    // With an explicit transaction, preparation runs inside it, and `own` stays 0.
    isc_tr_handle* tr = &connection.transaction;
    if (!connection.transaction) {
        own = connection.startTransaction(m_sql);
        tr = &own;
    }
    // Room for 20 columns to start with. describeOutput() reallocates when the statement has more.
    m_out = newXsqlda(20);
    isc_dsql_prepare(status.vector(), tr, &m_handle, 0, text.constData(), SQL_DIALECT_V6, m_out.get());
    ++connection.prepares;
    if (status.failed()) {
        // The error is taken before the rollback, which uses a status of its own.
        const DatabaseError error = status.error(m_sql);
        connection.rollbackQuietly(own);
        throw error;
    }
    try {
        m_type = statementType();
        describeOutput();
        describeInput();
    } catch (...) {
        connection.rollbackQuietly(own);
        throw;
    }
    // The statement's own transaction commits only after type and descriptions have succeeded.
    if (own)
        connection.commit(own, m_sql);
    // Checked after preparation. The throw leaves the constructor, whose catch detaches the
    // statement.
    if (m_type == isc_info_sql_stmt_start_trans || m_type == isc_info_sql_stmt_commit ||
        m_type == isc_info_sql_stmt_rollback)
        throw fault(QStringLiteral("Transações se controlam pela conexão, não por instrução SQL."));
}

Statement::~Statement()
{
    detach();
}

// Closes the cursor, rolls back the statement's own transaction, drops the handle and unregisters,
// ignoring every status. Clearing m_connection makes a second call return at once.
void Statement::detach() noexcept
{
    if (!m_connection)
        return;
    FbStatus status;
    if (m_cursorOpen)
        isc_dsql_free_statement(status.vector(), &m_handle, DSQL_close);
    m_connection->rollbackQuietly(m_ownTransaction);
    if (m_handle)
        isc_dsql_free_statement(status.vector(), &m_handle, DSQL_drop);
    m_handle = 0;
    m_connection->statements.erase(this);
    m_connection = nullptr;
    m_active = m_cursorOpen = m_singleton = m_onRow = false;
}

// m_connection is null once detach() has run.
ConnectionState& Statement::connection() const
{
    if (!m_connection)
        throw closedConnectionError(QStringLiteral("A conexão com o banco de dados desta consulta já foi fechada."),
                                    m_sql);
    return *m_connection;
}

DatabaseError Statement::fault(const QString& message) const
{
    return DatabaseError(message, {}, {}, 0, m_sql);
}

// calloc zeroes every XSQLVAR. A count below 1 still allocates one slot.
Statement::Xsqlda Statement::newXsqlda(int count)
{
    const int n = count < 1 ? 1 : count;
    Xsqlda da(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n))));
    if (!da)
        throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(n);
    return da;
}

// The reply is the item byte, a 2-byte little-endian length and then the value, read by
// isc_vax_integer. It returns 0 when the item is absent.
int Statement::statementType()
{
    const char item = isc_info_sql_stmt_type;
    char buffer[16] = {};
    FbStatus status;
    isc_dsql_sql_info(status.vector(), &m_handle, 1, &item, sizeof buffer, buffer);
    status.check(m_sql);
    if (buffer[0] != isc_info_sql_stmt_type)
        return 0;
    const short length = static_cast<short>(isc_vax_integer(buffer + 1, 2));
    return static_cast<int>(isc_vax_integer(buffer + 3, length));
}

void Statement::describeOutput()
{
    FbStatus status;
    // Preparing has already set sqld. Only when there are more columns than slots is the
    // description repeated with enough room.
    if (m_out->sqld > m_out->sqln) {
        m_out = newXsqlda(m_out->sqld);
        isc_dsql_describe(status.vector(), &m_handle, kDaVersion, m_out.get());
        status.check(m_sql);
    }
    const int count = m_out->sqld;
    m_rowBuffers.resize(count);
    m_rowNulls.assign(count, 0);
    m_fields.clear();
    for (int i = 0; i < count; ++i) {
        XSQLVAR& v = m_out->sqlvar[i];
        const int base = v.sqltype & ~1;
        Field f;
        // The low bit of the described type tells whether the column admits NULL.
        f.nullable = (v.sqltype & 1) != 0;
        // The alias is used, so "SELECT A AS B" gives a column named "B".
        f.name = fromWin1252(QByteArray(v.aliasname, v.aliasname_length));
        f.relation = fromWin1252(QByteArray(v.relname, v.relname_length));
        f.type = sqlvalues::fieldType(v);
        f.sqlType = base;
        f.subType = (base == SQL_TEXT || base == SQL_VARYING) ? (v.sqlsubtype & 0xFF) : v.sqlsubtype;
        f.size = v.sqllen;
        f.scale = v.sqlscale < 0 ? -v.sqlscale : 0;
        m_fields.push_back(f);

        // A VARYING buffer has two extra bytes for the length prefix.
        m_rowBuffers[i] = QByteArray(v.sqllen + (base == SQL_VARYING ? 2 : 0), '\0');
        v.sqldata = m_rowBuffers[i].data();
        v.sqlind = &m_rowNulls[i];
        // Always ask for the null indicator, whatever the column says.
        v.sqltype = static_cast<ISC_SHORT>(v.sqltype | 1);
    }
}

void Statement::describeInput()
{
    FbStatus status;
    // Room for 10 parameters to start with, described again with enough slots when there are more.
    m_in = newXsqlda(10);
    isc_dsql_describe_bind(status.vector(), &m_handle, kDaVersion, m_in.get());
    status.check(m_sql);
    if (m_in->sqld > m_in->sqln) {
        m_in = newXsqlda(m_in->sqld);
        isc_dsql_describe_bind(status.vector(), &m_handle, kDaVersion, m_in.get());
        status.check(m_sql);
    }
    const int count = m_in->sqld;
    // Names stay only when there is one per parameter and at least one is non-empty. Otherwise all
    // become empty, as for PSQL text, and bind(name) then throws.
    m_parameters.assign(count, Parameter());
    for (int i = 0; i < count; ++i) {
        const XSQLVAR& v = m_in->sqlvar[i];
        m_parameters[i].sqlType = static_cast<short>(v.sqltype & ~1);
        m_parameters[i].subType = v.sqlsubtype;
        m_parameters[i].length = v.sqllen;
        m_parameters[i].scale = v.sqlscale;
    }
    // Names count only when they match the engine's placeholders one to one.
    if (m_names.size() != count ||
        std::all_of(m_names.cbegin(), m_names.cend(), [](const QString& n) { return n.isEmpty(); }))
        m_names = QStringList(count, QString());
}

int Statement::parameterCount() const
{
    return static_cast<int>(m_parameters.size());
}

void Statement::bind(int index, const QVariant& value)
{
    if (index < 0 || index >= parameterCount())
        throw fault(QStringLiteral("A instrução não tem o parâmetro %1 (tem %2).").arg(index).arg(parameterCount()));
    m_parameters[index].value = value;
    m_parameters[index].bound = true;
}

void Statement::bind(const QString& name, const QVariant& value)
{
    // The ':' is optional and case is ignored, because the parsed names are upper case. With names
    // {ID, X, ID}, bind("id", v) sets indexes 0 and 2.
    const QString key = name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper();
    bool found = false;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i) == key) {
            bind(i, value);
            found = true;
        }
    }
    if (!found)
        throw fault(QStringLiteral("A instrução não tem o parâmetro :%1.").arg(key));
}

void Statement::clearBindings()
{
    for (Parameter& p : m_parameters) {
        p.value = QVariant();
        p.bound = false;
    }
}

// m_explicit is set by execute(), so BLOB reads and writes use the transaction of the last
// execution.
isc_tr_handle* Statement::transaction()
{
    return m_explicit ? &connection().transaction : &m_ownTransaction;
}

void Statement::execute()
{
    // close() first ends any earlier cursor and commits its own transaction.
    ConnectionState& conn = connection();
    close();
    // Missing values are reported before any transaction starts.
    for (int i = 0; i < parameterCount(); ++i) {
        if (!m_parameters[i].bound) {
            const QString name = m_names.at(i).isEmpty() ? QString::number(i) : u':' + m_names.at(i);
            throw fault(QStringLiteral("Falta o valor do parâmetro %1.").arg(name));
        }
    }
    // Chosen again at every execution, so one statement can run both inside and outside explicit
    // transactions.
    m_explicit = conn.transaction != 0;
    if (!m_explicit)
        m_ownTransaction = conn.startTransaction(m_sql);
    m_endedByTransaction = false;
    m_rowsAffected = -1;
    try {
        for (int i = 0; i < parameterCount(); ++i)
            setParameter(i, m_parameters[i]);
        FbStatus status;
        ++conn.executions;
        // The observer receives the SQL as written, with its ":NAME" placeholders, together with
        // the bound values in order.
        if (conn.observer) {
            QVariantList values;
            values.reserve(parameterCount());
            for (const Parameter& p : m_parameters)
                values.append(p.value);
            conn.observer({m_sql, values});
        }
        // EXECUTE PROCEDURE with outputs returns its single row directly into m_out through
        // isc_dsql_execute2.
        const bool singleton = m_type == isc_info_sql_stmt_exec_procedure && fieldCount() > 0;
        if (singleton)
            isc_dsql_execute2(status.vector(), transaction(), &m_handle, kDaVersion, m_in.get(), m_out.get());
        else
            isc_dsql_execute(status.vector(), transaction(), &m_handle, kDaVersion, m_in.get());
        status.check(m_sql);
        if (m_type != isc_info_sql_stmt_select && m_type != isc_info_sql_stmt_select_for_upd)
            m_rowsAffected = queryRowsAffected();
        m_active = true;
        if (m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd) {
            m_cursorOpen = true;
            return;
        }
        m_singleton = singleton;
        // A change commits at once; only a returned BLOB must wait for its reading.
        const bool blobs =
            std::any_of(m_fields.cbegin(), m_fields.cend(), [](const Field& f) { return f.sqlType == SQL_BLOB; });
        // Outside an explicit transaction, a singleton with a BLOB column keeps its transaction
        // open. The commit then comes from endCursor(), when next() is called after the row.
        if (!m_explicit && !(singleton && blobs))
            conn.commit(m_ownTransaction, m_sql);
        // A singleton stays active so that next() can hand over its row once.
        if (!singleton)
            m_active = false;
    } catch (...) {
        m_active = m_cursorOpen = m_singleton = false;
        conn.rollbackQuietly(m_ownTransaction);
        throw;
    }
}

void Statement::setParameter(int index, Parameter& p)
{
    const sqlvalues::Described described{p.sqlType, p.subType, p.length, p.scale};
    try {
        sqlvalues::encode(m_in->sqlvar[index], described, p.value, p.buffer, p.nullIndicator,
                          [this](const QByteArray& bytes) { return writeBlob(bytes); });
    } catch (const DatabaseError& e) {
        // Errors carrying engine codes, as from writeBlob(), pass unchanged. Conversion errors get
        // the parameter index and the SQL.
        if (!e.codes().isEmpty())
            throw;
        throw fault(QStringLiteral("Parâmetro %1: %2").arg(index).arg(e.message()));
    }
}

// Creates the BLOB in the execution's transaction. 70000 bytes are written as 32768, 32768 and
// 4464, and empty bytes give an empty BLOB.
ISC_QUAD Statement::writeBlob(const QByteArray& bytes)
{
    FbStatus status;
    isc_blob_handle blob = 0;
    ISC_QUAD id = {};
    isc_create_blob2(status.vector(), &connection().db, transaction(), &blob, &id, 0, nullptr);
    status.check(m_sql);
    for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
        const auto length = static_cast<unsigned short>(std::min<qsizetype>(kSegment, bytes.size() - at));
        isc_put_segment(status.vector(), &blob, length, bytes.constData() + at);
        if (status.failed()) {
            const DatabaseError error = status.error(m_sql);
            FbStatus ignored;
            // Cancelling discards the partly written BLOB.
            isc_cancel_blob(ignored.vector(), &blob);
            throw error;
        }
    }
    isc_close_blob(status.vector(), &blob);
    status.check(m_sql);
    return id;
}

// Reads within the execution's transaction, which must still be open. For this reason a singleton
// with BLOBs delays its commit.
QByteArray Statement::readBlob(const ISC_QUAD& id)
{
    FbStatus status;
    isc_blob_handle blob = 0;
    ISC_QUAD quad = id;
    isc_open_blob2(status.vector(), &connection().db, transaction(), &blob, &quad, 0, nullptr);
    status.check(m_sql);
    QByteArray result;
    QByteArray segment(kSegment, '\0');
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc =
            isc_get_segment(status.vector(), &blob, &got, static_cast<unsigned short>(kSegment), segment.data());
        // isc_segment means the buffer held only part of a segment. In both cases the bytes
        // received are appended and reading goes on.
        if (rc == 0 || rc == isc_segment) {
            result.append(segment.constData(), got);
            continue;
        }
        if (rc == isc_segstr_eof)
            break;
        const DatabaseError error = status.error(m_sql);
        FbStatus ignored;
        isc_close_blob(ignored.vector(), &blob);
        throw error;
    }
    isc_close_blob(status.vector(), &blob);
    status.check(m_sql);
    return result;
}

// After the item and its 2-byte length, the reply holds sub-items, each a kind, a 2-byte length
// and a value, up to isc_info_end. A procedure sums its insert, update and delete counts: 2
// inserts and 3 updates give 5, and none give -1. Other statements return only the count of their
// own kind.
int Statement::queryRowsAffected()
{
    const char item = isc_info_sql_records;
    char buffer[64] = {};
    FbStatus status;
    isc_dsql_sql_info(status.vector(), &m_handle, 1, &item, sizeof buffer, buffer);
    status.check(m_sql);
    if (buffer[0] != isc_info_sql_records)
        return -1;
    const bool procedure = m_type == isc_info_sql_stmt_exec_procedure;
    const char wanted = m_type == isc_info_sql_stmt_insert   ? isc_info_req_insert_count
                        : m_type == isc_info_sql_stmt_update ? isc_info_req_update_count
                        : m_type == isc_info_sql_stmt_delete ? isc_info_req_delete_count
                                                             : 0;
    if (!procedure && wanted == 0)
        return -1;
    int result = -1;
    for (const char* p = buffer + 3; p < buffer + sizeof buffer - 3 && *p != isc_info_end;) {
        const char kind = *p++;
        const short length = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const int count = static_cast<int>(isc_vax_integer(p, length));
        p += length;
        const bool changes =
            kind == isc_info_req_insert_count || kind == isc_info_req_update_count || kind == isc_info_req_delete_count;
        if (procedure && changes)
            result = (result < 0 ? 0 : result) + count;
        else if (!procedure && kind == wanted)
            return count;
    }
    return result;
}

bool Statement::returnsRows() const
{
    // Also true for EXECUTE PROCEDURE with outputs and for RETURNING, since these describe columns
    // too.
    return fieldCount() > 0;
}

bool Statement::next()
{
    // This is set by endCursorOfExplicitTransaction(), so rows lost when the transaction ended are
    // reported instead of reading as the end.
    if (m_endedByTransaction)
        throw fault(QStringLiteral("A consulta foi encerrada com o fim da transação antes de ler todos os registros."));
    m_onRow = false;
    if (!m_active)
        return false;
    // The row is already in the buffers from execute2, and it is handed over just once.
    if (m_singleton) {
        ++m_connection->fetches;
        m_singleton = false;
        m_onRow = true;
        return true;
    }
    // A statement without an open cursor has no more rows. Ending it commits its own transaction
    // if one is still open.
    if (!m_cursorOpen) {
        endCursor(true);
        return false;
    }
    FbStatus status;
    const ISC_STATUS rc = isc_dsql_fetch(status.vector(), &m_handle, kDaVersion, m_out.get());
    if (rc == 0) {
        ++m_connection->fetches;
        m_onRow = true;
        return true;
    }
    // On 100 the rows are over, and the cursor ends with a commit.
    if (rc == 100) {
        endCursor(true);
        return false;
    }
    // Any other failure rolls back the statement's own transaction before the error is thrown.
    const DatabaseError error = status.error(m_sql);
    endCursor(false);
    throw error;
}

// The m_connection checks let this run after detach() without touching freed state.
void Statement::endCursor(bool commit)
{
    FbStatus status;
    if (m_cursorOpen && m_connection) {
        isc_dsql_free_statement(status.vector(), &m_handle, DSQL_close);
        m_cursorOpen = false;
    }
    m_active = m_singleton = m_onRow = false;
    if (m_connection && m_ownTransaction) {
        if (commit)
            m_connection->commit(m_ownTransaction, m_sql);
        else
            m_connection->rollbackQuietly(m_ownTransaction);
    }
}

// Clearing the flag lets a query cut off by the end of its transaction run again.
void Statement::close()
{
    m_endedByTransaction = false;
    endCursor(true);
}

// noexcept: if the commit in endCursor() throws, the statement's own transaction is rolled back
// instead. Bindings and counters are reset, and inUse is cleared so the statement can be handed
// out again.
void Statement::release() noexcept
{
    try {
        endCursor(true);
    } catch (...) {
        if (m_connection)
            m_connection->rollbackQuietly(m_ownTransaction);
    }
    m_endedByTransaction = false;
    m_rowsAffected = -1;
    clearBindings();
    inUse = false;
}

// Acts only on a statement that is active inside an explicit transaction. It closes the cursor
// without committing, because the transaction is not the statement's, and marks the statement so
// the next call to next() throws.
void Statement::endCursorOfExplicitTransaction() noexcept
{
    if (!m_active || !m_explicit)
        return;
    FbStatus status;
    if (m_cursorOpen)
        isc_dsql_free_statement(status.vector(), &m_handle, DSQL_close);
    m_cursorOpen = m_active = m_singleton = m_onRow = false;
    m_endedByTransaction = true;
}

const Field& Statement::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw fault(QStringLiteral("A consulta não tem a coluna %1 (tem %2).").arg(index).arg(fieldCount()));
    return m_fields[index];
}

int Statement::indexOf(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// field() serves as the bounds check, and reading requires a current row.
const XSQLVAR& Statement::column(int index) const
{
    field(index);
    if (!m_onRow)
        throw fault(QStringLiteral("A consulta não está sobre um registro."));
    return m_out->sqlvar[index];
}

// sqlind always points into m_rowNulls, set by describeOutput().
bool Statement::isNull(int index) const
{
    return *column(index).sqlind < 0;
}

QVariant Statement::value(int index)
{
    const XSQLVAR& v = column(index);
    try {
        return sqlvalues::decode(v, [this](const ISC_QUAD& id) { return readBlob(id); });
    } catch (const DatabaseError& e) {
        // As with parameters, engine errors pass unchanged, and conversion errors get the column
        // name and the SQL.
        if (!e.codes().isEmpty())
            throw;
        throw fault(QStringLiteral("Coluna %1: %2").arg(m_fields[index].name, e.message()));
    }
}

} // namespace platform::db
