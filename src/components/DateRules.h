#pragma once

#include <QChar>
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The rules of the date edits (`TEvDateEdit`, `TEvDBDateEdit`), without a
// widget: how a typed text is completed, decoded and checked, and how the
// calendar steps through months. Day, month and year always stand in this
// order, separated by "/", whatever the machine's locale.
//
// The empty date is the null QDate: every routine that yields a date yields it
// for a text that holds no date.
namespace components {

inline constexpr QChar DateSeparator = u'/';

// Day, month and year as decoded from a text; 0 where the text holds none.
struct DecodedDate
{
    int year = 0;
    int month = 0;
    int day = 0;
};

class DateRules
{
public:
    // Four-digit year (true) or two-digit year (false).
    bool Century = true;
    // Threshold of the previous-century rule: a typed one- or two-digit year
    // above it is completed in the previous century (with today in 2026 and
    // 50: 51 gives 1951, 50 gives 2050). 0 switches the rule off.
    int OverCentury = 0;
    // The mask's blank character.
    QChar BaseChar = u'_';
    // Today's date for completions; null: the machine's date.
    QDate Today;

    QDate today() const;

    // The Qt input mask of the editing state: optional digits, "/" kept,
    // blanks shown as BaseChar ("00/00/0000;_").
    QString GetEditMask() const;
    // The display format: "dd/MM/yyyy", or "dd/MM/yy" without Century.
    QString GetFormatMask() const;
    // The date in the display format; the empty date as "00/00/0000" ("00/00/00").
    QString FormatDateTime(const QDate& date) const;

    // A typed text normalised to "dd/mm/yyyy": only digits and separators
    // kept, day and month two digits, a short year completed from the current
    // year (or the previous century by OverCentury), a missing year "0000".
    QString FormatStrDate(const QString& text) const;
    // Completes a `FormatStrDate` result into a valid date in the display
    // format: year 0 the current year, month 0 today's month and above 12
    // December, day 0 today's day and beyond the month's end its last day.
    QString AssumeDefaultDate(const QString& text) const;

    // Day, month and year of "dd/mm/yyyy" by position. A text of exactly 8
    // characters is a two-digit-year display text; its year is completed by
    // the same rule that `FormatStrDate` applies, so 01/01/75 decodes to 1975
    // with OverCentury 50 as it was typed.
    DecodedDate DecodeStrDate(const QString& text) const;
    bool IsValidDate(const QString& text) const;
    // The text holds none of the digits 1 to 9: blanks, base characters,
    // separators and zeros alone are empty.
    static bool IsEmptyDate(const QString& text);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int month, int year);
    // The date of a text, or the empty date when it is empty or invalid.
    QDate GetDateInStr(const QString& text) const;

private:
    int completionYear(const QString& yearMember) const;
};

// ---- the month calendar

// The first cell of the 7 x 6 day grid: the Sunday on or before the first day
// of the date's month.
QDate calendarFirstCell(const QDate& active);
// The date of cell k (0..41, row by row).
QDate calendarCell(const QDate& active, int k);
// The cell (0..41) that shows the date.
int calendarIndexOf(const QDate& active);

enum class CalendarStep
{
    Month,
    Year,    // Shift held
    Decade,  // Ctrl held
};
// The date one step forward (+1) or back (-1): a month (wrapping December to
// January of the next year), a year or ten years; the day is cut to the
// length of the month reached.
QDate calendarStep(const QDate& active, CalendarStep step, int direction);
// "Janeiro/2016": the Portuguese month name, first letter upper case, and the year.
QString calendarCaption(const QDate& active);
// Where the calendar opens for an edit at `edit` (screen coordinates) on a
// desktop `desktop`: under the edit's left edge, aligned to the edit's right
// edge when it would pass the desktop's right side, and above the edit when
// it would pass the bottom.
QPoint calendarPosition(const QRect& edit, const QRect& desktop, const QSize& calendar);
// The short Portuguese day names, Sunday first ("Dom", "Seg", …).
QString calendarDayName(int column);

} // namespace components
