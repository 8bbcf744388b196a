/*
 * Builds one QIcon from the mark's picture at each of the seven sizes, so Qt picks the closest
 * size for each use.
 */
#include "app/ui/ProgramIcon.h"

namespace app {

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace

QString programIconPath(int size)
{
    return QStringLiteral(":/app/images/qv-%1.png").arg(size);
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : kSizes)
        icon.addFile(programIconPath(size), QSize(size, size));
    return icon;
}

} // namespace app
