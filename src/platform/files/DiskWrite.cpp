#include "platform/files/DiskWrite.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Below this the disk is taken as full: what failed needed more.
constexpr qint64 kAlmostNothing = 1024 * 1024;

} // namespace

std::optional<QString> noSpaceLeft(const QString& path, int error)
{
    const QString folder = QFileInfo(path).absolutePath();
    bool full = error == ENOSPC || error == EDQUOT;
    if (!full) {
        // A buffered write may fail where the system's error was lost.
        const QStorageInfo disk(folder);
        full = disk.isValid() && disk.isReady() && disk.bytesAvailable() >= 0 &&
               disk.bytesAvailable() < kAlmostNothing;
    }
    if (!full)
        return std::nullopt;
    return QStringLiteral("Não há espaço livre no disco da pasta \"%1\" para gravar o arquivo \"%2\".\r\r"
                          "Libere espaço no disco e repita a operação.")
        .arg(QDir::toNativeSeparators(folder), QFileInfo(path).fileName());
}

QString writeFailure(const QString& what, const QString& path, const QString& reason, int error)
{
    if (const std::optional<QString> full = noSpaceLeft(path, error))
        return *full;
    return QStringLiteral("%1 %2: %3").arg(what, path, reason);
}

void syncDescriptor(int fd, const QString& path)
{
    if (::fsync(fd) != 0) {
        const int error = errno;
        throw FileError(writeFailure(QStringLiteral("Não foi possível gravar no disco o arquivo"), path,
                                     QString::fromLocal8Bit(std::strerror(error)), error));
    }
}

void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw FileError(writeFailure(QStringLiteral("Não foi possível abrir o arquivo"), path,
                                     QString::fromLocal8Bit(std::strerror(error)), error));
    }
    try {
        syncDescriptor(fd, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void removeSaveLeftovers(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
                                      QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!ours.match(entry.fileName()).hasMatch())
            continue;
        if (!QFile::remove(entry.absoluteFilePath()))
            throw FileError(QStringLiteral("Não foi possível apagar o arquivo ") + entry.absoluteFilePath());
    }
}

} // namespace platform
