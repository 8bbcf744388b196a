/*
 * Tests for TEvDateEdit and its data-aware form TEvDBDateEdit. The plain edit is covered for its
 * input mask, the dot separator, completing the year on exit, the C key that presses its button,
 * invalid dates with and without AssumeDefault, and two-digit years. The bound edit is covered for
 * following a ClientDataSet field through a DataSource: read-only while browsing, edit state on
 * typing, Esc, storing null, storing dates independent of the locale, aborting a post, and picking
 * from the calendar form. The fixture gives both edits a fixed today, so year completion does not
 * depend on the clock. It also fills a two-record dataset whose second record has a null date.
 */
#include "EventWaits.h"
#include "components/Beep.h"
#include "components/ui/DateEdCal.h"
#include "components/ui/EDBDate.h"
#include "components/ui/EDateEd.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/WidgetTag.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using components::TEvDateEdit;
using components::TEvDBDateEdit;

using componentstest::settle;
using componentstest::waitFor;

namespace {

void type(QWidget* widget, const QString& keys)
{
    for (const QChar c : keys) {
        // Maps each character to a Qt key: '.' to Key_Period, digits to Key_0 plus their value,
        // and letters to their upper-case code, which is the Qt key code for Latin letters. The
        // character itself goes along as the event text.
        const int key = c == u'.' ? Qt::Key_Period : c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Sends a press only, with no text, for editing keys such as Esc and Delete.
void pressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// A window with a date edit of each kind and a plain edit to move the focus to.
class DateEditWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_date = new TEvDateEdit(&m_window);
        m_date->setToday(QDate(2026, 12, 14));
        m_date->setShowButton(true);
        m_bound = new TEvDBDateEdit(&m_window);
        m_bound->setToday(QDate(2026, 12, 14));
        m_bound->setShowButton(true);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_date);
        layout->addWidget(m_bound);
        layout->addWidget(m_other);

        // The fields are added in the same order as the values in each appendRecord list. first()
        // puts the cursor on the record that has a date.
        m_data.fieldDefs().add(QStringLiteral("CODIGO"), platform::FieldType::Integer);
        m_data.fieldDefs().add(QStringLiteral("DATA"), platform::FieldType::Date);
        m_data.createDataSet();
        m_data.appendRecord({1, QDate(2016, 6, 30)});
        m_data.appendRecord({2, QVariant()});
        m_data.first();

        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(waitFor([this] { return m_window.isActiveWindow(); }));
        // Every test starts with the focus on the plain edit, so focusing a date edit is a real
        // focus change.
        focus(m_other);
    }

    void TearDown() override { components::setBeepHandler({}); }

    void focus(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        settle();
    }

    // Links dataset to source, then source to edit, and names the field last, after the edit has a
    // source.
    void bind()
    {
        m_source.setDataSet(&m_data);
        m_bound->setDataSource(&m_source);
        m_bound->setDataField(QStringLiteral("DATA"));
    }

    QWidget m_window;
    TEvDateEdit* m_date = nullptr;
    TEvDBDateEdit* m_bound = nullptr;
    QLineEdit* m_other = nullptr;
    platform::ClientDataSet m_data{QStringLiteral("CdsTeste")};
    platform::ui::DataSource m_source;
};

} // namespace

// An empty edit reads as zeros through DateText but shows nothing. On entry it shows the mask's
// placeholders, and leaving without typing brings back the empty text and ends editing.
TEST_F(DateEditWindow, EmptyPlainEditReadsZerosAndShowsNothing)
{
    EXPECT_TRUE(m_date->DateEmpty());
    EXPECT_EQ(m_date->DateText(), QStringLiteral("00/00/0000"));
    EXPECT_EQ(m_date->text(), QString());
    m_date->setDateText(QStringLiteral("00/00/0000"));
    EXPECT_TRUE(m_date->DateEmpty());
    focus(m_date);
    EXPECT_EQ(m_date->displayText(), QStringLiteral("__/__/____"));
    focus(m_other);
    EXPECT_TRUE(m_other->hasFocus());
    EXPECT_FALSE(m_date->isEditing());
    EXPECT_EQ(m_date->text(), QString());
}

// The dot closes the day and moves to the month. On exit the day and month are padded to two
// digits and the missing year comes from the fixture's today.
TEST_F(DateEditWindow, DotTypesTheSeparatorAndLeavingCompletesTheYear)
{
    focus(m_date);
    type(m_date, QStringLiteral("5.3"));
    EXPECT_EQ(m_date->displayText(), QStringLiteral("5_/3_/____"));
    focus(m_other);
    EXPECT_EQ(m_date->DateValue(), QDate(2026, 3, 5));
    EXPECT_EQ(m_date->text(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(m_date->DateText(), QStringLiteral("05/03/2026"));
}

// Both 'c' and 'C' call OnBtnClick and insert nothing, so after "1c" only the 1 shows. With the
// button disabled, 'c' does nothing.
TEST_F(DateEditWindow, CPressesTheButtonAndTypesNothing)
{
    int presses = 0;
    m_date->OnBtnClick = [&presses] { ++presses; };
    focus(m_date);
    type(m_date, QStringLiteral("1c"));
    type(m_date, QStringLiteral("C"));
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(m_date->displayText(), QStringLiteral("1_/__/____"));
    m_date->setEnabledBtn(false);
    type(m_date, QStringLiteral("c"));
    EXPECT_EQ(presses, 2);
}

// The typed day is past the month's end. With AssumeDefault off, OnDateError runs once, the focus
// stays, the text is selected for correction, and no date is taken.
TEST_F(DateEditWindow, InvalidDateWithoutAssumeDefaultKeepsTheFocus)
{
    int errors = 0;
    m_date->setAssumeDefault(false);
    m_date->OnDateError = [&errors] { ++errors; };
    focus(m_date);
    type(m_date, QStringLiteral("29022015"));
    focus(m_other);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(m_date->hasFocus());
    EXPECT_EQ(m_date->selectedText(), QStringLiteral("29/02/2015"));
    EXPECT_TRUE(m_date->DateEmpty());
}

// The fixture leaves AssumeDefault as built, so here the same day is pulled back to the month's
// last day, silently and without holding the focus.
TEST_F(DateEditWindow, InvalidDateWithAssumeDefaultIsCompleted)
{
    int beeps = 0;
    components::setBeepHandler([&beeps] { ++beeps; });
    focus(m_date);
    type(m_date, QStringLiteral("29022015"));
    focus(m_other);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(m_other->hasFocus());
    EXPECT_EQ(m_date->DateValue(), QDate(2015, 2, 28));
}

// Without the century both the text and DateText keep two year digits, while DateValue carries the
// full year chosen with OverCentury at 50.
TEST_F(DateEditWindow, WithoutCenturyTheTwoDigitYearKeepsItsCentury)
{
    m_date->setCentury(false);
    m_date->setOverCentury(50);
    focus(m_date);
    type(m_date, QStringLiteral("010175"));
    focus(m_other);
    EXPECT_EQ(m_date->text(), QStringLiteral("01/01/75"));
    EXPECT_EQ(m_date->DateValue(), QDate(1975, 1, 1));
    EXPECT_EQ(m_date->DateText(), QStringLiteral("01/01/75"));
}

// A bound edit shows the current record's date, is read-only while the dataset is browsing, and
// goes empty on the record whose date is null. Binding also sets the widget's dataField tag.
TEST_F(DateEditWindow, BoundEditShowsTheFieldAndFollowsTheCursor)
{
    bind();
    EXPECT_EQ(m_bound->text(), QStringLiteral("30/06/2016"));
    EXPECT_EQ(m_bound->DateValue(), QDate(2016, 6, 30));
    EXPECT_TRUE(m_bound->isReadOnly());
    m_data.next();
    EXPECT_EQ(m_bound->text(), QString());
    EXPECT_TRUE(m_bound->DateEmpty());
    EXPECT_EQ(platform::ui::dataField(m_bound), QStringLiteral("DATA"));
}

// A digit puts the dataset into Edit and lifts the read-only state. Esc brings back the field's
// text and selects it.
TEST_F(DateEditWindow, BoundEditEntersEditStateOnADigitAndRestoresOnEsc)
{
    bind();
    focus(m_bound);
    EXPECT_EQ(m_data.state(), platform::DataSetState::Browse);
    type(m_bound, QStringLiteral("1"));
    EXPECT_EQ(m_data.state(), platform::DataSetState::Edit);
    EXPECT_FALSE(m_bound->isReadOnly());
    EXPECT_EQ(m_bound->displayText(), QStringLiteral("1_/__/____"));
    pressKey(m_bound, Qt::Key_Escape);
    EXPECT_EQ(m_bound->displayText(), QStringLiteral("30/06/2016"));
    EXPECT_EQ(m_bound->selectedText(), QStringLiteral("30/06/2016"));
}

// With AutoEdit off, a digit neither starts editing nor changes the text.
TEST_F(DateEditWindow, BoundEditRefusesTypingWithoutAutoEdit)
{
    bind();
    m_source.setAutoEdit(false);
    focus(m_bound);
    type(m_bound, QStringLiteral("1"));
    EXPECT_EQ(m_data.state(), platform::DataSetState::Browse);
    EXPECT_EQ(m_bound->displayText(), QStringLiteral("30/06/2016"));
}

// Delete empties the text, leaving the edit writes it, and posting stores null rather than a zero
// date.
TEST_F(DateEditWindow, BoundEditStoresNullForAnEmptyText)
{
    bind();
    focus(m_bound);
    pressKey(m_bound, Qt::Key_Delete);
    focus(m_other);
    ASSERT_EQ(m_data.state(), platform::DataSetState::Edit);
    m_data.post();
    EXPECT_TRUE(m_data.fieldByName(QStringLiteral("DATA")).isNull());
    EXPECT_EQ(m_bound->text(), QString());
}

// The date value goes into the field: a machine set to month/day order
// stores 5 March, not 3 May.
TEST_F(DateEditWindow, BoundEditStoresTheDateUnderAnotherLocale)
{
    // The default locale is switched to a month-first one and restored before the check.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    bind();
    focus(m_bound);
    type(m_bound, QStringLiteral("05032016"));
    m_data.post(); // posting while the edit still has the focus writes it too
    QLocale::setDefault(saved);
    EXPECT_EQ(m_data.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2016, 3, 5));
}

// The day is past the end of its month. With AssumeDefault off, the post is stopped by AbortError
// after one OnDateError call, and the dataset stays in Edit for correction.
TEST_F(DateEditWindow, BoundEditRefusingADateStopsThePostSilently)
{
    bind();
    m_bound->setAssumeDefault(false);
    int errors = 0;
    m_bound->OnDateError = [&errors] { ++errors; };
    focus(m_bound);
    type(m_bound, QStringLiteral("31042016"));
    EXPECT_THROW(m_data.post(), platform::AbortError);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(m_data.state(), platform::DataSetState::Edit);
}

// Without a field the button is disabled and ShowCalendar leaves the form from FrmDBDateEdCal()
// hidden.
TEST_F(DateEditWindow, BoundEditWithoutAFieldOpensNoCalendar)
{
    EXPECT_FALSE(m_bound->EnabledBtn());
    m_bound->ShowCalendar();
    EXPECT_FALSE(components::TFrmDBDateEdCal::FrmDBDateEdCal()->isVisible());
    bind();
    EXPECT_TRUE(m_bound->EnabledBtn());
}

// 'c' opens the calendar on the field's month and makes the bound edit its owner. The caption
// shows the month name and year.
TEST_F(DateEditWindow, CalendarPicksIntoTheBoundEdit)
{
    bind();
    focus(m_bound);
    type(m_bound, QStringLiteral("c"));
    auto* calendar = components::TFrmDBDateEdCal::FrmDBDateEdCal();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->size(), QSize(179, 131));
    EXPECT_EQ(calendar->caption(), QStringLiteral("Junho/2016"));
    EXPECT_EQ(calendar->owner(), m_bound);
    // A grey day of May moves the calendar to May.
    const QPoint firstCell(12, 15 + 7);
    QMouseEvent click(QEvent::MouseButtonPress, firstCell, calendar->grid()->mapToGlobal(firstCell), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(calendar->grid(), &click);
    EXPECT_EQ(calendar->activeDate(), QDate(2016, 5, 29));
    EXPECT_EQ(calendar->caption(), QStringLiteral("Maio/2016"));
    // Return closes the calendar and writes the day into the edit, which puts the dataset into
    // Edit, so the post stores the picked day.
    pressKey(calendar->grid(), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(m_data.state(), platform::DataSetState::Edit);
    m_data.post();
    EXPECT_EQ(m_data.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2016, 5, 29));
}

// A plain step moves one month, Shift one year and Control ten years. The day 31 is kept across
// the year boundary, and the last step goes back ten years from the year after the start.
TEST_F(DateEditWindow, CalendarStepsMonthsYearsAndDecades)
{
    auto* calendar = components::TFrmDBDateEdCal::FrmDBDateEdCal();
    calendar->setActiveDate(QDate(2016, 12, 31));
    calendar->step(1, Qt::NoModifier);
    EXPECT_EQ(calendar->activeDate(), QDate(2017, 1, 31));
    calendar->step(-1, Qt::NoModifier);
    EXPECT_EQ(calendar->activeDate(), QDate(2016, 12, 31));
    calendar->step(1, Qt::ShiftModifier);
    EXPECT_EQ(calendar->activeDate(), QDate(2017, 12, 31));
    calendar->step(-1, Qt::ControlModifier);
    EXPECT_EQ(calendar->activeDate(), QDate(2007, 12, 31));
}
