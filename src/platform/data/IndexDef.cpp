/*
 * Splits the ';'-separated field strings of index definitions on demand. IndexDefs keeps its
 * definitions in a vector in insertion order and finds them by name, ignoring case.
 */
#include "platform/data/IndexDef.h"

namespace platform {

QStringList splitFieldNames(const QString& fields)
{
    QStringList names;
    // 'A;;B ; ' gives A and B.
    for (const QString& part : fields.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList IndexDef::fieldList() const
{
    return splitFieldNames(fields);
}

QStringList IndexDef::descFieldList() const
{
    return splitFieldNames(descFields);
}

bool IndexDef::isDescending() const
{
    // Either the index-wide option or at least one field named in descFields.
    return options.descending || !descFieldList().isEmpty();
}

const IndexDef* IndexDefs::find(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_defs[static_cast<std::size_t>(i)];
}

int IndexDefs::indexOf(const QString& name) const
{
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// A definition with an existing name replaces the old one in its place, keeping the order.
void IndexDefs::add(const IndexDef& def)
{
    const int i = indexOf(def.name);
    if (i >= 0)
        m_defs[static_cast<std::size_t>(i)] = def;
    else
        m_defs.push_back(def);
}

bool IndexDefs::remove(const QString& name)
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    m_defs.erase(m_defs.begin() + i);
    return true;
}

} // namespace platform
