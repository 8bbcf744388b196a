/*
 * Gives each test its own Firebird database file. templatePath() builds a template once per script
 * content, keyed by a digest of the scripts' names and bytes. Each TestDatabase copies that
 * template into its own temporary folder and opens a connection to the copy. insert() writes one
 * row through that connection after checking every name against a plain-identifier pattern.
 * dumpTables() renders every user table's rows as text in a fixed order, so two databases can be
 * compared line by line. A failure at any step throws DatabaseError instead of leaving a half-made
 * database behind.
 */
#include "TestDatabase.h"

#include "platform/db/ScriptRunner.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <ibase.h>

namespace testsupport {

using platform::db::Connection;
using platform::db::DatabaseError;

namespace {

// Building a database from the scripts costs far more than copying a file
// (the engine initialises every system table, each statement is committed to
// disk), and every test runs in a process of its own. So the first process to
// need it builds the file once into the temporary folder, named after the
// scripts' content, and every test gets a copy of it.
QString scriptsDigest()
{
    const QDir root(TestDatabase::scriptsFolder());
    QStringList files;
    // Subfolders are walked too, so a script added anywhere below the folder changes the digest.
    QDirIterator it(root.path(), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    if (files.isEmpty())
        throw DatabaseError(QStringLiteral("Nenhum script em \"%1\".").arg(root.path()));
    // Sorting makes the digest independent of the order in which the directory iterator happens to
    // return files.
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : files) {
        QFile f(root.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DatabaseError(QStringLiteral("Não foi possível ler o script \"%1\".").arg(f.fileName()));
        // Both the relative name and the content feed the hash, each followed by a zero byte, so
        // renaming or moving a script also changes the digest, and the boundary between a name and
        // its content is marked.
        hash.addData(name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(f.readAll());
        hash.addData(QByteArrayView("\0", 1));
    }
    // Sixteen hex characters, the first 64 bits of the SHA-1, become part of the template's file
    // name.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// A test's database is thrown away: commits need not wait for the disk, which
// makes a test that commits a thousand times take a blink instead of seconds.
void writeWithoutWaitingForTheDisk(const QString& path)
{
    const QByteArray user = Connection::defaultUser().toLatin1();
    const QByteArray password = TestDatabase::password().toLatin1();
    // The parameter buffer is a version byte followed by groups of a tag, a single length byte and
    // the value, so each value's length must fit in one byte.
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_password)).append(char(password.size())).append(password);
    // Forced writes set to 0 are kept in the database header by this attach, so later connections
    // to the file, and copies made from it, also skip waiting for the disk.
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(0));
    const QByteArray name = QFile::encodeName(path);
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &db, static_cast<short>(dpb.size()),
                        dpb.constData());
    // A status vector whose first element is 1 and whose second is nonzero reports an error; the
    // second element is the code put in the message.
    if (status[0] == 1 && status[1] != 0)
        throw DatabaseError(
            QStringLiteral("Não foi possível preparar o banco de testes \"%1\" (código %2).").arg(path).arg(status[1]));
    // The attach only exists to change the setting, so the handle is released straight away.
    isc_detach_database(status, &db);
}

const QString& templatePath()
{
    // The function-local static runs the lambda once per process, on first use; if the lambda
    // throws, the next call tries again.
    static const QString path = [] {
        const QString cached = QDir::temp().filePath(QStringLiteral("qv-testdb-%1.fdb").arg(scriptsDigest()));
        // A file with this digest already holds the result of these exact scripts, so it is reused
        // without building.
        if (QFile::exists(cached))
            return cached;
        // The build happens in a private folder so a half-built file never sits under the cached
        // name; the folder and anything left in it are removed when work is destroyed.
        QTemporaryDir work(QDir::temp().filePath(QStringLiteral("qv-testdb-XXXXXX")));
        if (!work.isValid())
            throw DatabaseError(QStringLiteral("Não foi possível criar a pasta temporária do banco de testes."));
        const QString built = work.filePath(QStringLiteral("TEMPLATE.FDB"));
        Connection::createDatabase(built, TestDatabase::password());
        // Forced writes are turned off before the scripts run, so the many commits of the build
        // also skip the disk wait.
        writeWithoutWaitingForTheDisk(built);
        {
            // The connection lives only in this block, so it is closed before the file is renamed.
            Connection c(built, TestDatabase::password());
            platform::db::ScriptRunner(c).runFolder(TestDatabase::scriptsFolder());
        }
        // Another test process may have got there first: its file is as good.
        if (!QFile::rename(built, cached) && !QFile::exists(cached))
            throw DatabaseError(QStringLiteral("Não foi possível guardar o banco de testes em \"%1\".").arg(cached));
        return cached;
    }();
    return path;
}

// Table and column names are spliced into the SQL text rather than bound, so only a letter
// followed by letters, digits, underscores or dollar signs is accepted; anything else, including
// an empty or quoted name, throws.
QString identifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Nome inválido para a inserção de teste: \"%1\"").arg(name));
    return name;
}

// Renders one value for dumpTables, so that distinct values get distinct text. For example, NULL
// becomes the word NULL while an empty string becomes '' in quotes, and bytes become 0x plus hex.
QString asText(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    // Currency is a custom meta type, so it is tested before the switch, whose cases only cover
    // built-in types; it is printed with four decimals.
    if (v.typeId() == qMetaTypeId<platform::Currency>())
        return v.value<platform::Currency>().format(4);
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QString:
        return u'\'' + v.toString() + u'\'';
    default:
        return v.toString();
    }
}

} // namespace

QString TestDatabase::password()
{
    return QStringLiteral("vrol");
}

QString TestDatabase::scriptsFolder()
{
    return QStringLiteral(QV_DB_SCRIPTS_DIR);
}

TestDatabase::TestDatabase()
{
    if (!m_folder.isValid())
        throw DatabaseError(QStringLiteral("Não foi possível criar a pasta temporária do banco de testes."));
    m_path = m_folder.filePath(QStringLiteral("KLAV2016.FDB"));
    // The first TestDatabase of a process may build the template here, which takes far longer than
    // the copy.
    if (!QFile::copy(templatePath(), m_path))
        throw DatabaseError(QStringLiteral("Não foi possível copiar o banco de testes para \"%1\".").arg(m_path));
    // The copy gets read and write for owner and group, whatever permissions the template file
    // carried.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    // The main connection is opened only once the copied file is in place.
    m_connection = connect();
}

TestDatabase::~TestDatabase() = default;

// Each call opens a new connection to the same file, owned by the caller.
std::unique_ptr<Connection> TestDatabase::connect() const
{
    return std::make_unique<Connection>(m_path, password());
}

void TestDatabase::insert(const QString& table, std::initializer_list<Column> columns)
{
    insert(table, QList<Column>(columns));
}

void TestDatabase::insert(const QString& table, const QList<Column>& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // Names and values stay in the caller's order and line up one to one. For example,
    // {{"MEXER","2016"},{"EST","QV"}} on CADCLI gives INSERT INTO CADCLI (MEXER, EST) VALUES (?,
    // ?) with both values bound.
    for (const Column& c : columns) {
        names.append(identifier(c.first));
        marks.append(QStringLiteral("?"));
        values.append(c.second);
    }
    m_connection->execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(identifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

QString dumpTables(Connection& connection)
{
    QStringList tables;
    {
        // Only user tables are listed: system-flagged relations and views (which carry view BLR)
        // are left out. Names are trimmed of the engine's trailing blanks and sorted.
        auto q = connection.query(
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
        q.execute();
        while (q.next())
            tables.append(q.value(0).toString());
    }
    QString out;
    for (const QString& table : tables) {
        QStringList order;
        {
            // Collects the primary-key columns in key position order, quoted so they are used
            // exactly as stored.
            auto key = connection.query(
                QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                               "ORDER BY S.RDB$FIELD_POSITION"));
            key.execute({table});
            while (key.next())
                order.append(u'"' + key.value(0).toString() + u'"');
        }
        // This query only supplies the column list; when an ORDER BY can be built it is replaced
        // before being executed.
        auto rows = connection.query(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        // Without a primary key, rows are ordered by column positions, skipping blob columns: with
        // blobs in column 3, the order is 1, 2, 4.
        if (order.isEmpty()) {
            for (int i = 0; i < rows.fieldCount(); ++i)
                if (rows.field(i).type != platform::db::FieldType::Blob &&
                    rows.field(i).type != platform::db::FieldType::TextBlob)
                    order.append(QString::number(i + 1));
        }
        // When a keyless table holds only blob columns, order stays empty and rows come in
        // whatever order the engine returns.
        if (!order.isEmpty())
            rows = connection.query(
                QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(table, order.join(QStringLiteral(", "))));
        rows.execute();
        out += QStringLiteral("== %1\n").arg(table);
        // Each row becomes one line of name=value pairs joined by " | ", for example ID=1 |
        // NOME='A' | OBS=NULL.
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells.append(rows.field(i).name + u'=' + asText(rows.value(i)));
            out += cells.join(QStringLiteral(" | ")) + u'\n';
        }
    }
    return out;
}

} // namespace testsupport
