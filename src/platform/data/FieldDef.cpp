#include "platform/data/FieldDef.h"

#include "platform/data/DataSetError.h"

namespace platform {

namespace {

QString foldName(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo;
}

bool isIntegerType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

bool isExactType(FieldType type)
{
    return type == FieldType::Currency || type == FieldType::Bcd;
}

bool isNumericType(FieldType type)
{
    return isIntegerType(type) || isExactType(type) || type == FieldType::Float;
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
        return QStringLiteral("texto");
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QStringLiteral("inteiro");
    case FieldType::Float:
        return QStringLiteral("número");
    case FieldType::Currency:
    case FieldType::Bcd:
        return QStringLiteral("valor");
    case FieldType::Date:
        return QStringLiteral("data");
    case FieldType::Time:
        return QStringLiteral("hora");
    case FieldType::DateTime:
        return QStringLiteral("data e hora");
    case FieldType::Boolean:
        return QStringLiteral("lógico");
    case FieldType::Memo:
        return QStringLiteral("memorando");
    case FieldType::Blob:
        return QStringLiteral("binário");
    }
    return QString();
}

const FieldDef& FieldDefs::add(const QString& name, FieldType type, int size, bool required)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    return add(def);
}

const FieldDef& FieldDefs::add(const FieldDef& def)
{
    if (def.name.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("Nome de campo vazio"));
    const QString key = foldName(def.name);
    if (m_byName.contains(key))
        throw DataSetError(QStringLiteral("Campo '%1' definido mais de uma vez").arg(def.name));
    m_byName.insert(key, count());
    m_byExact.insert(def.name, count());
    m_defs.push_back(def);
    return m_defs.back();
}

void FieldDefs::clear()
{
    m_defs.clear();
    m_byName.clear();
    m_byExact.clear();
}

int FieldDefs::indexOf(const QString& name) const
{
    const auto exact = m_byExact.constFind(name);
    if (exact != m_byExact.constEnd())
        return *exact;
    return m_byName.value(foldName(name), -1);
}

QStringList FieldDefs::names() const
{
    QStringList list;
    list.reserve(count());
    for (const FieldDef& d : m_defs)
        list.append(d.name);
    return list;
}

} // namespace platform
