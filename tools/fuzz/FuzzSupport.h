#pragma once

// What the fuzz drivers share: the input as bytes, a file holding them for the
// readers that take a path, and the rule that the program's own error type is
// an expected answer to damaged input while anything else escaping is a fault.
#include "platform/Errors.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A temporary folder kept for the whole fuzzing session.
inline const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// Writes the input to `name` in the session's folder and gives its path.
inline QString fileWith(const QByteArray& bytes, const QString& name)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

// Runs `read`; platform::Error is the readers' answer to a damaged file.
template <typename Read> void expectingOnlyOwnErrors(Read read)
{
    try {
        read();
    } catch (const platform::Error&) {
    }
}

} // namespace fuzz
