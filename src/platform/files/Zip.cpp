#include "platform/files/Zip.h"

#include "platform/Errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <zip.h>

namespace platform {

namespace {

[[noreturn]] void fail(const QString& archivePath, const QString& reason)
{
    throw FileError(QStringLiteral("Não foi possível criar o arquivo compactado %1: %2").arg(archivePath, reason));
}

QString errorText(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// The files to pack, by relative name, in name order so that the same folder
// always gives the same archive.
QStringList filesUnder(const QDir& root)
{
    QStringList names;
    QDirIterator it(root.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(root.relativeFilePath(it.next()));
    names.sort();
    return names;
}

// libzip makes no file for an archive without entries; an empty folder still
// gives an archive, holding only the end-of-directory record.
void writeEmptyArchive(const QString& archivePath)
{
    QByteArray record(22, '\0');
    record[0] = 'P';
    record[1] = 'K';
    record[2] = 5;
    record[3] = 6;
    QFile file(archivePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(archivePath);
        fail(archivePath, reason);
    }
}

} // namespace

void zipFolder(const QString& folder, const QString& archivePath)
{
    const QDir root(folder);
    if (!root.exists())
        fail(archivePath, QStringLiteral("a pasta %1 não existe").arg(folder));
    if (QFileInfo::exists(archivePath) && !QFile::remove(archivePath))
        fail(archivePath, QStringLiteral("o arquivo existente não pode ser apagado"));

    // The list is taken before the archive exists, so the archive is not in it.
    const QStringList names = filesUnder(root);
    if (names.isEmpty()) {
        writeEmptyArchive(archivePath);
        return;
    }

    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        fail(archivePath, reason);
    }

    for (const QString& name : names) {
        const QByteArray local = QFile::encodeName(root.absoluteFilePath(name));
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
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) < 0) {
            const QString reason = errorText(archive);
            zip_discard(archive);
            fail(archivePath, reason);
        }
    }

    // The files are read and compressed here; on failure libzip leaves no archive.
    if (zip_close(archive) < 0) {
        const QString reason = errorText(archive);
        zip_discard(archive);
        QFile::remove(archivePath);
        fail(archivePath, reason);
    }
}

} // namespace platform
