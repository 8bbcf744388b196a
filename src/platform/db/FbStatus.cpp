#include "platform/db/FbStatus.h"

#include "platform/text/Win1252.h"

namespace platform::db {

QString FbStatus::text() const
{
    QStringList lines;
    const ISC_STATUS* cursor = m_vector;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines.append(fromWin1252(QByteArray(buffer)));
    return lines.join(u'\n');
}

QList<qint64> FbStatus::codes() const
{
    // The vector is a list of tagged arguments; only the isc_arg_gds entries are
    // error codes, the others are the texts and numbers that fill their messages.
    QList<qint64> result;
    const int size = static_cast<int>(sizeof m_vector / sizeof m_vector[0]);
    int i = 0;
    while (i + 1 < size && m_vector[i] != isc_arg_end) {
        const ISC_STATUS tag = m_vector[i];
        if (tag == isc_arg_gds && m_vector[i + 1] != 0)
            result.append(m_vector[i + 1]);
        i += tag == isc_arg_cstring ? 3 : 2;
    }
    return result;
}

DatabaseError FbStatus::error(const QString& sql) const
{
    const QString message = text();
    return DatabaseError(message, message, codes(), static_cast<int>(isc_sqlcode(m_vector)), sql);
}

void FbStatus::check(const QString& sql) const
{
    if (failed())
        throw error(sql);
}

} // namespace platform::db
