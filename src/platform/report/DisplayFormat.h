#pragma once

#include <QString>
#include <QVariant>

// Display formats of report fields, written with "," for thousands and "." for
// decimals as the layouts write them, and printed in the Brazilian settings
// whatever the machine's locale.
//
// Numbers: "#,0.00", "#,0.00;-#,0.00", "#00000", "###,###,##0.00". Up to three
// sections separated by ";" (positive; negative; zero). In a section "0" is a digit
// always printed, "#" a digit printed when significant, a "," anywhere before the
// decimal point turns on thousands separators, the first "." is the decimal point;
// text in quotes and other characters print as they stand before or after the
// digits. Output uses "." for thousands and "," for decimals. A negative number
// without its own section gets a leading "-". Money and decimals are rounded
// exactly (half away from zero), never through binary floating point.
//
// Dates and times: "dd/mm/yyyy", "hh:nn:ss" and the like (d, dd, m, mm, yy, yyyy,
// h, hh, n, nn, s, ss).
namespace platform::report {

// The value in the format; a value the format does not apply to (text, or a
// format without digits for a number) prints as defaultText() does.
QString formatValue(const QVariant& value, const QString& displayFormat);

// The number format of a spreadsheet cell for a display format ("General" when
// the display format is empty or not a number format).
QString spreadsheetNumberFormat(const QString& displayFormat);

} // namespace platform::report
