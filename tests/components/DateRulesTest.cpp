/*
 * Checks the date rules with Today fixed at 14/12/2026, so every default can be predicted: how
 * typed text is formatted and then completed, what counts as an empty or valid date, the edit and
 * format masks, and how two-digit years are decoded. It also checks the month-grid helpers of the
 * calendar: the first cell, stepping by month, year or decade, the caption and day names, and
 * where the popup is placed. Each parameterised suite names its test cases after the row's name
 * field.
 */
#include "components/DateRules.h"

#include <gtest/gtest.h>

using components::CalendarStep;
using components::DateRules;

namespace {

// Fixes Today so that completions that borrow the current day, month or year always give the same
// answer; overCentury 0 means no century switch.
DateRules rules(int overCentury = 0, bool century = true)
{
    DateRules r;
    r.Today = QDate(2026, 12, 14);
    r.OverCentury = overCentury;
    r.Century = century;
    return r;
}

// One row: the text as typed, the two century settings, and the text expected after each of the
// two stages.
struct Completion
{
    const char* name;
    const char* typed;
    int overCentury;
    bool century;
    const char* formatted; // FormatStrDate
    const char* completed; // AssumeDefaultDate of it
};

class CompletionTest : public testing::TestWithParam<Completion>
{};

// Completion is applied to the formatted text, not to the typed one, so each row checks the whole
// chain; for example, "5/3" is padded to "05/03/0000" and then takes 2026 from Today.
TEST_P(CompletionTest, FormatsAndCompletes)
{
    const Completion& c = GetParam();
    const DateRules r = rules(c.overCentury, c.century);
    const QString s = r.FormatStrDate(QString::fromUtf8(c.typed));
    EXPECT_EQ(s.toStdString(), c.formatted);
    EXPECT_EQ(r.AssumeDefaultDate(s).toStdString(), c.completed);
}

// The completed column shows how impossible parts are clamped. Day 31 of February 2016 becomes 29,
// and month 13 becomes 12. Zero day and month become Today's 14/12. Non-digits are dropped, so
// "1a2b" gives 12 and "20y16" gives 2016. With OverCentury 50, 51 goes to 1951 but 50 stays in
// 2050. Without century, the completed text keeps its two-digit year.
INSTANTIATE_TEST_SUITE_P(
    Dates, CompletionTest,
    testing::Values(Completion{"February31", "31/02/2016", 0, true, "31/02/2016", "29/02/2016"},
                    Completion{"Month13", "15/13/2016", 0, true, "15/13/2016", "15/12/2016"},
                    Completion{"DayMonthOnly", "05/03/____", 0, true, "05/03/0000", "05/03/2026"},
                    Completion{"DayMonthTypedShort", "5/3", 0, true, "05/03/0000", "05/03/2026"},
                    Completion{"ZeroDayMonth", "00/00/2016", 0, true, "00/00/2016", "14/12/2016"},
                    Completion{"LeapDayOfCommonYear", "29/02/2015", 0, true, "29/02/2015", "28/02/2015"},
                    Completion{"ShortYear", "01/01/16", 0, true, "01/01/2016", "01/01/2016"},
                    Completion{"OneDigitYear", "01/01/5", 0, true, "01/01/2025", "01/01/2025"},
                    Completion{"AboveOverCentury", "01/01/51", 50, true, "01/01/1951", "01/01/1951"},
                    Completion{"AtOverCentury", "01/01/50", 50, true, "01/01/2050", "01/01/2050"},
                    Completion{"OverCenturyOff", "01/01/75", 0, true, "01/01/2075", "01/01/2075"},
                    Completion{"WithoutCentury", "01/01/16", 0, false, "01/01/2016", "01/01/16"},
                    Completion{"WithoutCenturyPrevious", "01/01/75", 50, false, "01/01/1975", "01/01/75"},
                    Completion{"DotsAndLetters", "1a2b/0x3/20y16", 0, true, "12/03/2016", "12/03/2016"}),
    [](const testing::TestParamInfo<Completion>& info) { return std::string(info.param.name); });

struct Check
{
    const char* name;
    const char* text;
    bool empty;
    bool valid;
};

class CheckTest : public testing::TestWithParam<Check>
{};

// IsEmptyDate is static and needs no rules; IsValidDate is called on the instance built with the
// fixed Today.
TEST_P(CheckTest, EmptyAndValid)
{
    const Check& c = GetParam();
    const DateRules r = rules();
    EXPECT_EQ(DateRules::IsEmptyDate(QString::fromUtf8(c.text)), c.empty);
    EXPECT_EQ(r.IsValidDate(QString::fromUtf8(c.text)), c.valid);
}

// Zeros and bare separators count as empty. Year 0000 with a real day and month is not empty, yet
// it is invalid. 2000 is a leap year and 1900 is not, following the Gregorian century rule.
INSTANTIATE_TEST_SUITE_P(Dates, CheckTest,
                         testing::Values(Check{"BlankMask", "__/__/____", true, false},
                                         Check{"Zeros", "00/00/0000", true, false},
                                         Check{"Separators", "//", true, false},
                                         Check{"Leap2016", "29/02/2016", false, true},
                                         Check{"NotLeap2015", "29/02/2015", false, false},
                                         Check{"Leap2000", "29/02/2000", false, true},
                                         Check{"NotLeap1900", "29/02/1900", false, false},
                                         Check{"Month13", "01/13/2016", false, false},
                                         Check{"YearZero", "01/01/0000", false, false}),
                         [](const testing::TestParamInfo<Check>& info) { return std::string(info.param.name); });

TEST(DateRulesTest, EmptyTextsGiveTheEmptyDate)
{
    const DateRules r = rules();
    // GetDateInStr returns a null date rather than clamping: 31/04 gives nothing here, even though
    // completion would clamp it.
    EXPECT_FALSE(r.GetDateInStr(QString()).isValid());
    EXPECT_FALSE(r.GetDateInStr(r.FormatStrDate(QStringLiteral("__/__/____"))).isValid());
    EXPECT_FALSE(r.GetDateInStr(QStringLiteral("31/04/2016")).isValid());
    // A null date is written as zeros whose year width follows Century.
    EXPECT_EQ(r.FormatDateTime(QDate()), QStringLiteral("00/00/0000"));
    EXPECT_EQ(rules(0, false).FormatDateTime(QDate()), QStringLiteral("00/00/00"));
    EXPECT_EQ(r.GetDateInStr(QStringLiteral("05/03/2016")), QDate(2016, 3, 5));
}

TEST(DateRulesTest, MasksFollowCentury)
{
    // The edit mask ends in ";_", the blank character of the mask; the format mask is a Qt date
    // format.
    EXPECT_EQ(rules().GetEditMask(), QStringLiteral("00/00/0000;_"));
    EXPECT_EQ(rules(0, false).GetEditMask(), QStringLiteral("00/00/00;_"));
    EXPECT_EQ(rules().GetFormatMask(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(rules(0, false).GetFormatMask(), QStringLiteral("dd/MM/yy"));
}

// A two-digit-year display text decodes with the rule that completed it:
// 01/01/75 shown without century stays 1975 (it would become 2075 in the
// current century).
TEST(DateRulesTest, TwoDigitDisplayDecodesWithTheCompletionRule)
{
    EXPECT_EQ(rules(50, false).GetDateInStr(QStringLiteral("01/01/75")), QDate(1975, 1, 1));
    // 16 is not above OverCentury 50, so it stays in the current century.
    EXPECT_EQ(rules(50, false).GetDateInStr(QStringLiteral("01/01/16")), QDate(2016, 1, 1));
    EXPECT_EQ(rules(0, false).GetDateInStr(QStringLiteral("01/01/75")), QDate(2075, 1, 1));
}

TEST(DateRulesTest, DaysInMonth)
{
    // The month comes first and the year second; only February depends on the year.
    EXPECT_EQ(DateRules::DaysInMonth(1, 2016), 31);
    EXPECT_EQ(DateRules::DaysInMonth(2, 2016), 29);
    EXPECT_EQ(DateRules::DaysInMonth(2, 2015), 28);
    EXPECT_EQ(DateRules::DaysInMonth(4, 2016), 30);
    EXPECT_EQ(DateRules::DaysInMonth(12, 2016), 31);
}

TEST(CalendarTest, FirstCellIsTheSundayOnOrBeforeTheFirst)
{
    // 1 March 2016 was a Tuesday; 1 May 2016 a Sunday.
    EXPECT_EQ(components::calendarFirstCell(QDate(2016, 3, 20)), QDate(2016, 2, 28));
    // The month's first day is itself a Sunday, so it is its own first cell.
    EXPECT_EQ(components::calendarFirstCell(QDate(2016, 5, 9)), QDate(2016, 5, 1));
    // A cell index counts days from the first cell: 28 Feb plus 41 days, through the leap day 29
    // Feb, is 9 April.
    EXPECT_EQ(components::calendarCell(QDate(2016, 3, 20), 41), QDate(2016, 4, 9));
    // 1 March is two days after Sunday 28 February, so its index is 2.
    EXPECT_EQ(components::calendarIndexOf(QDate(2016, 3, 1)), 2);
}

struct Step
{
    const char* name;
    QDate from;
    CalendarStep step;
    int direction;
    QDate to;
};

class StepTest : public testing::TestWithParam<Step>
{};

TEST_P(StepTest, Steps)
{
    EXPECT_EQ(components::calendarStep(GetParam().from, GetParam().step, GetParam().direction), GetParam().to);
}

// Month steps keep the day unless the target month is shorter: 31 January plus a month gives 29
// February. A year step from 29 February 2016 lands on 28 February 2017, and Decade moves ten
// years either way.
INSTANTIATE_TEST_SUITE_P(
    Calendar, StepTest,
    testing::Values(Step{"DecemberToJanuary", QDate(2016, 12, 5), CalendarStep::Month, 1, QDate(2017, 1, 5)},
                    Step{"JanuaryToDecember", QDate(2017, 1, 5), CalendarStep::Month, -1, QDate(2016, 12, 5)},
                    Step{"EndOfJanuaryPlusMonth", QDate(2016, 1, 31), CalendarStep::Month, 1, QDate(2016, 2, 29)},
                    Step{"ShiftYearForward", QDate(2016, 2, 29), CalendarStep::Year, 1, QDate(2017, 2, 28)},
                    Step{"ShiftYearBack", QDate(2016, 6, 10), CalendarStep::Year, -1, QDate(2015, 6, 10)},
                    Step{"CtrlTenYears", QDate(2016, 6, 10), CalendarStep::Decade, 1, QDate(2026, 6, 10)},
                    Step{"CtrlTenYearsBack", QDate(2016, 6, 10), CalendarStep::Decade, -1, QDate(2006, 6, 10)}),
    [](const testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

TEST(CalendarTest, CaptionAndDayNamesArePortuguese)
{
    // The caption is the month's Portuguese name, a slash and the year; day names are indexed 0
    // for Sunday through 6 for Saturday.
    EXPECT_EQ(components::calendarCaption(QDate(2016, 3, 1)), QStringLiteral("Março/2016"));
    EXPECT_EQ(components::calendarDayName(0), QStringLiteral("dom"));
    EXPECT_EQ(components::calendarDayName(6), QStringLiteral("sáb"));
}

TEST(CalendarTest, OpensInsideTheDesktop)
{
    // A 1366×768 desktop with a calendar of 179×131 pixels; the edit rectangles are placed so that
    // each case forces a different placement.
    const QRect desktop(0, 0, 1366, 768);
    const QSize cal(179, 131);
    // Room below and to the right: under the edit, two pixels to the left.
    EXPECT_EQ(components::calendarPosition(QRect(100, 100, 120, 21), desktop, cal), QPoint(98, 118));
    // Near the right edge: aligned to the edit's right edge.
    EXPECT_EQ(components::calendarPosition(QRect(1250, 100, 110, 21), desktop, cal), QPoint(1250 + 110 - 179 - 2, 118));
    // Near the bottom: above the edit.
    EXPECT_EQ(components::calendarPosition(QRect(100, 700, 120, 21), desktop, cal), QPoint(98, 700 - 131 - 2));
}

} // namespace
