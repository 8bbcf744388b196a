/*
 * Classifies field kinds, gives their Portuguese names for messages, and keeps a dataset's ordered
 * field definitions with a position index that ignores case. add checks the name, grows the slot
 * table so that at most half of it is used, stores the new position in the slot that slotOf finds,
 * then appends the definition. indexOf and add both probe through slotOf. That probing relies on
 * foldedHash giving equal hashes to names that compare equal ignoring case. rehash rebuilds every
 * slot from m_defs, so the slots always index the current definitions.
 */
#include "platform/data/FieldDef.h"

#include "platform/data/DataSetError.h"

#include <algorithm>

namespace platform {

namespace {

// A hash equal for names that compare equal ignoring case (QString::compare
// folds each character as QChar::toCaseFolded does).
std::size_t foldedHash(const QString& name)
{
    // Each folded code point is XORed in and the hash is then multiplied, one character at a time,
    // in the order of the name.
    std::size_t h = 1469598103934665603ULL;
    const auto mix = [&h](char32_t c) {
        h ^= c;
        h *= 1099511628211ULL;
    };
    const qsizetype n = name.size();
    const QChar* p = name.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        // ASCII is folded by hand, where only A–Z shift by 32, so "Q" and "q" mix the same value;
        // every other character goes through Unicode case folding.
        if (u < 0x80) {
            mix(u >= u'A' && u <= u'Z' ? char32_t(u + 32) : char32_t(u));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            mix(QChar::toCaseFolded(QChar::surrogateToUcs4(u, p[i + 1].unicode())));
            ++i;
        } else {
            mix(QChar::toCaseFolded(char32_t(u)));
        }
    }
    return h;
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
    // Reached only for a value outside the enumerators, giving an empty name.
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
    // Both refusals throw before the table grows, so a refused name leaves m_slots and m_defs
    // unchanged. Because indexOf ignores case, adding "Nome" after "NOME" is refused.
    if (indexOf(def.name) >= 0)
        throw DataSetError(QStringLiteral("Campo '%1' definido mais de uma vez").arg(def.name));
    // At most half the slots in use.
    if ((m_defs.size() + 1) * 2 > m_slots.size())
        rehash(std::max<std::size_t>(16, m_slots.size() * 2));
    // slotOf returns the empty slot here, since indexOf found no match. count() is still the old
    // size, which is the new definition's position once push_back runs. Example: the first add
    // grows an empty table to 16 slots and stores 0; the ninth add finds 18 > 16 and doubles to
    // 32.
    m_slots[slotOf(def.name)] = count();
    m_defs.push_back(def);
    // The reference points into m_defs, so a later add that makes the vector reallocate leaves it
    // dangling.
    return m_defs.back();
}

void FieldDefs::clear()
{
    m_defs.clear();
    // An empty m_slots makes indexOf answer -1 without probing and makes the next add build a
    // fresh table.
    m_slots.clear();
}

std::size_t FieldDefs::slotOf(const QString& name) const
{
    // The table size is 16 or a doubling of it, so masking wraps each probe to the start. Probing
    // stops because at least half the slots stay empty.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = foldedHash(name) & mask;; slot = (slot + 1) & mask) {
        const int position = m_slots[slot];
        if (position < 0)
            return slot;
        // Names are mostly asked for as defined: equal without folding.
        const QString& defined = m_defs[static_cast<std::size_t>(position)].name;
        if (defined == name || defined.compare(name, Qt::CaseInsensitive) == 0)
            return slot;
    }
}

void FieldDefs::rehash(std::size_t slots)
{
    // Every slot is reset before reinsertion. The names are already unique, so each slotOf call
    // lands on an empty slot and positions keep definition order.
    m_slots.assign(slots, -1);
    for (std::size_t i = 0; i < m_defs.size(); ++i)
        m_slots[slotOf(m_defs[i].name)] = static_cast<int>(i);
}

int FieldDefs::indexOf(const QString& name) const
{
    // slotOf needs a non-empty table to mask with, and there is none before the first add or after
    // clear.
    if (m_slots.empty())
        return -1;
    return m_slots[slotOf(name)];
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
