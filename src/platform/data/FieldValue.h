#pragma once

#include "platform/data/FieldDef.h"
#include "platform/text/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

// How dataset values are kept, converted and compared. Each field kind keeps
// its values in one QVariant type, its canonical form:
//   String, FixedChar, Memo -> QString (never empty: an empty text is null)
//   SmallInt, Integer -> int; LargeInt -> qlonglong; Float -> double
//   Currency, Bcd -> platform::Currency
//   Date -> QDate; Time -> QTime; DateTime -> QDateTime with Qt::UTC spec,
//     holding the wall-clock date and time as read (no time-zone shifts, so that
//     midnight of a daylight-saving change day stays a valid value)
//   Boolean -> bool; Blob -> QByteArray (never empty)
// A null value is an invalid QVariant. Text forms follow the Brazilian settings.
// Conversion failures throw ConversionError.
namespace platform::fieldvalue {

// True when `value` is already in the canonical form of `type` (or null).
bool isCanonical(const QVariant& value, FieldType type);
// `value` in the canonical form of `type`.
QVariant normalize(const QVariant& value, FieldType type);
// Reads a text in the Brazilian forms: "1.234" is not a number, "1234,5" is;
// dates d/m/y; date-times "d/m/y h:n[:s]"; Booleans "True"/"False" (any
// case, any beginning of the word). An empty text is null.
QVariant fromText(const QString& text, FieldType type);
// The text form of a canonical value: floats shortest with decimal comma,
// amounts shortest with decimal comma (as Currency::toString), dates
// dd/mm/yyyy, date-times without time at midnight, Booleans "True"/"False",
// null "".
QString toText(const QVariant& value, FieldType type);

// Canonical values of `type` read as another kind. Null reads as 0, false,
// an invalid date or an empty array.
qint64 toLargeInt(const QVariant& value, FieldType type);
double toFloat(const QVariant& value, FieldType type);
Currency toCurrency(const QVariant& value, FieldType type);
QDate toDate(const QVariant& value, FieldType type);
QTime toTime(const QVariant& value, FieldType type);
QDateTime toDateTime(const QVariant& value, FieldType type);
bool toBoolean(const QVariant& value, FieldType type);
QByteArray toBytes(const QVariant& value, FieldType type);

// Orders two canonical values of the same kind: numbers numerically, dates
// chronologically, text by Unicode order. Null comes before every value.
int compare(const QVariant& a, const QVariant& b, FieldType type, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Rounds half to even: a float field read as an integer gives 2 for 2,5 and 4 for 3,5.
qint64 roundToInteger(double value);

} // namespace platform::fieldvalue
