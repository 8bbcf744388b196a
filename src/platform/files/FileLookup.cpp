#include "platform/files/FileLookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace platform {

namespace {

// The entry of `folder` whose name equals `name` ignoring case, or an empty
// text. Several spellings of one name can coexist here; the smallest in code
// order is taken so that the answer does not depend on the directory order.
QString matchInFolder(const QString& folder, const QString& name)
{
    QString found;
    QDirIterator it(folder.isEmpty() ? QStringLiteral(".") : folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString entry = it.fileName();
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
            found = entry;
    }
    return found;
}

} // namespace

QString lookupFile(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    const bool absolute = path.startsWith(u'/');
    const bool trailing = path.endsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);

    // `resolved` always ends in "/" once it holds a part, so that the next
    // part can be appended directly.
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString actual = part;
        if (part != u"." && part != u".." && !QFileInfo::exists(resolved + part)) {
            actual = matchInFolder(resolved, part);
            if (actual.isEmpty()) {
                resolved += parts.mid(i).join(u'/');
                return trailing ? resolved + u'/' : resolved;
            }
        }
        resolved += actual;
        if (i + 1 < parts.size() || trailing)
            resolved += u'/';
    }
    return resolved;
}

QString lookupFile(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty())
        return lookupFile(fileName);
    return lookupFile(folder.endsWith(u'/') ? folder + fileName : folder + u'/' + fileName);
}

} // namespace platform
