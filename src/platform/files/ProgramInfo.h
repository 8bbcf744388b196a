#pragma once

#include <QString>

// The program's own folder and version: the installation keeps "KLAV.INI", the
// error log and the marker files beside the executable, and the version goes on
// the main window and into the court files.
namespace platform {

// The folder of the running executable, ending in "/" (the current folder when
// no application object exists yet), or the folder set by setProgramDir.
QString programDir();

// Makes programDir answer `folder` (a "/" is added when missing), so that tests
// can run against an installation made in a temporary folder. An empty text
// goes back to the executable's folder.
void setProgramDir(const QString& folder);

// The program's version, four numbers joined by "." ("8.0.0.212"), fixed when
// the program is built.
QString programVersion();

} // namespace platform
