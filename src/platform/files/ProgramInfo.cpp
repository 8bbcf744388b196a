#include "platform/files/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

// The build passes the project's version; a build without it still compiles
// and shows a version that no release has.
#ifndef QV_PROGRAM_VERSION
#define QV_PROGRAM_VERSION "0.0.0.0"
#endif

namespace platform {

namespace {

QMutex programDirMutex;
QString programDirOverride;

QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString programDir()
{
    {
        QMutexLocker lock(&programDirMutex);
        if (!programDirOverride.isEmpty())
            return programDirOverride;
    }
    if (!QCoreApplication::instance())
        return withSlash(QDir::currentPath());
    return withSlash(QCoreApplication::applicationDirPath());
}

void setProgramDir(const QString& folder)
{
    QMutexLocker lock(&programDirMutex);
    programDirOverride = folder.isEmpty() ? QString() : withSlash(folder);
}

QString programVersion()
{
    return QStringLiteral(QV_PROGRAM_VERSION);
}

} // namespace platform
