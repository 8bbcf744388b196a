/*
 * Keeps a dataset's named parameters in order and finds them by name, ignoring case. updateFromSql
 * rebuilds the list from the ':name' markers of an SQL text, in order of first appearance, and
 * carries over the values of parameters that remain. namesInSql scans the text and skips quoted
 * text, quoted identifiers and comments, so markers inside them are ignored.
 */
#include "platform/data/Params.h"

#include "platform/data/DataSetError.h"
#include "platform/text/Currency.h"

namespace platform {

void Param::setAsCurrency(const Currency& value)
{
    m_value = QVariant::fromValue(value);
}

Param* ParamList::findParam(const QString& name)
{
    for (Param& p : m_params) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const Param* ParamList::findParam(const QString& name) const
{
    // The non-const lookup does not modify the list, so the const overload reuses it through a
    // cast.
    return const_cast<ParamList*>(this)->findParam(name);
}

Param& ParamList::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    const QString prefix = m_ownerName.isEmpty() ? QString() : m_ownerName + QStringLiteral(": ");
    throw DataSetError(prefix + QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

const Param& ParamList::paramByName(const QString& name) const
{
    return const_cast<ParamList*>(this)->paramByName(name);
}

// An existing name, in any case, returns that parameter instead of adding a second one.
Param& ParamList::add(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    m_params.emplace_back(name);
    return m_params.back();
}

void ParamList::updateFromSql(const QString& sql)
{
    // Parameters no longer in the SQL are dropped, and new ones start as Param(name) builds them.
    // findParam still searches the old list here, since m_params is replaced only at the end.
    std::vector<Param> rebuilt;
    for (const QString& name : namesInSql(sql)) {
        Param p(name);
        if (const Param* old = findParam(name))
            p.setValue(old->value());
        rebuilt.push_back(std::move(p));
    }
    m_params = std::move(rebuilt);
}

QStringList ParamList::namesInSql(const QString& sql)
{
    QStringList names;
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps past the closing quote; an unclosed quote consumes the rest of the text.
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A '--' comment runs up to the newline, which the final else branch then skips.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
                   (i == 0 || (!isNameChar(sql[i - 1]) && sql[i - 1] != u':'))) {
            // A marker is ':' followed by a letter or '_' and not preceded by a name character or
            // another ':'. So 'a::int' and 'x:y' are skipped, while ':Cod' gives Cod. Each name is
            // kept once, in its first spelling.
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace platform
