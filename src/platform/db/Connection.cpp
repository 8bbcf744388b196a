#include "platform/db/Connection.h"

#include "platform/db/ConnectionState.h"
#include "platform/db/FbStatus.h"
#include "platform/db/Statement.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <pthread.h>
#include <vector>

namespace platform::db {

namespace {

// Read committed with record versions: a reader sees what others committed and
// is never blocked by writers; a writer meeting a row being changed waits.
const char kTransactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                       isc_tpb_wait};
// The same for a connection that only reads: the engine refuses any change.
const char kReadOnlyTransactionParameters[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                               isc_tpb_rec_version, isc_tpb_wait};

constexpr std::size_t kCacheLimit = 256;

// The embedded engine, when it starts (at the first attachment or creation of
// the process), takes over SIGINT and SIGTERM to shut itself down under the
// program, and starts threads of its own whose waits a signal would cut short.
// Around the call both signals are blocked, so that the engine's threads are
// born blocking them and only the program's own threads take them, and what
// the program had set for them (the default end, or its own orderly end) is
// put back afterwards. A signal that came meanwhile is delivered then.
class TerminationSignalsKept
{
public:
    TerminationSignalsKept()
    {
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGINT);
        sigaddset(&both, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &both, &m_mask);
        ::sigaction(SIGINT, nullptr, &m_int);
        ::sigaction(SIGTERM, nullptr, &m_term);
    }
    ~TerminationSignalsKept()
    {
        ::sigaction(SIGINT, &m_int, nullptr);
        ::sigaction(SIGTERM, &m_term, nullptr);
        pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    }
    TerminationSignalsKept(const TerminationSignalsKept&) = delete;
    TerminationSignalsKept& operator=(const TerminationSignalsKept&) = delete;

private:
    sigset_t m_mask;
    struct sigaction m_int = {};
    struct sigaction m_term = {};
};

// A parameter's length is one byte: a longer value cannot travel, and cutting
// it would log in with another password than the one set.
constexpr qsizetype kMaxParameterLength = 255;

void appendParameter(QByteArray& dpb, char item, const QByteArray& value)
{
    dpb.append(item);
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

void appendInteger(QByteArray& dpb, char item, qint32 value)
{
    dpb.append(item);
    dpb.append(static_cast<char>(4));
    for (int shift = 0; shift < 32; shift += 8)
        dpb.append(static_cast<char>((static_cast<quint32>(value) >> shift) & 0xFF));
}


QByteArray quoted(const QByteArray& text)
{
    QByteArray result = text;
    result.replace('\'', "''");
    return '\'' + result + '\'';
}

// "host:path", "host/port:path": a database a server opens. A path alone, or
// one that starts with a drive letter ("C:\\..."), is a file of this machine.
bool onServer(const QString& database)
{
    return database.indexOf(u':') > 1;
}

// The engine's code for a database file that another process holds: the
// embedded engine opens a local database for one program at a time.
constexpr qint64 kHeldByAnotherProcess = 335545107;

DatabaseError databaseFault(const QString& message)
{
    return DatabaseError(message);
}

} // namespace

void ConnectionState::checkOpen(const QString& sql) const
{
    if (!db)
        throw closedConnectionError(QStringLiteral("A conexão com o banco de dados \"%1\" foi encerrada.").arg(database),
                                    sql);
}

isc_tr_handle ConnectionState::startTransaction(const QString& sql, bool readOnlyTransaction)
{
    checkOpen(sql);
    FbStatus status;
    isc_tr_handle handle = 0;
    ++transactions;
    if (readOnly || readOnlyTransaction)
        isc_start_transaction(status.vector(), &handle, 1, &db,
                              static_cast<unsigned short>(sizeof kReadOnlyTransactionParameters),
                              kReadOnlyTransactionParameters);
    else
        isc_start_transaction(status.vector(), &handle, 1, &db,
                              static_cast<unsigned short>(sizeof kTransactionParameters), kTransactionParameters);
    status.check(sql);
    return handle;
}

void ConnectionState::commit(isc_tr_handle& handle, const QString& sql)
{
    if (!handle)
        return;
    FbStatus status;
    isc_commit_transaction(status.vector(), &handle);
    if (status.failed()) {
        const DatabaseError error = status.error(sql);
        rollbackQuietly(handle);
        throw error;
    }
    handle = 0;
}

void ConnectionState::rollbackQuietly(isc_tr_handle& handle) noexcept
{
    if (!handle)
        return;
    FbStatus status;
    isc_rollback_transaction(status.vector(), &handle);
    handle = 0;
}

void ConnectionState::endCursorsOfExplicitTransaction() noexcept
{
    for (Statement* s : statements)
        if (s->usesExplicitTransaction())
            s->endCursorOfExplicitTransaction();
}

void ConnectionState::trimCache()
{
    auto it = cache.end();
    while (cache.size() > kCacheLimit && it != cache.begin()) {
        --it;
        if ((*it)->inUse)
            continue;
        cacheBySql.remove((*it)->sql());
        it = cache.erase(it);
    }
}

Connection::Connection(const QString& database, const QString& password, const QString& user,
                       int connectTimeoutSeconds)
    : m_state(std::make_unique<ConnectionState>())
{
    m_state->database = database;
    m_state->user = user;
    attach(password, connectTimeoutSeconds);
}

void Connection::reconnect(const QString& database, const QString& password, const QString& user,
                           int connectTimeoutSeconds)
{
    close();
    m_state->database = database;
    m_state->user = user;
    attach(password, connectTimeoutSeconds);
}

void Connection::attach(const QString& password, int connectTimeoutSeconds)
{
    const QString& database = m_state->database;
    const QString& user = m_state->user;
    const QByteArray userBytes = toWin1252(user);
    const QByteArray passwordBytes = toWin1252(password);
    if (userBytes.size() > kMaxParameterLength)
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados \"%1\".\nO nome do usuário tem "
                                           "mais de %2 caracteres.")
                                .arg(database)
                                .arg(kMaxParameterLength));
    if (passwordBytes.size() > kMaxParameterLength)
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados \"%1\".\nA senha tem mais de "
                                           "%2 caracteres.")
                                .arg(database)
                                .arg(kMaxParameterLength));
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    appendParameter(dpb, isc_dpb_user_name, userBytes);
    appendParameter(dpb, isc_dpb_password, passwordBytes);
    const bool remote = onServer(database);
    if (remote && connectTimeoutSeconds > 0)
        appendInteger(dpb, isc_dpb_connect_timeout, connectTimeoutSeconds);
    // A file of this machine is opened by the embedded engine alone. Left to
    // itself the client library, when the engine cannot open the file (held
    // by another program), tries a server on this machine's loopback port as
    // well, and waits for it: what the user then reads is a silent server,
    // after the timeout, instead of the file in use, at once.
    if (!remote)
        appendParameter(dpb, isc_dpb_config, QByteArrayLiteral("Providers = Engine12"));
    appendParameter(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("WIN1252"));
    dpb.append(static_cast<char>(isc_dpb_sql_dialect));
    dpb.append(static_cast<char>(1));
    dpb.append(static_cast<char>(SQL_DIALECT_V6));

    const QByteArray name = QFile::encodeName(database);
    FbStatus status;
    QElapsedTimer waited;
    waited.start();
    {
        const TerminationSignalsKept kept;
        isc_attach_database(status.vector(), static_cast<short>(name.size()), name.constData(), &m_state->db,
                            static_cast<short>(dpb.size()), dpb.constData());
    }
    if (status.failed()) {
        const QString text = status.text();
        const QList<qint64> codes = status.codes();
        // A server that takes the connection and never answers ends, once
        // the timeout has passed, in a rejected connection or a network error
        // that reads as if it had answered: the time tells them apart.
        const bool silent = remote && connectTimeoutSeconds > 0 &&
                            waited.elapsed() >= qint64(connectTimeoutSeconds) * 1000 - 250;
        const QString server = database.contains(u':') && database.indexOf(u':') > 1
                                   ? database.left(database.indexOf(u':'))
                                   : database;
        const QString what =
            !remote && codes.contains(kHeldByAnotherProcess)
                ? QStringLiteral("O banco de dados \"%1\" está em uso por outro programa.\n%2").arg(database, text)
            : silent ? QStringLiteral("O servidor de banco de dados \"%1\" não respondeu em %2 segundos.\n"
                                    "Verifique se o servidor está ligado e o serviço do banco de dados em "
                                    "funcionamento.\n%3")
                         .arg(server)
                         .arg(connectTimeoutSeconds)
                         .arg(text)
                   : QStringLiteral("Não foi possível conectar ao banco de dados \"%1\".\n%2").arg(database, text);
        // The handle of a failed attach is no attachment.
        m_state->db = 0;
        DatabaseError error(what, text, codes, static_cast<int>(isc_sqlcode(status.vector())));
        // The engine words a file whose folder does not exist as any failure
        // to open a file; the folder is what the user has to correct.
        if (!remote && codes.contains(isc_io_error)) {
            const QFileInfo file(database);
            if (!file.absoluteDir().exists())
                error.setMissingFolder(file.absolutePath());
        }
        throw error;
    }
    ++m_state->attachments;
}

Connection::~Connection()
{
    close();
}

void Connection::close() noexcept
{
    ConnectionState& st = *m_state;
    // Statements still held by queries are freed here; those queries throw if used again.
    while (!st.statements.empty())
        (*st.statements.begin())->detach();
    st.cacheBySql.clear();
    st.cache.clear();
    st.rollbackQuietly(st.transaction);
    if (!st.db)
        return;
    // A connection lost on the way (the server gone, the network down) cannot
    // detach cleanly: the engine's answer changes nothing, the handle is let go.
    FbStatus status;
    isc_detach_database(status.vector(), &st.db);
    st.db = 0;
}

bool Connection::isOpen() const
{
    return m_state->db != 0;
}

std::uint64_t Connection::attachmentNumber() const
{
    return m_state->attachments;
}

const QString& Connection::database() const
{
    return m_state->database;
}

const QString& Connection::user() const
{
    return m_state->user;
}

void Connection::setReadOnly(bool readOnly)
{
    m_state->readOnly = readOnly;
}

bool Connection::readOnly() const
{
    return m_state->readOnly;
}

void Connection::startTransaction(TransactionMode mode)
{
    if (m_state->transaction)
        throw databaseFault(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    m_state->transaction = m_state->startTransaction({}, mode == TransactionMode::ReadOnly);
}

void Connection::commit()
{
    if (!m_state->transaction)
        throw databaseFault(QStringLiteral("Não há transação aberta para confirmar."));
    m_state->endCursorsOfExplicitTransaction();
    m_state->commit(m_state->transaction);
}

void Connection::rollback()
{
    if (!m_state->transaction)
        throw databaseFault(QStringLiteral("Não há transação aberta para desfazer."));
    m_state->endCursorsOfExplicitTransaction();
    FbStatus status;
    isc_rollback_transaction(status.vector(), &m_state->transaction);
    if (status.failed()) {
        const DatabaseError error = status.error();
        m_state->transaction = 0;
        throw error;
    }
    m_state->transaction = 0;
}

bool Connection::inTransaction() const
{
    return m_state->transaction != 0;
}

Query Connection::query(const QString& sql)
{
    ConnectionState& st = *m_state;
    st.checkOpen(sql);
    const auto found = st.cacheBySql.constFind(sql);
    if (found != st.cacheBySql.cend()) {
        std::shared_ptr<Statement> cached = *found.value();
        if (!cached->inUse) {
            st.cache.splice(st.cache.begin(), st.cache, found.value());
            cached->inUse = true;
            return Query(cached);
        }
        // The kept one is busy (a lookup inside a loop over the same statement):
        // this user gets a statement of its own, freed when it is done.
        auto own = std::make_shared<Statement>(st, sql);
        own->inUse = true;
        return Query(own);
    }
    auto statement = std::make_shared<Statement>(st, sql);
    statement->inUse = true;
    if (st.cacheEnabled && statement->cacheable()) {
        st.cache.push_front(statement);
        st.cacheBySql.insert(sql, st.cache.begin());
        st.trimCache();
    }
    return Query(statement);
}

int Connection::execute(const QString& sql, const QVariantList& values)
{
    Query q = query(sql);
    q.execute(values);
    const int rows = q.rowsAffected();
    q.close();
    return rows;
}

void Connection::executeImmediate(const QString& sql)
{
    ConnectionState& st = *m_state;
    st.checkOpen(sql);
    const QByteArray text = toWin1252(sql);
    isc_tr_handle own = 0;
    isc_tr_handle* tr = &st.transaction;
    if (!st.transaction) {
        own = st.startTransaction(sql);
        tr = &own;
    }
    FbStatus status;
    ++st.executions;
    if (st.observer)
        st.observer({sql, {}});
    isc_dsql_execute_immediate(status.vector(), &st.db, tr, 0, text.constData(), SQL_DIALECT_V6, nullptr);
    if (status.failed()) {
        const DatabaseError error = status.error(sql);
        st.rollbackQuietly(own);
        throw error;
    }
    st.commit(own, sql);
}

std::size_t Connection::cachedStatementCount() const
{
    return m_state->cache.size();
}

std::uint64_t Connection::prepareCount() const
{
    return m_state->prepares;
}

std::uint64_t Connection::executionCount() const
{
    return m_state->executions;
}

std::uint64_t Connection::fetchCount() const
{
    return m_state->fetches;
}

std::uint64_t Connection::transactionCount() const
{
    return m_state->transactions;
}

namespace {

// Adds up an answer of per-table counters: for each table its two-byte id
// and a four-byte count, all little-endian.
std::uint64_t sumOfTableCounts(const char* data, int length)
{
    std::uint64_t sum = 0;
    for (int at = 0; at + 6 <= length; at += 6)
        sum += static_cast<std::uint32_t>(isc_vax_integer(data + at + 2, 4));
    return sum;
}

} // namespace

Connection::RecordReads Connection::recordReads() const
{
    RecordReads reads;
    ConnectionState& st = *m_state;
    if (!st.db)
        return reads;
    const char items[] = {isc_info_read_seq_count, isc_info_read_idx_count, isc_info_end};
    // Six bytes a table, for every table of the database.
    std::vector<char> buffer(65535);
    FbStatus status;
    isc_database_info(status.vector(), &st.db, sizeof items, items, static_cast<short>(buffer.size() - 1),
                      buffer.data());
    status.check();
    for (std::size_t at = 0; at + 3 <= buffer.size();) {
        const char item = buffer[at];
        if (item == isc_info_end || item == isc_info_truncated)
            break;
        const int length = static_cast<int>(isc_vax_integer(buffer.data() + at + 1, 2));
        if (at + 3 + static_cast<std::size_t>(length) > buffer.size())
            break;
        const std::uint64_t sum = sumOfTableCounts(buffer.data() + at + 3, length);
        if (item == isc_info_read_seq_count)
            reads.sequential = sum;
        else if (item == isc_info_read_idx_count)
            reads.indexed = sum;
        at += 3 + static_cast<std::size_t>(length);
    }
    return reads;
}

void Connection::setStatementCacheEnabled(bool enabled)
{
    m_state->cacheEnabled = enabled;
    if (!enabled)
        clearStatementCache();
}

bool Connection::statementCacheEnabled() const
{
    return m_state->cacheEnabled;
}

void Connection::setExecutionObserver(std::function<void(const ExecutedStatement&)> observer)
{
    m_state->observer = std::move(observer);
}

void Connection::clearStatementCache()
{
    ConnectionState& st = *m_state;
    for (auto it = st.cache.begin(); it != st.cache.end();) {
        if ((*it)->inUse) {
            ++it;
            continue;
        }
        st.cacheBySql.remove((*it)->sql());
        it = st.cache.erase(it);
    }
}

void Connection::createDatabase(const QString& path, const QString& password, const QString& user)
{
    // CREATE DATABASE cannot take parameters: the names are quoted here, and the
    // text kept for the error leaves the password out.
    const QByteArray head = "CREATE DATABASE " + quoted(QFile::encodeName(path)) + " USER " + quoted(toWin1252(user));
    const QByteArray tail = " PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252";
    const QByteArray sql = head + " PASSWORD " + quoted(toWin1252(password)) + tail;

    FbStatus status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    {
        const TerminationSignalsKept kept;
        isc_dsql_execute_immediate(status.vector(), &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
    }
    if (status.failed()) {
        const QString text = status.text();
        throw DatabaseError(QStringLiteral("Não foi possível criar o banco de dados \"%1\".\n%2").arg(path, text), text,
                            status.codes(), static_cast<int>(isc_sqlcode(status.vector())), fromWin1252(head + tail));
    }
    isc_detach_database(status.vector(), &db);
    status.check();
}

} // namespace platform::db
