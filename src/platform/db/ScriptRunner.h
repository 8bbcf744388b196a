#pragma once

#include <QString>
#include <vector>

namespace platform::db {

class Connection;

// One statement of a script, as the script runner will send it.
struct ScriptStatement
{
    QString text;   // without the terminator, leading comments and blanks
    int number = 0; // position among the script's statements, from 1
    int line = 0;   // line of the script where it begins, from 1
};

// Splits a Firebird script the way isql reads it: statements end with the
// terminator (";" until a "SET TERM" changes it, as scripts of procedures and
// triggers do), and a terminator inside a string literal, a quoted name or a
// comment ends nothing. SET TERM statements are consumed, not returned; their
// numbers are skipped. Throws DatabaseError, naming `name`, on a string or
// comment never closed or a statement without terminator at the end.
std::vector<ScriptStatement> splitScript(const QString& script, const QString& name);

// Runs the scripts that build the accounting database: each statement is
// committed on its own. The isql commands SET SQL DIALECT, SET NAMES,
// SET AUTODDL and COMMIT are accepted and have nothing left to do.
// A failure throws DatabaseError naming the script and the statement.
class ScriptRunner
{
public:
    explicit ScriptRunner(Connection& connection) : m_connection(connection) {}

    // Script files are UTF-8 text.
    void runFile(const QString& path);
    void runText(const QString& script, const QString& name);
    // Every ".sql" file under `folder`, in the order of their paths relative to
    // it (so "schema/010_x.sql" before "schema/020_y.sql").
    void runFolder(const QString& folder);
    int statementsRun() const { return m_statementsRun; }

private:
    Connection& m_connection;
    int m_statementsRun = 0;
};

} // namespace platform::db
