#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The court receives each return as one ZIP archive of the files of a run.
namespace platform {

// Packs `files` (paths under `folder`, or names relative to it) into the
// archive `archivePath`, compressed with deflate, each entry named by its path
// relative to `folder` with "/" between folder names, in name order, so the
// same files always give the same archive. Nothing else of the folder goes in:
// neither an older archive nor a file some earlier run left there.
//
// The archive is packed under a temporary name beside `archivePath` and only
// then renamed over it, so an existing archive of that path stays as it was
// until the new one is complete. Leftovers of an earlier packing that was
// killed (`archivePath` + ".tmp", and the zip library's temporary of it,
// ".tmp." + six letters or digits) are deleted first; any other file beside
// it, a copy the user made of the archive included, stays. Throws FileError,
// naming the archive, when it cannot be made; no partial archive is left
// behind then.
//
// `sources`, when given, names for each of `files` (in the same order) the
// file its bytes are read from instead (a file still under its temporary
// name); an empty text there means the file itself.
void zipFiles(const QString& folder, const QStringList& files, const QString& archivePath,
              const QStringList& sources = {});

// Replaces the entry `entry` of the existing archive `archivePath` with what
// `change` makes of its present contents, compressed with deflate; the other
// entries stay as they are. Throws FileError, naming the archive, when the
// archive cannot be read or written or has no such entry.
void rewriteZipEntry(const QString& archivePath, const QString& entry,
                     const std::function<QByteArray(const QByteArray&)>& change);

} // namespace platform
