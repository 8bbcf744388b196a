#pragma once

#include "platform/text/Decimal.h"

#include <QString>
#include <QVariant>

#include <optional>

// How the report engine reads the values that data sources hand it: plain Qt
// values, the exact money type (platform::Currency) and exact decimals
// (platform::Decimal) alike.
namespace platform::report {

bool isCurrency(const QVariant& value);
bool isDecimal(const QVariant& value);
bool isInteger(const QVariant& value);
bool isFloat(const QVariant& value);
// Any of the four above.
bool isNumber(const QVariant& value);

// The number as an exact decimal (a double through its 15 significant digits);
// std::nullopt for null and non-numeric values.
std::optional<Decimal> toDecimal(const QVariant& value);
// The number as a double, for spreadsheet cells; 0 for non-numeric values.
double toDouble(const QVariant& value);
// True for a numeric value equal to zero.
bool isZero(const QVariant& value);

// The text of a value in the Brazilian settings, as a field without display
// format shows it: decimal comma, day/month/year dates, "True"/"False".
QString defaultText(const QVariant& value);

// A key that tells two group values apart ("1" and 1 are the same key).
QString groupKey(const QVariant& value);

} // namespace platform::report
