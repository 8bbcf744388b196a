#pragma once

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>

// The formatting core of every court-file field. `Ret` reads its text value
// and calls these; the record writer calls them with typed values, so an
// amount or a date never goes through a text or a double on its way to the
// file. Numeric kinds are never cut here: the record writer cuts (and logs) a
// value too long for its field.
namespace generation::format {

// "S": the value without its CR LF pairs, cut to `width` and blank-padded to it.
QString text(const QString& value, int width);
// "N": the value without "." and ",", zero-padded on the left to `width`.
QString digits(const QString& value, int width);
// "V": the amount rounded half away from zero to two decimals, decimal comma,
// zero-padded on the left to `width`, "-" in place of the first zero when negative.
QString amount(platform::Currency value, int width);
// "DSBarra": the date as DDMMYYYY; eight blanks for no date.
QString date(const QDate& value);
// "CPFSemPontos": the value without ".", "-", "/" and ",", zero-padded to `width`.
QString taxNumber(const QString& value, int width);

// The number part of a number as the user types it in a registry ("T001/16",
// "0301/16", "A-7/2016"): its first run of digits, for a digits field of
// `width`. Leading zeros that the field has no room for go ("00042" in four
// positions is "0042"); a number still longer than the field comes back
// whole, for the record writer to cut and log. No digit at all gives "".
QString numberPart(const QString& typed, int width);

} // namespace generation::format
