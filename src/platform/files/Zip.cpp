#include "platform/files/Zip.h"

#include "platform/Errors.h"
#include "platform/files/DiskWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zip.h>

namespace platform {

namespace {

// Deflate's fastest level. The month's files of a large municipality are tens
// of megabytes of fixed-width text, mostly blanks and zeros: the fastest level
// packs them in less than half the time of the usual level (6) into an archive
// about two fifths larger (19 MB of text: 0.53 MB against 0.38 MB), and the
// archive is packed while the user waits, at every run.
constexpr zip_uint32_t kDeflateLevel = 1;

[[noreturn]] void fail(const QString& archivePath, const QString& reason)
{
    throw FileError(QStringLiteral("Não foi possível criar o arquivo compactado %1: %2").arg(archivePath, reason));
}

// A failure to write the archive: a full disk is named as such.
[[noreturn]] void failWriting(const QString& archivePath, const QString& reason, int error)
{
    if (const std::optional<QString> full = noSpaceLeft(archivePath, error))
        throw FileError(*full);
    fail(archivePath, reason);
}

// The system's error behind the zip library's, 0 when there is none.
int systemError(zip_t* archive)
{
    zip_error_t* error = zip_get_error(archive);
    return zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
}

QString errorText(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// libzip makes no file for an archive without entries; an empty list still
// gives an archive, holding only the end-of-directory record.
void writeEmptyArchive(const QString& path, const QString& archivePath)
{
    QByteArray record(22, '\0');
    record[0] = 'P';
    record[1] = 'K';
    record[2] = 5;
    record[3] = 6;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(record) != record.size() ||
        !file.flush()) {
        const int error = errno;
        const QString reason = file.errorString();
        file.close();
        QFile::remove(path);
        failWriting(archivePath, reason, error);
    }
}

// What a packing that was killed left beside the archive: its temporary name
// `archive` + ".tmp" and the zip library's own temporary of it, ".tmp" + "." +
// six letters or digits. A copy of the archive that the user made beside it
// ("BALANCETE_06.ZIP.antigo") bears neither form and stays.
void removeLeftovers(const QString& archivePath)
{
    const QFileInfo info(archivePath);
    const QRegularExpression ours(QRegularExpression::anchoredPattern(QRegularExpression::escape(info.fileName()) +
                                                                      QStringLiteral("\\.tmp(\\.[A-Za-z0-9]{6})?")),
                                  QRegularExpression::CaseInsensitiveOption);
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (ours.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

// An entry of the archive: its name and the file its bytes are read from.
struct Entry
{
    QString name;
    QString source;
};

void pack(const QString& path, const QString& archivePath, const std::vector<Entry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        fail(archivePath, reason);
    }
    for (const auto& [name, sourcePath] : entries) {
        const QByteArray local = QFile::encodeName(sourcePath);
        zip_source_t* source = zip_source_file(archive, local.constData(), 0, -1);
        if (!source) {
            const QString reason = errorText(archive);
            zip_discard(archive);
            fail(archivePath, reason);
        }
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            const QString reason = errorText(archive);
            zip_source_free(source);
            zip_discard(archive);
            fail(archivePath, reason);
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) < 0) {
            const QString reason = errorText(archive);
            zip_discard(archive);
            fail(archivePath, reason);
        }
    }
    // The files are read and compressed here; on failure libzip leaves no file.
    if (zip_close(archive) < 0) {
        const int error = systemError(archive);
        const QString reason = errorText(archive);
        zip_discard(archive);
        QFile::remove(path);
        failWriting(archivePath, reason, error);
    }
}

} // namespace

void zipFiles(const QString& folder, const QStringList& files, const QString& archivePath,
              const QStringList& sources)
{
    const QDir root(folder);
    if (!root.exists())
        fail(archivePath, QStringLiteral("a pasta %1 não existe").arg(folder));

    std::vector<Entry> entries;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString name = root.relativeFilePath(root.absoluteFilePath(files[i]));
        const QString source =
            i < sources.size() && !sources[i].isEmpty() ? sources[i] : root.absoluteFilePath(name);
        if (!QFileInfo(source).isFile())
            fail(archivePath, QStringLiteral("o arquivo %1 não existe").arg(source));
        if (std::none_of(entries.begin(), entries.end(), [&name](const Entry& e) { return e.name == name; }))
            entries.push_back({name, source});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    removeLeftovers(archivePath);
    const QString temporary = archivePath + QStringLiteral(".tmp");
    if (entries.empty())
        writeEmptyArchive(temporary, archivePath);
    else
        pack(temporary, archivePath, entries);

    // On the disk before the rename: a crash never leaves the archive's name
    // on an archive whose bytes were still in memory.
    try {
        syncFile(temporary);
    } catch (const FileError&) {
        QFile::remove(temporary);
        throw;
    }
    // rename() replaces the older archive in one step: whoever looks finds
    // either the older archive or the new one, never a part of either.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(archivePath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        fail(archivePath, reason);
    }
}

void rewriteZipEntry(const QString& archivePath, const QString& entry,
                     const std::function<QByteArray(const QByteArray&)>& change)
{
    const auto failed = [&archivePath](const QString& reason) {
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(archivePath, reason));
    };
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), 0, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        failed(reason);
    }
    const QByteArray name = entry.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_int64_t index = zip_name_locate(archive, name.constData(), 0);
    if (index < 0 || zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) < 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        zip_discard(archive);
        failed(QStringLiteral("a parte %1 não existe").arg(entry));
    }
    QByteArray contents(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    const zip_int64_t read = file ? zip_fread(file, contents.data(), stat.size) : -1;
    if (file)
        zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size)) {
        const QString reason = errorText(archive);
        zip_discard(archive);
        failed(reason);
    }
    // The buffer must live until the archive is closed, which writes it.
    const QByteArray changed = change(contents);
    zip_source_t* source = zip_source_buffer(archive, changed.constData(), static_cast<zip_uint64_t>(changed.size()), 0);
    if (!source || zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) < 0) {
        const QString reason = errorText(archive);
        if (source)
            zip_source_free(source);
        zip_discard(archive);
        failed(reason);
    }
    // The archive owns the source from here on.
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) < 0) {
        const QString reason = errorText(archive);
        zip_discard(archive);
        failed(reason);
    }
    if (zip_close(archive) < 0) {
        const QString reason = errorText(archive);
        zip_discard(archive);
        failed(reason);
    }
}

} // namespace platform
