#pragma once

#include <QByteArray>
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

// Why a save failed: the system's error number and its text.
struct SaveFailure
{
    int error = 0;
    QString reason;
};

// Replaces the file `path` with `bytes` in one step: the bytes are written to
// a temporary file of the same folder, put on the disk (fsync) and renamed
// over the older file, so a failed or killed save leaves the older file whole
// and the name never stands on a partial file. A symbolic link is followed to
// the file it names; an existing file keeps its permissions, and one that may
// not be written, or a folder, is not replaced. The temporary is named
// "." + the file name + ".gravacao-" + six letters or digits (for
// "LOG_ERROS.XML": ".LOG_ERROS.XML.gravacao-aB3dE9"), a mark that no copy a
// user makes by hand bears, and is held by a lock while the save lasts.
// After the rename the temporaries that killed saves of the same file left are
// removed (removeSaveLeftovers, its failures passed over: the save itself
// succeeded). Nothing on success.
std::optional<SaveFailure> saveFile(const QString& path, const QByteArray& bytes);

// Removes what a save of `path` killed midway left beside it: the temporary
// under which saveFile was writing the file, named as above with `path`'s
// file name in any case. A temporary that a save under way still holds stays,
// and so does any other file of the folder, `path` itself, a user's copy such
// as "LOG_ERROS.XML.backup", and the "<name>.XXXXXX" temporaries of earlier
// versions of the program, which nothing tells apart from a user's copy.
// Throws FileError when one cannot be removed.
void removeSaveLeftovers(const QString& path);

} // namespace platform
