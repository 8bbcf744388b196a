/*
 * Implements the date edits' text rules and the month calendar's arithmetic without widgets.
 * FormatStrDate turns typed text into dd/mm/yyyy, completing a short year through completionYear,
 * which DecodeStrDate also uses for eight-character texts. IsValidDate and GetDateInStr build on
 * DecodeStrDate, and AssumeDefaultDate fills zero members from today(). The calendar routines
 * derive their grid from calendarFirstCell.
 */
#include "components/DateRules.h"

#include <algorithm>
#include <array>

namespace components {

namespace {

// The number of a member of a date text; an empty or malformed member is 0.
int val(const QString& text)
{
    // Spaces are removed, so " 5" reads as 5; any other non-digit character makes toInt fail and
    // the member count as 0.
    QString digits = text;
    digits.remove(u' ');
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}

QString lastTwo(const QString& member)
{
    // Pads on the left and keeps the last two characters: "5" gives "05", "" gives "00", "123"
    // gives "23".
    return (QStringLiteral("00") + member).right(2);
}

} // namespace

QDate DateRules::today() const
{
    return Today.isValid() ? Today : QDate::currentDate();
}

QString DateRules::GetEditMask() const
{
    return QStringLiteral("00/00/00") + (Century ? QStringLiteral("00") : QString()) + u';' + BaseChar;
}

QString DateRules::GetFormatMask() const
{
    return Century ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yy");
}

QString DateRules::FormatDateTime(const QDate& date) const
{
    // An invalid date, the null one included, prints as all zeros in the width that Century
    // selects.
    if (!date.isValid())
        return Century ? QStringLiteral("00/00/0000") : QStringLiteral("00/00/00");
    return date.toString(GetFormatMask());
}

int DateRules::completionYear(const QString& yearMember) const
{
    const int current = today().year();
    // Only one- or two-digit members above OverCentury take the previous century: with 2026 and
    // 50, "75" yields 1926, whose century digits the callers then put in front of the member.
    if (OverCentury != 0 && yearMember.size() < 3 && val(yearMember) > OverCentury)
        return current - 100;
    return current;
}

QString DateRules::FormatStrDate(const QString& text) const
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == DateSeparator)
            kept += c;
    }
    // Two extra separators ensure at least three members after the split, so "5" yields day "05",
    // month "00" and an empty year, giving "05/00/0000".
    kept += DateSeparator;
    kept += DateSeparator;
    const QStringList members = kept.split(DateSeparator);
    const QString day = lastTwo(members.value(0));
    const QString month = lastTwo(members.value(1));
    QString year = members.value(2);
    if (year.isEmpty()) {
        year = QStringLiteral("0000");
    } else if (year.size() < 4) {
        const QString completion = QString::number(completionYear(year)).rightJustified(4, u'0');
        // The completion's leading digits fill only the missing positions: with 2026, "7" gives
        // "2" + "02" + "7" = 2027 and "126" gives 2126.
        year = completion.left(4 - year.size()) + year;
    }
    return day + DateSeparator + month + DateSeparator + year;
}

DecodedDate DateRules::DecodeStrDate(const QString& text) const
{
    DecodedDate d;
    d.day = val(text.mid(0, 2));
    d.month = val(text.mid(3, 2));
    const QString yearMember = text.mid(6, 4);
    d.year = val(yearMember);
    // An eight-character text holds a two-digit year whose century comes from completionYear: "75"
    // with 2026 and OverCentury 50 gives 1926 / 100 * 100 = 1900 added.
    if (text.size() == 8)
        d.year += completionYear(yearMember) / 100 * 100;
    return d;
}

bool DateRules::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateRules::DaysInMonth(int month, int year)
{
    static constexpr std::array<int, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return Days[static_cast<std::size_t>(month - 1)];
}

bool DateRules::IsValidDate(const QString& text) const
{
    const DecodedDate d = DecodeStrDate(text);
    // Any zero member, or a day past the month's end, makes the text invalid, so 29/02/2023 fails.
    return d.day != 0 && d.month != 0 && d.year != 0 && d.month <= 12 && d.day <= DaysInMonth(d.month, d.year);
}

bool DateRules::IsEmptyDate(const QString& text)
{
    for (const QChar c : text) {
        if (c >= u'1' && c <= u'9')
            return false;
    }
    return true;
}

QDate DateRules::GetDateInStr(const QString& text) const
{
    if (text.isEmpty() || !IsValidDate(text))
        return {};
    const DecodedDate d = DecodeStrDate(text);
    return QDate(d.year, d.month, d.day);
}

QString DateRules::AssumeDefaultDate(const QString& text) const
{
    DecodedDate d = DecodeStrDate(text);
    const QDate now = today();
    if (d.year == 0)
        d.year = now.year();
    if (d.month == 0)
        d.month = now.month();
    else if (d.month > 12)
        d.month = 12;
    if (d.day == 0)
        d.day = now.day();
    // The day is clamped only after month and year are settled, so 31/02/2024 gives 29/02/2024 and
    // 31/13/2025 gives 31/12/2025.
    const int last = DaysInMonth(d.month, d.year);
    if (d.day > last)
        d.day = last;
    return QDate(d.year, d.month, d.day).toString(GetFormatMask());
}

// ---- the month calendar

QDate calendarFirstCell(const QDate& active)
{
    const QDate first(active.year(), active.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7; the grid starts on Sunday.
    return first.addDays(-(first.dayOfWeek() % 7));
}

QDate calendarCell(const QDate& active, int k)
{
    return calendarFirstCell(active).addDays(k);
}

int calendarIndexOf(const QDate& active)
{
    // The date's offset from the first cell: at most 6 leading days plus 30 gives 36.
    return static_cast<int>(calendarFirstCell(active).daysTo(active));
}

QDate calendarStep(const QDate& active, CalendarStep step, int direction)
{
    int year = active.year();
    int month = active.month();
    switch (step) {
    case CalendarStep::Month:
        // Stepping December forward gives January of the next year, and January back gives
        // December of the previous one.
        month += direction;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
        break;
    case CalendarStep::Year:
        year += direction;
        break;
    case CalendarStep::Decade:
        year += 10 * direction;
        break;
    }
    // The day is cut to the reached month's length: 31/01/2024 one month forward gives 29/02/2024.
    const int day = std::min(active.day(), DateRules::DaysInMonth(month, year));
    return QDate(year, month, day);
}

QPoint calendarPosition(const QRect& edit, const QRect& desktop, const QSize& calendar)
{
    const int x = edit.x();
    const int y = edit.y();
    // Each axis is chosen on its own: past the desktop's right edge the calendar's right side
    // aligns with the edit's right, otherwise it sits 2 pixels left of the edit; vertically it
    // overlaps the edit's bottom by 3 pixels or goes 2 pixels above.
    const int left = x + calendar.width() > desktop.x() + desktop.width() ? x + edit.width() - calendar.width() - 2 : x - 2;
    const int top = y + calendar.height() > desktop.y() + desktop.height() ? y - calendar.height() - 2 : y + edit.height() - 3;
    return {left, top};
}

QString calendarCaption(const QDate& active)
{
    static const std::array<const char16_t*, 12> Months{u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                                        u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                                        u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    return QString::fromUtf16(Months[static_cast<std::size_t>(active.month() - 1)]) + u'/' +
           QString::number(active.year());
}

QString calendarDayName(int column)
{
    static const std::array<const char16_t*, 7> Days{u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
    // The column is taken modulo 7, so any column index maps onto the Sunday-first names.
    return QString::fromUtf16(Days[static_cast<std::size_t>(column % 7)]);
}

} // namespace components
