#pragma once

#include <QString>
#include <QStringList>

// Reading SQL text the way the engine does, just far enough to find what lies
// outside string literals, quoted names and comments. Internal to this library.
namespace platform::db::sqltext {

// When `pos` starts a string literal, a quoted name or a comment, the position
// just past it (the end of the text when it is never closed, with `unclosed`
// set); otherwise `pos` itself.
qsizetype skipLiteralOrComment(const QString& sql, qsizetype pos, bool* unclosed = nullptr);

// The statement as the engine takes it, every ":NAME" placeholder turned into
// "?", and the name of each placeholder in order (empty for a "?"). Bodies of
// procedures, triggers and EXECUTE BLOCK keep their ":variable" references.
struct Placeholders
{
    QString sql;
    QStringList names;
};
Placeholders parsePlaceholders(const QString& sql);

// The text without leading blanks and comments.
QString stripLeadingComments(const QString& sql);

} // namespace platform::db::sqltext
