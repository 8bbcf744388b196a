#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// The kinds of value a dataset field holds. Each kind keeps its values in one
// QVariant type (see FieldValue.h); a null value is an invalid QVariant.
enum class FieldType
{
    String,    // variable text of at most `size` characters
    FixedChar, // fixed text (CHAR); the value is kept as given, not padded
    SmallInt,  // 16-bit integer
    Integer,   // 32-bit integer
    LargeInt,  // 64-bit integer
    Float,     // double
    Currency,  // exact money, four decimals
    Bcd,       // exact NUMERIC/DECIMAL, kept as Currency (four decimals)
    Date,
    Time,
    DateTime,
    Boolean,
    Memo, // text without length limit
    Blob, // bytes
};

bool isTextType(FieldType type);
bool isIntegerType(FieldType type);
// Currency and BCD: exact amounts.
bool isExactType(FieldType type);
bool isNumericType(FieldType type);
// Portuguese name of the kind, for messages ("inteiro", "data").
QString fieldTypeName(FieldType type);

struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    // Characters of String/FixedChar (0: no limit); decimals of Bcd.
    int size = 0;
    bool required = false;
    // Total digits of Bcd (0 when unknown).
    int precision = 0;
};

// The ordered field definitions of a dataset. Names are unique ignoring case;
// look-ups ignore case.
class FieldDefs
{
public:
    // Adds a definition; a name already present (ignoring case) is refused
    // with DataSetError.
    const FieldDef& add(const QString& name, FieldType type, int size = 0, bool required = false);
    const FieldDef& add(const FieldDef& def);
    void clear();

    int count() const { return static_cast<int>(m_defs.size()); }
    bool isEmpty() const { return m_defs.empty(); }
    const FieldDef& at(int index) const { return m_defs.at(static_cast<std::size_t>(index)); }
    // Position of the field, or -1.
    int indexOf(const QString& name) const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    QStringList names() const;

    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }

private:
    // The slot of `name` in m_slots: the one holding its position, or the
    // empty one where it would go.
    std::size_t slotOf(const QString& name) const;
    void rehash(std::size_t slots);

    std::vector<FieldDef> m_defs;
    // Positions by name ignoring case, open addressing (-1: empty slot). A
    // dataset of a hundred columns is opened for every report header: hashing
    // the folded characters in place keeps the definitions free of a folded
    // copy of each name, and a copy of the definitions is one block.
    std::vector<int> m_slots;
};

} // namespace platform
