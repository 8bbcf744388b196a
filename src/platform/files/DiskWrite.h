#pragma once

#include <QString>
#include <optional>

// What the writers of files share at the file boundary: the full disk named
// in the user's words, and a file's bytes made durable before the rename that
// gives it its final name.
namespace platform {

// "Não há espaço livre no disco …" naming the folder of `path`, when a write
// to it failed because its disk is full: the system's error `error` says so,
// or the disk has (almost) nothing left. Nothing otherwise.
std::optional<QString> noSpaceLeft(const QString& path, int error);

// The message of a failed write of `path`: the full disk's, or
// `what` + the path + the system's text `reason`.
QString writeFailure(const QString& what, const QString& path, const QString& reason, int error);

// Asks the system to put the file's written bytes on the disk (fsync) before
// it is renamed over an older one; a crash then never leaves the final name
// on an empty or partial file. Throws FileError (the full disk named).
void syncFile(const QString& path);
void syncDescriptor(int fd, const QString& path);

// Removes what a save of `path` killed midway left beside it: the temporary
// under which the file was being written before its rename, named as
// `path`'s file name in any case + "." + six letters or digits (for
// "temporario1.XML": "temporario1.XML.aBcDeF"). `path` itself and any other
// file of the folder stay. Throws FileError when one cannot be removed.
void removeSaveLeftovers(const QString& path);

} // namespace platform
