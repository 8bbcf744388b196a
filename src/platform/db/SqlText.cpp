/*
 * A minimal SQL scanner. skipLiteralOrComment recognises a quoted literal or name, a line comment
 * or a block comment starting at a position, and the other functions are built on it.
 * parsePlaceholders copies skipped spans verbatim and rewrites ":NAME" outside them as "?", except
 * in PSQL text, which holdsPsql detects after stripLeadingComments has removed the leading
 * comments.
 */
#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace platform::db::sqltext {

namespace {

// Only ASCII letters and '_' start a name. Digits and '$' may only follow, so ":1" and ":$x" are
// not placeholders.
bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNamePart(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// Statements whose text holds PSQL, where ":name" is a variable, not a placeholder.
bool holdsPsql(const QString& sql)
{
    // Anchored at the start of the text once leading comments are gone, with \b requiring the
    // whole keyword. "CREATE OR ALTER TRIGGER" matches, and "SELECT ... EXECUTE BLOCK" does not.
    static const QRegularExpression psql(
        QStringLiteral(R"(^(EXECUTE\s+BLOCK|((CREATE(\s+OR\s+ALTER)?|ALTER|RECREATE)\s+)"
                       R"((PROCEDURE|TRIGGER|FUNCTION|PACKAGE)))\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return psql.match(stripLeadingComments(sql)).hasMatch();
}

} // namespace

qsizetype skipLiteralOrComment(const QString& sql, qsizetype pos, bool* unclosed)
{
    if (unclosed)
        *unclosed = false;
    const qsizetype n = sql.size();
    if (pos >= n)
        return pos;
    const QChar c = sql.at(pos);
    auto closedAt = [&](qsizetype end) {
        if (end < 0) {
            if (unclosed)
                *unclosed = true;
            return n;
        }
        return end;
    };
    // For 'it''s' the loop steps over the doubled quote and returns the position just past the
    // final quote.
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside stands for the quote itself.
        qsizetype i = pos + 1;
        while (i < n) {
            if (sql.at(i) == c) {
                if (i + 1 < n && sql.at(i + 1) == c) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return closedAt(-1);
    }
    // A line comment runs through its line feed. Without one it runs to the end of the text, and
    // it is not counted as unclosed.
    if (c == u'-' && pos + 1 < n && sql.at(pos + 1) == u'-') {
        const qsizetype end = sql.indexOf(u'\n', pos);
        return end < 0 ? n : end + 1;
    }
    if (c == u'/' && pos + 1 < n && sql.at(pos + 1) == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), pos + 2);
        return closedAt(end < 0 ? -1 : end + 2);
    }
    return pos;
}

Placeholders parsePlaceholders(const QString& sql)
{
    Placeholders result;
    const bool psql = holdsPsql(sql);
    result.sql.reserve(sql.size());
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const qsizetype skipped = skipLiteralOrComment(sql, i);
        if (skipped != i) {
            result.sql.append(QStringView(sql).mid(i, skipped - i));
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        // A "?" falls through to the copy below, so it stays in the text and records an empty
        // name.
        if (c == u'?') {
            result.names.append(QString());
        } else if (!psql && c == u':' && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < n && isNamePart(sql.at(end)))
                ++end;
            result.names.append(sql.mid(i + 1, end - i - 1).toUpper());
            result.sql.append(u'?');
            i = end;
            continue;
        }
        result.sql.append(c);
        ++i;
    }
    return result;
}

QString stripLeadingComments(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size()) {
        if (sql.at(i).isSpace()) {
            ++i;
            continue;
        }
        // Only '-' or '/' are handed to the scanner, so leading quoted text is never stripped.
        const bool comment = sql.at(i) == u'-' || sql.at(i) == u'/';
        const qsizetype skipped = comment ? skipLiteralOrComment(sql, i) : i;
        if (skipped == i)
            break;
        i = skipped;
    }
    return sql.mid(i);
}

} // namespace platform::db::sqltext
