#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// The Brazilian number, date and time settings (decimal comma, "." between
// thousands, day/month/year). They are fixed here, never taken from the
// machine, so that files and messages come out the same whatever its locale.
namespace platform::br {

inline constexpr char16_t DecimalSeparator = u',';
inline constexpr char16_t ThousandSeparator = u'.';
inline constexpr char16_t DateSeparator = u'/';
inline constexpr char16_t TimeSeparator = u':';

// Shortest text of a number with up to 15 significant digits and a decimal
// comma, no thousands separator ("12,5", "3", "-0,25", "1E20").
QString floatToStr(double value);

// Reads a number written with a decimal comma (blanks around it allowed,
// optional sign, optional exponent). Throws ConversionError otherwise.
double strToFloat(const QString& text);
std::optional<double> tryStrToFloat(const QString& text);

// The number with exactly `decimals` decimals (rounded half away from zero),
// with or without "." thousands separators: formatNumber(1234.5, 2, true) is "1.234,50".
QString formatNumber(double value, int decimals, bool thousands);

// `value` in decimal digits, zero-padded on the left to `width`, appended to
// `out`: the text QString::arg(value, width, 10, '0') gives, without making
// one (dates are written this way for every line of a file or a statement).
void appendZeroPadded(QString& out, int value, int width);

// Dates are day/month/year with "/", four-digit years; times "hh:nn:ss".
QString dateToStr(const QDate& date);
QString timeToStr(const QTime& time);
// Date and time as one text; midnight shows the date alone.
QString dateTimeToStr(const QDateTime& dateTime);

// Reads d/m/y (one or two digits for day and month; two- or four-digit year,
// a two-digit year meaning 19xx above 49 and 20xx otherwise). A text of
// day/month alone takes the current year. Throws ConversionError.
QDate strToDate(const QString& text);
std::optional<QDate> tryStrToDate(const QString& text);

// Long date as the status bar shows it: "segunda-feira, 14 de dezembro de 2026".
QString longDate(const QDate& date);

} // namespace platform::br
