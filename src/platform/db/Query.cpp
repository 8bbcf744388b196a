/*
 * A move-only handle over a shared Statement: every call goes through statement(), which throws
 * once the handle has been moved from, and forwards unchanged. Giving the handle up, by
 * destruction or by move assignment, calls release() on the statement rather than deleting it.
 * That ends its cursor, commits or rolls back its own transaction, clears its bindings and marks
 * it no longer in use, while the shared pointer decides when the object itself is freed.
 */
#include "platform/db/Query.h"

#include "platform/db/Statement.h"

namespace platform::db {

Query::Query(std::shared_ptr<Statement> statement) : m_statement(std::move(statement))
{
}

Query::Query(Query&& other) noexcept = default;

// The self-move check keeps a handle from releasing the statement it is about to keep. The current
// statement is released before it is replaced, so it does not stay marked in use. The moved-from
// shared pointer is left empty, so `other` releases nothing when it is destroyed.
Query& Query::operator=(Query&& other) noexcept
{
    if (this != &other) {
        if (m_statement)
            m_statement->release();
        m_statement = std::move(other.m_statement);
    }
    return *this;
}

Query::~Query()
{
    if (m_statement)
        m_statement->release();
}

// m_statement is empty only after a move, since only Connection constructs a Query, and it passes
// a statement.
Statement& Query::statement() const
{
    if (!m_statement)
        throw DatabaseError(QStringLiteral("Consulta sem instrução (já foi movida)."));
    return *m_statement;
}

const QString& Query::sql() const
{
    return statement().sql();
}

int Query::parameterCount() const
{
    return statement().parameterCount();
}

Query& Query::bind(int index, const QVariant& value)
{
    statement().bind(index, value);
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    statement().bind(name, value);
    return *this;
}

void Query::clearBindings()
{
    statement().clearBindings();
}

void Query::execute()
{
    statement().execute();
}

// Binds positions 0 to size-1 only. With three placeholders and {a, b}, index 2 keeps any earlier
// binding, or else execute() throws for the missing value. Extra values make bind() throw for an
// index out of range.
void Query::execute(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        statement().bind(i, values.at(i));
    statement().execute();
}

bool Query::returnsRows() const
{
    return statement().returnsRows();
}

bool Query::next()
{
    return statement().next();
}

int Query::fieldCount() const
{
    return statement().fieldCount();
}

const Field& Query::field(int index) const
{
    return statement().field(index);
}

int Query::indexOf(const QString& name) const
{
    return statement().indexOf(name);
}

QVariant Query::value(int index) const
{
    return statement().value(index);
}

// indexOf() ignores case, so value("id") finds a column named "ID". The error carries the
// statement's SQL.
QVariant Query::value(const QString& name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("A consulta não tem a coluna \"%1\".").arg(name), {}, {}, 0, sql());
    return value(index);
}

bool Query::isNull(int index) const
{
    return statement().isNull(index);
}

int Query::rowsAffected() const
{
    return statement().rowsAffected();
}

void Query::close()
{
    statement().close();
}

} // namespace platform::db
