#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The court files are Windows-1252 text: this is the one place where text
// becomes their bytes. A character the code page lacks becomes "?".
namespace platform {

QByteArray toWin1252(const QString& text);
// The same, appended to `out` (a buffer reused line after line).
void appendWin1252(QByteArray& out, QStringView text);
QString fromWin1252(const QByteArray& bytes);

} // namespace platform
