#pragma once

#include <QString>

// The court receives each return as one ZIP archive of the run's output folder.
namespace platform {

// Packs every file under `folder`, subfolders included, into the archive
// `archivePath`, compressed with deflate, each entry named by its path relative
// to `folder` with "/" between folder names. An existing archive of that path is
// deleted first, so an archive kept inside the folder it packs never holds
// itself, while any other file there (older archives included) is packed.
// Throws FileError, naming the archive, when it cannot be made; no partial
// archive is left behind then.
void zipFolder(const QString& folder, const QString& archivePath);

} // namespace platform
