#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The file version that a Windows executable or library carries in its version
// resource: the installation checks the auxiliary programs of the accounting
// product by it. The file is read as bytes (32- and 64-bit images alike); a
// truncated, damaged or foreign file gives no version, never a crash.
namespace platform {

struct PeVersion
{
    quint16 major = 0;
    quint16 minor = 0;
    quint16 release = 0;
    quint16 build = 0;

    friend bool operator==(const PeVersion&, const PeVersion&) = default;
};

// The version of the file (its name looked up ignoring case); nothing when it
// cannot be read or holds no version resource.
std::optional<PeVersion> readPeVersion(const QString& fileName);

// The same for the bytes of an executable image.
std::optional<PeVersion> parsePeVersion(QByteArrayView image);

} // namespace platform
