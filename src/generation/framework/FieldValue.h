#pragma once

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <variant>

namespace platform {
class Field;
}

namespace generation {

// One value handed to the record writer for a field of a layout: a text, an
// integer, an exact amount, a date, or nothing. A dataset field converts by
// its type (texts, integers, exact numbers, dates; null is nothing), so a
// writer passes its query's columns as they are.
class FieldValue
{
public:
    using Variant = std::variant<std::monostate, QString, qint64, platform::Currency, QDate>;

    FieldValue() = default;
    FieldValue(const QString& text) : m_value(text) {}
    FieldValue(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    FieldValue(int number) : m_value(static_cast<qint64>(number)) {}
    FieldValue(qint64 number) : m_value(number) {}
    FieldValue(platform::Currency amount) : m_value(amount) {}
    FieldValue(const QDate& date) : m_value(date) {}
    FieldValue(const platform::Field& field);

    const Variant& value() const { return m_value; }
    // Nothing, a blank text or an invalid date: what a required field must not be.
    bool isEmpty() const;

private:
    Variant m_value;
};

} // namespace generation
