/*
 * Converts a dataset field into a FieldValue by its column type, and decides which values count as
 * empty for a required field.
 */
#include "generation/framework/FieldValue.h"

#include "platform/data/Field.h"

namespace generation {

namespace {

FieldValue::Variant fromField(const platform::Field& field)
{
    if (field.isNull())
        return std::monostate{};
    switch (field.dataType()) {
    case platform::FieldType::SmallInt:
    case platform::FieldType::Integer:
    case platform::FieldType::LargeInt:
        return field.asLargeInt();
    case platform::FieldType::Currency:
    case platform::FieldType::Bcd:
        return field.asCurrency();
    case platform::FieldType::Date:
    case platform::FieldType::DateTime:
        // Only the date is held; the variant has no time part.
        return field.asDate();
    default:
        return field.asString();
    }
}

bool isBlank(const QString& text)
{
    // Any character up to 0x20 counts as blank, so spaces, tabs, CR, LF and an empty text are all
    // blank.
    for (QChar c : text)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

} // namespace

FieldValue::FieldValue(const platform::Field& field) : m_value(fromField(field))
{
}

bool FieldValue::isEmpty() const
{
    if (std::holds_alternative<std::monostate>(m_value))
        return true;
    if (const QString* text = std::get_if<QString>(&m_value))
        return isBlank(*text);
    if (const QDate* date = std::get_if<QDate>(&m_value))
        return !date->isValid();
    // Numbers and amounts are never empty, not even zero.
    return false;
}

} // namespace generation
