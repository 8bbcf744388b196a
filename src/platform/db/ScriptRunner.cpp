/*
 * Splits a script into statements the way isql does, then runs them one by one on the connection.
 * The splitter walks the text with sqltext::skipLiteralOrComment, so a terminator inside a
 * literal, a quoted name or a comment is passed over. It also follows SET TERM to change the
 * terminator. The runner drops the isql commands that have no effect here. It rewrites any engine
 * error to name the script, the statement number and the line, and afterwards clears the
 * connection's statement cache. runFolder gathers ".sql" files recursively and runs them in sorted
 * order of their relative paths.
 */
#include "platform/db/ScriptRunner.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace platform::db {

namespace {

int lineAt(const QString& text, qsizetype pos)
{
    return static_cast<int>(QStringView(text).left(pos).count(u'\n')) + 1;
}

// The cause's driver text, codes, SQL code and SQL are kept, so the caller still sees the engine's
// details under the script's context.
DatabaseError scriptFault(const QString& name, int number, int line, const QString& what,
                          const DatabaseError* cause = nullptr)
{
    QString message =
        QStringLiteral("Script \"%1\", instrução %2 (linha %3): %4").arg(name).arg(number).arg(line).arg(what);
    if (cause)
        return DatabaseError(message, cause->driverText(), cause->codes(), cause->sqlCode(), cause->sql());
    return DatabaseError(message);
}

// isql's own commands that a script may carry and that mean nothing here.
bool isIsqlNoOp(const QString& text)
{
    // Anchored at both ends and matched against the whole trimmed statement without its
    // terminator. "SET NAMES WIN1252" and "commit work" match, and "SET NAMES WIN1252 X" does not.
    static const QRegularExpression noOp(
        QStringLiteral(R"(^(SET\s+(SQL\s+DIALECT\s+3|NAMES\s+\w+|AUTODDL(\s+\w+)?)|COMMIT(\s+WORK)?)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return noOp.match(text).hasMatch();
}

} // namespace

std::vector<ScriptStatement> splitScript(const QString& script, const QString& name)
{
    static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<ScriptStatement> result;
    QString terminator = QStringLiteral(";");
    int number = 0;
    qsizetype start = 0;
    qsizetype pos = 0;
    const qsizetype n = script.size();
    // Where the statement between `from` and `to` really begins, past blanks and comments.
    auto statementStart = [&](qsizetype from, qsizetype to) {
        const QString raw = script.mid(from, to - from);
        return from + raw.size() - sqltext::stripLeadingComments(raw).size();
    };
    while (pos < n) {
        bool unclosed = false;
        // Literals and comments are skipped before the terminator test, so ';' inside 'a;b' ends
        // nothing.
        const qsizetype skipped = sqltext::skipLiteralOrComment(script, pos, &unclosed);
        if (unclosed)
            throw scriptFault(name, number + 1, lineAt(script, pos),
                              QStringLiteral("texto ou comentário aberto e nunca fechado."));
        if (skipped != pos) {
            pos = skipped;
            continue;
        }
        // The terminator is tested at every position outside literals. Case is ignored, which
        // matters only for a terminator made of letters.
        if (QStringView(script).mid(pos).startsWith(terminator, Qt::CaseInsensitive)) {
            const qsizetype begin = statementStart(start, pos);
            const QString text = script.mid(begin, pos - begin).trimmed();
            pos += terminator.size();
            start = pos;
            // Empty statements, as in ";;", take no number.
            if (text.isEmpty())
                continue;
            // The number is counted before the SET TERM test, so a SET TERM uses up a number that
            // no returned statement carries.
            ++number;
            const auto term = setTerm.match(text);
            if (term.hasMatch()) {
                // The new terminator applies from here on. "SET TERM ^ ;" still ends with ';', the
                // following bodies end with '^', and "SET TERM ; ^" switches back.
                terminator = term.captured(1);
                continue;
            }
            result.push_back({text, number, lineAt(script, begin)});
            continue;
        }
        ++pos;
    }
    // Text after the last terminator is an error unless it is only blanks and comments.
    const qsizetype begin = statementStart(start, n);
    if (!script.mid(begin).trimmed().isEmpty())
        throw scriptFault(name, number + 1, lineAt(script, begin),
                          QStringLiteral("instrução sem o terminador \"%1\".").arg(terminator));
    return result;
}

void ScriptRunner::runText(const QString& script, const QString& name)
{
    // The whole script is split before the first statement runs, so a malformed script runs
    // nothing.
    for (const ScriptStatement& s : splitScript(script, name)) {
        if (isIsqlNoOp(s.text))
            continue;
        try {
            m_connection.executeImmediate(s.text);
        } catch (const DatabaseError& e) {
            throw scriptFault(name, s.number, s.line, e.message(), &e);
        }
        // Counts only statements sent to the engine. The count keeps growing across runText calls.
        ++m_statementsRun;
    }
    // The structure may have changed under statements kept prepared.
    m_connection.clearStatementCache();
}

void ScriptRunner::runFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Não foi possível ler o script \"%1\": %2").arg(path, file.errorString()));
    // The whole file is decoded as UTF-8 in one read.
    runText(QString::fromUtf8(file.readAll()), path);
}

void ScriptRunner::runFolder(const QString& folder)
{
    const QDir root(folder);
    if (!root.exists())
        throw DatabaseError(QStringLiteral("A pasta de scripts \"%1\" não existe.").arg(folder));
    QStringList files;
    // Subdirectories are included, and only regular files whose names match "*.sql" are taken.
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    // QString ordering compares UTF-16 code units and respects case, so "B.sql" sorts before
    // "a.sql".
    std::sort(files.begin(), files.end());
    // The first failing file stops the rest. Statements already run remain committed.
    for (const QString& relative : files)
        runFile(root.filePath(relative));
}

} // namespace platform::db
