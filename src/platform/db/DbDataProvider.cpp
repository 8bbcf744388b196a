/*
 * Connects the in-memory datasets to a Firebird database. fetch prepares a SELECT, maps each
 * column's engine type to a dataset field type and streams the rows into a DataSetBuilder; execute
 * runs a statement that returns no rows. applyChanges first builds a Plan from the update target:
 * the table to write, which dataset fields become written columns and which identify a row. The
 * Plan uses table descriptions read from the system tables and cached per connection by
 * connection(). Each change then becomes one generated INSERT, UPDATE or DELETE inside one
 * Transaction, and a failed change gets the stored row read back for the caller.
 */
#include "platform/db/DbDataProvider.h"

#include "platform/data/DataSetError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/Params.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <firebird/Interface.h>
#include <ibase.h>
#include <optional>

namespace platform::db {

using platform::Change;
using platform::ChangeKind;
using platform::ChangeResult;

namespace {

constexpr short kBlobType = 261; // RDB$FIELDS.RDB$FIELD_TYPE of a BLOB
// A CHAR or VARCHAR whose subType equals this value is treated as raw bytes by datasetType and
// becomes a Blob field.
constexpr short kCharsetOctets = 1;

// Each row gives three values: the column name, the engine field type (compared with kBlobType),
// and 1 for a COMPUTED BY column or 0 otherwise. Ordering by position keeps Table::columns in
// declaration order.
const QString kColumnsSql =
    QStringLiteral("SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION");
// Key columns come in index segment order, so a composite key keeps its column order in
// Table::primaryKey.
const QString kPrimaryKeySql = QStringLiteral(
    "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
    "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION");

// Delimits an identifier so the engine takes it exactly as spelled, case included; embedded quotes
// are doubled, so Cli"x becomes "Cli""x".
QString quotedName(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// An unquoted name as the engine keeps it; a quoted one as written.
QString engineName(const QString& name)
{
    const QString t = name.trimmed();
    // At least two characters are needed so that a lone quote is not taken as both delimiters; for
    // example "Itens" gives Itens and itens gives ITENS.
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return t.toUpper();
}

// Returns the position of the first case-insensitive match, or -1; this matches dataset field
// names to column names whatever their case.
int indexIn(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An Other type falls out of the switch and throws, so fetch stops before reading any row of a
// query with such a column.
platform::FieldType datasetType(const Field& f)
{
    using platform::FieldType;
    switch (f.type) {
    case db::FieldType::Char:
        return f.subType == kCharsetOctets ? FieldType::Blob : FieldType::FixedChar;
    case db::FieldType::VarChar:
        return f.subType == kCharsetOctets ? FieldType::Blob : FieldType::String;
    case db::FieldType::SmallInt:
        return FieldType::SmallInt;
    case db::FieldType::Integer:
        return FieldType::Integer;
    case db::FieldType::BigInt:
        return FieldType::LargeInt;
    case db::FieldType::Numeric:
        return FieldType::Bcd;
    // Both floating types share the dataset's single Float type.
    case db::FieldType::Float:
    case db::FieldType::Double:
        return FieldType::Float;
    case db::FieldType::Date:
        return FieldType::Date;
    case db::FieldType::Time:
        return FieldType::Time;
    case db::FieldType::Timestamp:
        return FieldType::DateTime;
    case db::FieldType::TextBlob:
        return FieldType::Memo;
    case db::FieldType::Blob:
        return FieldType::Blob;
    case db::FieldType::Boolean:
        return FieldType::Boolean;
    case db::FieldType::Other:
        break;
    }
    throw DatabaseError(
        QStringLiteral("A coluna \"%1\" tem um tipo sem equivalente nos conjuntos de dados.").arg(f.name));
}

// Digits a NUMERIC of this storage holds: the engine does not describe the
// declared precision, only the integer that carries the value.
int digitsOf(const Field& f)
{
    // Any storage other than SQL_SHORT or SQL_LONG falls to the widest case, 18 digits.
    switch (f.sqlType) {
    case SQL_SHORT:
        return 4;
    case SQL_LONG:
        return 9;
    default:
        return 18;
    }
}

// Each parameter is bound by its own name, so the list order does not need to follow the
// placeholders.
void bindByName(Query& q, const platform::ParamList& params)
{
    for (int i = 0; i < params.count(); ++i)
        q.bind(params.at(i).name(), params.at(i).value());
}

// Tells "server:path" from a local path. The colon must come after at least two characters, so
// C:\db stays local, and the part before it must hold no slash. For example, srv:/data/a.fdb is a
// server path, while /data/a:b.fdb is not, because its prefix /data/a holds a slash.
bool isServerPath(const QString& database)
{
    const qsizetype colon = database.indexOf(u':');
    if (colon <= 1)
        return false;
    const QString prefix = database.left(colon);
    return !prefix.contains(u'/') && !prefix.contains(u'\\');
}

// SELECT texts read just far enough to find the word after the first FROM
// outside parentheses, string literals, quoted names and comments.
struct Token
{
    QString text;
    // True for a double-quoted name, which firstTableOfSelect never takes as the FROM keyword.
    bool quoted = false;
    // Index just past the token; firstTableOfSelect uses it to look at what follows a table name.
    qsizetype end = 0;
};

// Advances i past literals, comments and punctuation, and returns the next word or quoted name
// found at depth 0. Words inside parentheses are skipped, while depth carries the nesting across
// calls. Returns nullopt at the end of the text.
std::optional<Token> nextWord(const QString& sql, qsizetype& i, int& depth)
{
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            ++i;
            while (i < n) {
                if (sql.at(i) == u'\'') {
                    // Two quotes in a row are an escaped quote inside the literal, not its end.
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps over the closing quote; for an unterminated literal, i ends one past n, which
            // still ends the outer loop.
            ++i;
        } else if (c == u'"') {
            const qsizetype start = i;
            ++i;
            while (i < n) {
                if (sql.at(i) == u'"') {
                    if (i + 1 < n && sql.at(i + 1) == u'"') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            // The quoted name is returned with its quotes, so engineName can keep its spelling;
            // std::min guards an unterminated name.
            if (depth == 0)
                return Token{sql.mid(start, std::min(i, n) - start), true, i};
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // A line comment runs up to the line feed, which the next pass skips as an ordinary
            // character.
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment consumes the rest of the text.
            i = close < 0 ? n : close + 2;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            --depth;
            ++i;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            // A word may go on with digits, underscores and dollar signs, so names such as
            // RDB$FIELDS come out whole.
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'$'))
                ++i;
            if (depth == 0)
                return Token{sql.mid(start, i - start), false, i};
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace

// Takes the word after the first FROM seen at depth 0; a FROM inside parentheses never reaches
// this loop. For example, SELECT (SELECT 1 FROM B) FROM clientes c skips the inner FROM and B at
// depth 1, then returns CLIENTES.
QString firstTableOfSelect(const QString& sql)
{
    qsizetype i = 0;
    int depth = 0;
    while (const std::optional<Token> word = nextWord(sql, i, depth)) {
        if (word->quoted || word->text.compare(QStringLiteral("FROM"), Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<Token> table = nextWord(sql, i, depth);
        if (!table || depth != 0)
            return QString();
        // A name followed by "(" is a selectable procedure called with arguments.
        qsizetype after = table->end;
        // Skips blanks between the name and a possible argument list.
        while (after < sql.size() && sql.at(after).isSpace())
            ++after;
        if (after < sql.size() && sql.at(after) == u'(')
            return QString();
        return engineName(table->text);
    }
    return QString();
}

// Only a local database is checked, since a server path is opened by the server's own engine.
QString missingFirebirdLibrary(const QString& database)
{
    if (isServerPath(database))
        return QString();
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    Firebird::IConfigManager* config = master->getConfigManager();
    const QString plugins = QString::fromLocal8Bit(config->getDirectory(Firebird::IConfigManager::DIR_PLUGINS));
    QStringList engines;
    if (Firebird::IFirebirdConf* conf = config->getFirebirdConf()) {
        // Reads the Providers entry; a null answer is treated as an empty list.
        const char* providers = conf->asString(conf->getKey("Providers"));
        // Names may be separated by commas, semicolons or blanks; for example, "Remote, Engine13,
        // Loopback" leaves only Engine13 after the filter below.
        const QStringList names = QString::fromLatin1(providers ? providers : "")
                                      .split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
        // Released once its text has been copied into names.
        conf->release();
        // Remote and Loopback live in the client library itself; the others are
        // engines loaded from the plugin folder.
        for (const QString& name : names)
            if (name.compare(u"Remote", Qt::CaseInsensitive) != 0 &&
                name.compare(u"Loopback", Qt::CaseInsensitive) != 0)
                engines.append(name);
    }
    // With no engine named, the choice follows the client's major version: 4 or later looks for
    // Engine13, older versions for Engine12.
    if (engines.isEmpty())
        engines.append(isc_get_client_major_version() >= 4 ? QStringLiteral("Engine13") : QStringLiteral("Engine12"));
    QString missing;
    // The first engine whose file is present ends the search with an empty answer. Otherwise the
    // first engine's file name is reported, such as libEngine13.so.
    for (const QString& engine : engines) {
        const QString file = QStringLiteral("lib") + engine + QStringLiteral(".so");
        if (QFileInfo::exists(QDir(plugins).filePath(file)))
            return QString();
        if (missing.isEmpty())
            missing = file;
    }
    return missing;
}

// ------------------------------------------------------------------ provider

struct DbDataProvider::Plan
{
    QString table;     // quoted, ready for the statement text
    QString tableName; // as the engine spells it
    platform::FieldDefs fields;
    std::vector<int> written; // dataset positions of the columns written
    QStringList writtenNames; // their quoted column names
    std::vector<int> keys;    // dataset positions of the fields that identify a row
    QStringList keyNames;     // their quoted column names
};

// The function is called at each connection() call, so the connection it yields may change between
// calls.
DbDataProvider::DbDataProvider(std::function<Connection&()> connection) : m_connection(std::move(connection))
{
}

// The lambda captures the reference, so this provider always uses the same connection object.
DbDataProvider::DbDataProvider(Connection& connection)
    : m_connection([&connection]() -> Connection& { return connection; })
{
}

DbDataProvider::~DbDataProvider() = default;

Connection& DbDataProvider::connection()
{
    Connection& c = m_connection();
    // Another connection may point at another database: its tables are read anew.
    if (&c != m_cachedFor || c.attachmentNumber() != m_cachedAttachment || c.database() != m_cachedDatabase) {
        m_tables.clear();
        m_cachedFor = &c;
        m_cachedAttachment = c.attachmentNumber();
        m_cachedDatabase = c.database();
    }
    return c;
}

void DbDataProvider::clearTableCache()
{
    m_tables.clear();
}

// All field definitions are added before the first row, and each row holds one QVariant per field,
// in field order.
void DbDataProvider::fetch(const QString& commandText, const platform::ParamList& params, platform::DataSetBuilder& out)
{
    Connection& c = connection();
    Query q = c.query(commandText);
    // Known from the prepare: a statement that returns no rows is refused
    // before it could change anything.
    if (!q.returnsRows())
        throw DatabaseError(QStringLiteral("A instrução não retorna registros para abrir o conjunto de dados."), {}, {},
                            0, commandText);
    bindByName(q, params);
    q.execute();

    const int n = q.fieldCount();
    // Per column, these flag whether an empty string (text) or an empty byte array (bytes) is
    // folded into null below.
    std::vector<bool> text(static_cast<std::size_t>(n));
    std::vector<bool> bytes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Field& f = q.field(i);
        const platform::FieldType type = datasetType(f);
        const bool textual = type == platform::FieldType::FixedChar || type == platform::FieldType::String;
        // A Bcd field passes its scale where other fields pass a size, plus the storage's digit
        // count. For example, NUMERIC(9,2) stored as SQL_LONG is added with 2 and 9; textual
        // fields pass their size and the rest pass 0.
        if (type == platform::FieldType::Bcd)
            out.addField(f.name, type, f.scale, !f.nullable, digitsOf(f));
        else
            out.addField(f.name, type, textual ? f.size : 0, !f.nullable);
        text[static_cast<std::size_t>(i)] = textual || type == platform::FieldType::Memo;
        bytes[static_cast<std::size_t>(i)] = type == platform::FieldType::Blob;
    }
    while (q.next()) {
        // Cells skipped below keep a default, null QVariant.
        std::vector<QVariant> row(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            const auto k = static_cast<std::size_t>(i);
            // The datasets keep an empty text or BLOB as null.
            if ((text[k] && v.typeId() == QMetaType::QString && v.toString().isEmpty()) ||
                (bytes[k] && v.typeId() == QMetaType::QByteArray && v.toByteArray().isEmpty()))
                continue;
            row[k] = std::move(v);
        }
        out.addRow(std::move(row));
    }
}

int DbDataProvider::execute(const QString& commandText, const platform::ParamList& params)
{
    Query q = connection().query(commandText);
    bindByName(q, params);
    q.execute();
    // The count is read before the statement is closed.
    const int rows = q.rowsAffected();
    q.close();
    return rows;
}

// Returns a cached description, or reads one from the system tables. The reference points into
// m_tables and is valid only until m_tables changes.
const DbDataProvider::Table& DbDataProvider::table(Connection& c, const QString& name)
{
    const auto found = m_tables.constFind(name);
    if (found != m_tables.cend())
        return found.value();
    Table t;
    t.name = name;
    {
        Query q = c.query(kColumnsSql);
        // RDB$RELATION_NAME is compared as stored, so name must already be in the engine's
        // spelling, as engineName gives it.
        q.execute({name});
        while (q.next()) {
            const QString column = q.value(0).toString();
            t.columns.append(column);
            // A COMPUTED BY column (value 1) never takes a value, and a BLOB column never enters a
            // WHERE comparison.
            if (q.value(2).toInt() == 0)
                t.writable.append(column);
            if (q.value(1).toInt() != kBlobType)
                t.comparable.append(column);
        }
    }
    // An empty column list is taken as a table that does not exist.
    if (t.columns.isEmpty())
        throw DatabaseError(
            QStringLiteral("A tabela \"%1\" não existe no banco de dados \"%2\".").arg(name, c.database()));
    {
        Query q = c.query(kPrimaryKeySql);
        q.execute({name});
        while (q.next())
            t.primaryKey.append(q.value(0).toString());
    }
    // The table is cached only after both reads succeed, so a read that throws leaves nothing
    // cached.
    return m_tables.insert(name, t).value();
}

// Decides, once per applyChanges call, the target table, the written fields and the key fields.
// Any impossibility is thrown as a DataSetError before a statement runs.
DbDataProvider::Plan DbDataProvider::plan(Connection& c, const platform::UpdateTarget& target)
{
    Plan p;
    p.fields = target.fields;
    // An explicit update table wins and is normalized by engineName. Otherwise the table comes
    // from the query, so SELECT * FROM itens gives ITENS.
    p.tableName = target.table.trimmed().isEmpty() ? firstTableOfSelect(target.commandText) : engineName(target.table);
    if (p.tableName.isEmpty())
        throw platform::DataSetError(
            QStringLiteral("Não foi possível saber em que tabela gravar as alterações de \"%1\".")
                .arg(target.commandText.simplified()));
    const Table& t = table(c, p.tableName);
    p.table = quotedName(t.name);

    // Where the dataset's rows came from, column by column, when its query is
    // the one it was opened with: a column of another table (a join) or of
    // none (an expression) is never written, even if its name is a column here.
    std::vector<QString> origin;
    if (!target.commandText.trimmed().isEmpty()) {
        try {
            // Preparing the dataset's query again gives each column's source relation. It is used
            // only when the column count matches the dataset's fields, so positions line up.
            Query q = c.query(target.commandText);
            if (q.fieldCount() == p.fields.count())
                for (int i = 0; i < q.fieldCount(); ++i)
                    origin.push_back(q.field(i).relation);
        } catch (const DatabaseError&) {
            // A query that no longer prepares leaves origin empty, and columns are then matched by
            // name alone.
            origin.clear();
        }
    }
    // The table column a dataset field stands for, or "" when it is not one.
    auto columnOf = [&](int field, const QStringList& among) -> QString {
        // With origins known, a field from another relation, or from none, is never a column here.
        // For example, a joined NOME from another table is skipped even if this table has a NOME
        // too.
        if (!origin.empty() && origin[static_cast<std::size_t>(field)] != t.name)
            return QString();
        const int at = indexIn(among, p.fields.at(field).name);
        return at < 0 ? QString() : among.at(at);
    };

    for (int i = 0; i < p.fields.count(); ++i) {
        const QString column = columnOf(i, t.writable);
        if (!column.isEmpty()) {
            p.written.push_back(i);
            p.writtenNames.append(quotedName(column));
        }
    }

    // A key must be found among the dataset fields and map to a column of this table; otherwise
    // the plan throws, so no statement runs with a partial key.
    auto addKey = [&](const QString& name, const QStringList& among) {
        const int field = p.fields.indexOf(name);
        const QString column = field < 0 ? QString() : columnOf(field, among);
        if (column.isEmpty())
            throw platform::DataSetError(
                QStringLiteral("O campo-chave \"%1\" não é uma coluna de \"%2\" entre os campos "
                               "do conjunto de dados.")
                    .arg(name, t.name));
        p.keys.push_back(field);
        p.keyNames.append(quotedName(column));
    };
    // Explicit key fields come first, then the table's primary key. Both are looked for among all
    // columns, BLOBs and computed columns included.
    if (!target.keyFields.isEmpty()) {
        for (const QString& k : target.keyFields)
            addKey(k.trimmed(), t.columns);
    } else if (!t.primaryKey.isEmpty()) {
        for (const QString& k : t.primaryKey)
            addKey(k, t.columns);
    } else {
        // No key: a row is the one whose every comparable column still holds
        // the values read.
        for (int i = 0; i < p.fields.count(); ++i) {
            // Every field that maps to a non-BLOB column of this table becomes part of the
            // identifying comparison.
            const QString column = columnOf(i, t.comparable);
            if (!column.isEmpty()) {
                p.keys.push_back(i);
                p.keyNames.append(quotedName(column));
            }
        }
        if (p.keys.empty())
            throw platform::DataSetError(
                QStringLiteral("Nenhum campo do conjunto de dados identifica os registros de \"%1\".").arg(t.name));
    }
    return p;
}

namespace {

// " WHERE" + the key comparison of `values`; the values to bind go to `bound`.
QString whereClause(const QStringList& names, const std::vector<int>& keys, const std::vector<QVariant>& values,
                    QVariantList& bound)
{
    QStringList terms;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // keys holds dataset positions, so values is indexed by them, while names runs parallel to
        // keys.
        const QVariant& v = values[static_cast<std::size_t>(keys[k])];
        if (v.isNull()) {
            terms.append(names.at(static_cast<int>(k)) + QStringLiteral(" IS NULL"));
        } else {
            terms.append(names.at(static_cast<int>(k)) + QStringLiteral(" = ?"));
            bound.append(v);
        }
    }
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

} // namespace

platform::ChangeResult DbDataProvider::apply(Connection& c, const Plan& p, const Change& change)
{
    QString sql;
    QVariantList bound;
    switch (change.kind) {
    case ChangeKind::Insert: {
        QStringList columns;
        QStringList marks;
        for (std::size_t i = 0; i < p.written.size(); ++i) {
            // Null values are left out. With only NOME set, the statement is INSERT INTO "T"
            // ("NOME") VALUES (?).
            const QVariant& v = change.newValues[static_cast<std::size_t>(p.written[i])];
            if (v.isNull())
                continue;
            columns.append(p.writtenNames.at(static_cast<int>(i)));
            marks.append(QStringLiteral("?"));
            bound.append(v);
        }
        // When every written value is null, DEFAULT VALUES still inserts one row.
        sql = columns.isEmpty()
                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(p.table)
                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(p.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        break;
    }
    case ChangeKind::Modify: {
        QStringList sets;
        for (std::size_t i = 0; i < p.written.size(); ++i) {
            const auto field = static_cast<std::size_t>(p.written[i]);
            // Only fields flagged in modified are written; a field beyond the end of modified
            // counts as unchanged.
            if (field >= change.modified.size() || !change.modified[field])
                continue;
            sets.append(p.writtenNames.at(static_cast<int>(i)) + QStringLiteral(" = ?"));
            // SET values are bound before the WHERE values that whereClause appends, matching the
            // order of the ? marks.
            bound.append(change.newValues[field]);
        }
        // Only fields of other tables or expressions changed: nothing to write.
        if (sets.isEmpty())
            return ChangeResult{ChangeResult::Status::Applied, {}, std::nullopt};
        sql = QStringLiteral("UPDATE %1 SET %2").arg(p.table, sets.join(QStringLiteral(", ")));
        // The old values identify the row, so a changed key still finds the row as it was read.
        sql += whereClause(p.keyNames, p.keys, change.oldValues, bound);
        break;
    }
    case ChangeKind::Delete:
        sql = QStringLiteral("DELETE FROM %1").arg(p.table) + whereClause(p.keyNames, p.keys, change.oldValues, bound);
        break;
    }

    ChangeResult result;
    try {
        Query q = c.query(sql);
        q.execute(bound);
        const int rows = q.rowsAffected();
        q.close();
        // Zero rows for an update or delete means the old values no longer match. An insert is not
        // checked this way.
        if (change.kind != ChangeKind::Insert && rows == 0) {
            result.status = ChangeResult::Status::Failed;
            result.message = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
        } else {
            result.status = ChangeResult::Status::Applied;
            return result;
        }
    } catch (const platform::Error& e) {
        result.status = ChangeResult::Status::Failed;
        result.message = e.message();
    }
    // Only failed changes reach this point; the row as now stored goes with the failure.
    result.storedValues = readBack(c, p, change);
    return result;
}

// Selects the written columns of the row matched by the key: new values for an insert, old values
// otherwise. It gives nullopt when a key value is null, when nothing is written, when no row
// matches or when the read throws.
std::optional<std::vector<QVariant>> DbDataProvider::readBack(Connection& c, const Plan& p, const Change& change)
{
    const std::vector<QVariant>& keyValues = change.kind == ChangeKind::Insert ? change.newValues : change.oldValues;
    for (int k : p.keys)
        if (keyValues[static_cast<std::size_t>(k)].isNull())
            return std::nullopt;
    std::vector<QVariant> row = change.kind == ChangeKind::Insert ? change.newValues : change.oldValues;
    if (p.written.empty())
        return std::nullopt;
    try {
        QVariantList bound;
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2").arg(p.writtenNames.join(QStringLiteral(", ")), p.table) +
            whereClause(p.keyNames, p.keys, keyValues, bound);
        Query q = c.query(sql);
        q.execute(bound);
        if (!q.next())
            return std::nullopt;
        for (std::size_t i = 0; i < p.written.size(); ++i) {
            const int field = p.written[i];
            // Each value read is normalized to its dataset field's type; fields that are not
            // written keep the values of the change.
            row[static_cast<std::size_t>(field)] =
                platform::fieldvalue::normalize(q.value(static_cast<int>(i)), p.fields.at(field).type);
        }
        q.close();
    } catch (const platform::Error&) {
        // The refusal is what matters; the row as stored is only a help.
        return std::nullopt;
    }
    return row;
}

std::vector<platform::ChangeResult> DbDataProvider::applyChanges(const platform::UpdateTarget& target,
                                                                 const std::vector<platform::Change>& changes,
                                                                 int maxErrors)
{
    // results lines up with changes by index; entries after a stop keep their default value.
    std::vector<ChangeResult> results(changes.size());
    if (changes.empty())
        return results;
    Connection& c = connection();
    // The plan is built before the transaction opens, so a planning error throws before any
    // statement runs.
    const Plan p = plan(c, target);
    Transaction transaction(c);
    int failures = 0;
    bool stopped = false;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        results[i] = apply(c, p, changes[i]);
        if (results[i].status != ChangeResult::Status::Failed)
            continue;
        ++failures;
        // A negative maxErrors means no limit. Otherwise, the failure that exceeds the limit stops
        // the loop; maxErrors 0 stops at the first failure.
        if (maxErrors >= 0 && failures > maxErrors) {
            stopped = true;
            break;
        }
    }
    // A stopped apply leaves nothing behind: its own transaction is rolled
    // back; a caller's transaction is the caller's to roll back.
    if (stopped)
        transaction.rollback();
    else
        transaction.commit();
    return results;
}

} // namespace platform::db
