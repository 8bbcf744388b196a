// The version routines of the unit Funcoes: the program's own version and the
// version resource of the accounting product's executables.
#include "app/Funcoes.h"
#include "platform/files/PeVersion.h"
#include "platform/files/ProgramInfo.h"

namespace app {

QString GetBuildInfo()
{
    return platform::programVersion();
}

QString GetFileVersion(const QString& fileName)
{
    const std::optional<platform::PeVersion> version = platform::readPeVersion(fileName);
    if (!version)
        return QStringLiteral("0");
    return QString::number(version->major) + QString::number(version->minor) + QString::number(version->release) +
           QString::number(version->build);
}

} // namespace app
