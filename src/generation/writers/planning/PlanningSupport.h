#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>

// What the planning writers share besides the record framework.
namespace generation::planning {

// The text of a column of the dataset's current row ("" when null or when the
// dataset has no row), in the Brazilian number and date settings.
inline QString col(const platform::ClientDataSet& data, const char* name)
{
    return data.fieldByName(QString::fromLatin1(name)).asString();
}
inline QString col(const platform::ClientDataSet& data, const QString& name)
{
    return data.fieldByName(name).asString();
}

// 1 January of the exercise year: the day on which the plan's laws in force
// are taken.
inline QDate firstOfYear(const QString& exerc)
{
    return QDate(exerc.toInt(), 1, 1);
}

// An integer column's value as the text a writer holds it in, bound to a
// query: the number, or null when the text is not one (an empty organ code
// matches no row).
inline QVariant integerOrNull(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// A key of several texts as the database compares them in an equality: each
// text without its trailing blanks, so that rows a set query read once are
// found as a query per key would have found them.
inline QString sqlKey(std::initializer_list<QString> parts)
{
    QString key;
    for (const QString& part : parts) {
        qsizetype end = part.size();
        while (end > 0 && part.at(end - 1) == u' ')
            --end;
        key += QStringView(part).left(end);
        key += u'\x1f';
    }
    return key;
}

// The text between double quotation marks, as the log's messages quote values.
inline QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace generation::planning
