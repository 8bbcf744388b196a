#pragma once

#include <QByteArray>
#include <QString>

// The court files are Windows-1252 text: this is the one place where text
// becomes their bytes. A character the code page lacks becomes "?".
namespace platform {

QByteArray toWin1252(const QString& text);
QString fromWin1252(const QByteArray& bytes);

} // namespace platform
