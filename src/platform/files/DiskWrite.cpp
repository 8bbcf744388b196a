#include "platform/files/DiskWrite.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Below this the disk is taken as full: what failed needed more.
constexpr qint64 kAlmostNothing = 1024 * 1024;

// What sets a save's temporary apart from any copy a user makes by hand:
// "." + the file name + kMark + kRandomLength letters or digits.
const QString kMark = QStringLiteral(".gravacao-");
constexpr int kRandomLength = 6;
// Names tried before a save gives up: each is taken only when free.
constexpr int kAttempts = 100;

QString temporaryName(const QString& fileName)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = u'.' + fileName + kMark;
    for (int i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)]);
    return name;
}

std::optional<SaveFailure> failureOf(int error)
{
    return SaveFailure{error, QString::fromLocal8Bit(std::strerror(error))};
}

// The file a save of `path` replaces: a symbolic link is followed to the file
// it names, so the link stays a link.
QString finalPathOf(const QString& path)
{
    QFileInfo info(path);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

enum class TemporaryLock { Taken, HeldElsewhere, Unavailable };

// A lock on the whole file, owned by this open file (not by the process): a
// save holds its temporary's for writing while it lasts, so a clean-up, of this
// process or of another one, even on another machine sharing the folder, can
// tell a temporary under way from one a killed save left. Released on close,
// and by the system when the process dies.
TemporaryLock lockWhole(int fd, short type)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return TemporaryLock::Taken;
    return errno == EAGAIN || errno == EACCES ? TemporaryLock::HeldElsewhere : TemporaryLock::Unavailable;
}

// Removes a save's temporary that no save holds any more. A temporary under
// way, one that cannot be opened or a folder whose files take no lock leave
// it in place. False when it was abandoned and could not be removed.
bool removeIfAbandoned(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return true;
    bool removed = true;
    struct stat held;
    struct stat named;
    // The name must still be the file locked: a save may have renamed it meanwhile.
    if (lockWhole(fd, F_RDLCK) == TemporaryLock::Taken && ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        removed = ::unlink(name.constData()) == 0 || errno == ENOENT;
    ::close(fd);
    return removed;
}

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
    const QRegularExpression ours(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.") + QRegularExpression::escape(target.fileName()) +
                                            QRegularExpression::escape(kMark) +
                                            QStringLiteral("[A-Za-z0-9]{%1}").arg(kRandomLength)),
        QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!ours.match(entry.fileName()).hasMatch())
            continue;
        if (!removeIfAbandoned(entry.absoluteFilePath()))
            throw FileError(QStringLiteral("Não foi possível apagar o arquivo ") + entry.absoluteFilePath());
    }
}

std::optional<SaveFailure> saveFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo existing(path);
    if (existing.isDir())
        return failureOf(EISDIR);
    if (existing.exists() && !existing.isWritable())
        return failureOf(EACCES);
    const QString target = finalPathOf(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QFileInfo targetInfo(target);

    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (attempt == kAttempts)
            return failureOf(EEXIST);
        temporary = QFile::encodeName(targetInfo.absolutePath() + u'/' + temporaryName(targetInfo.fileName()));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failureOf(errno);
        }
        // A clean-up that met the new file before its lock removes it: the
        // save goes on under another name.
        struct stat own;
        if (lockWhole(fd, F_WRLCK) == TemporaryLock::HeldElsewhere || (::fstat(fd, &own) == 0 && own.st_nlink == 0)) {
            ::close(fd);
            fd = -1;
        }
    }
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failureOf(error);
    };
    if (struct stat older; ::stat(targetName.constData(), &older) == 0)
        ::fchmod(fd, older.st_mode & 0777);
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    // The lock is held through the rename: no clean-up takes the temporary
    // from under a save that is about to give it its name.
    if (::rename(temporary.constData(), targetName.constData()) != 0)
        return fail(errno);
    ::close(fd);
    try {
        removeSaveLeftovers(target);
    } catch (const FileError&) {
        // The file is saved; a leftover that stays goes at a later save.
    }
    return std::nullopt;
}

} // namespace platform
