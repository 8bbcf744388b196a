#pragma once

#include <QString>

// The system's file and folder names come from a Windows world, where case does
// not matter: the INI file names "KLAV.INI" while the installation holds
// "klav.ini", a window asks for "TIPO_ORGAO.XML" and the data folder holds
// "TIPO_ORGAO.xml". On this system's file systems case does matter, so every
// place that opens, tests or creates a named file passes its path through
// lookupFile first and then uses the path it returns.
namespace platform {

// The path of the existing entry that `folder` + `fileName` names, ignoring
// case in every part of it; a part spelled exactly as on disk is preferred,
// and among several other spellings the first in code order wins. A part
// that no entry matches ends the search: the rest is kept as given, so the
// result is where a new file of that name is to be created. `folder` may end
// in "/" or not; an empty folder means the current folder.
QString lookupFile(const QString& folder, const QString& fileName);

// The same for a whole path ("/dados/ARQ2016/TIPO_ORGAO.XML"); a trailing "/"
// is kept.
QString lookupFile(const QString& path);

} // namespace platform
