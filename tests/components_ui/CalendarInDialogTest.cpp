// The calendar of the date edits opened from a dialog run with exec(), on a
// virtual display (VirtualDisplay.h): there the clicks and keys enter Qt as
// the display server's events do, and go where the window system sends them.
#include "EventWaits.h"
#include "VirtualDisplay.h"
#include "components/ui/DateEdCal.h"
#include "components/ui/EDBDate.h"
#include "components/ui/EDateEd.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/FieldDataLink.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Where a display server's input enters Qt (exported by Qt GUI for its test
// library): the event is refused to a window that a modal one blocks, and the
// keys reach the window that has the focus, as on a real screen.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace {

using componentstest::settle;
using componentstest::waitFor;

void key(int code, const QString& text)
{
    QWindow* target = QGuiApplication::focusWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard focus";
    qt_handleKeyEvent(target, QEvent::KeyPress, code, Qt::NoModifier, text, false, 1);
    qt_handleKeyEvent(target, QEvent::KeyRelease, code, Qt::NoModifier, text, false, 1);
}

int g_timestamp = 1000;

// A click (two: a double click) at a point of a widget, given to the window
// under it.
void click(QWidget* widget, const QPoint& at, int clicks = 1)
{
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF local = widget->mapTo(top, at);
    const QPointF global = widget->mapToGlobal(at);
    g_timestamp += 1000;
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier,
                        g_timestamp);
    for (int i = 0; i < clicks; ++i) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, ++g_timestamp);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, ++g_timestamp);
    }
}

// A click at a point of a widget made by the display server itself, as a
// mouse's is: with a window manager running, the manager sees it first.
void serverClick(QWidget* widget, const QPoint& at)
{
    const QPoint global = widget->mapToGlobal(at);
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::MergedChannels);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                              QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(xdotool.waitForStarted(10000)) << "xdotool does not start (scripts/install-deps installs it)";
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAll().toStdString();
}

// Counts the mouse button releases that reach the program's windows: the
// release comes after its press, so once it is seen, the press has gone
// wherever it went.
class ReleaseCounter : public QObject
{
public:
    ReleaseCounter() { qApp->installEventFilter(this); }
    ~ReleaseCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType())
            ++count;
        return false;
    }
};

enum class Kind
{
    Plain,
    Bound,
};

// A dialog with a date edit of one kind on 15/06/2016, another edit and a
// button, run with exec().
class DialogWithDateEdit
{
public:
    explicit DialogWithDateEdit(Kind kind) : m_kind(kind)
    {
        auto* layout = new QVBoxLayout(&m_dialog);
        m_other = new QLineEdit(&m_dialog);
        m_button = new QPushButton(QStringLiteral("Botão"), &m_dialog);
        m_button->setAutoDefault(false);
        QObject::connect(m_button, &QPushButton::clicked, [this] { ++m_buttonClicks; });
        if (kind == Kind::Plain) {
            auto* edit = new components::TEvDateEdit(&m_dialog);
            edit->setDateValue(QDate(2016, 6, 15));
            m_edit = edit;
        } else {
            m_data.fieldDefs().add(QStringLiteral("DATA"), platform::FieldType::Date);
            m_data.createDataSet();
            m_data.appendRecord({QDate(2016, 6, 15)});
            m_source.setDataSet(&m_data);
            auto* edit = new components::TEvDBDateEdit(&m_dialog);
            edit->setDataSource(&m_source);
            edit->setDataField(QStringLiteral("DATA"));
            m_edit = edit;
        }
        m_edit->setShowButton(true);
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        layout->addWidget(m_button);
        m_dialog.resize(320, 200);
        m_dialog.move(100, 100);
    }

    ~DialogWithDateEdit() { m_source.setDataSet(nullptr); }

    components::DateEditCalendar* calendar() const
    {
        if (m_kind == Kind::Plain)
            return components::TFrmDateEdCal::FrmDateEdCal();
        return components::TFrmDBDateEdCal::FrmDBDateEdCal();
    }

    // Runs the steps inside the dialog's exec(), then ends it.
    void exec(const std::function<void()>& steps)
    {
        QTimer::singleShot(0, &m_dialog, [&] {
            m_dialog.activateWindow();
            EXPECT_TRUE(waitFor([&] { return m_dialog.isActiveWindow(); })) << "the dialog never became active";
            m_edit->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(waitFor([&] { return m_edit->hasFocus(); }));
            steps();
            m_dialogOpenAtEnd = m_dialog.isVisible();
            m_dialog.done(QDialog::Accepted);
        });
        // Whatever goes wrong, the run ends.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the dialog did not end in time";
            calendar()->close();
            m_dialog.done(QDialog::Rejected);
        });
        watchdog.start(60000);
        m_dialog.exec();
    }

    // "C" in the edit opens the calendar; `inside` runs while it is open
    // (within the calendar's own wait when it is modal). Returns when both are done.
    void withCalendar(const std::function<void(components::DateEditCalendar*)>& inside)
    {
        components::DateEditCalendar* shown = calendar();
        bool done = false;
        QTimer::singleShot(0, &m_dialog, [&] {
            if (!waitFor([&] { return shown->isVisible(); }))
                ADD_FAILURE() << "\"C\" opened no calendar";
            else if (!waitFor([&] { return shown->isActiveWindow(); }))
                ADD_FAILURE() << "the calendar never got the focus";
            else
                inside(shown);
            // Whatever happened, the calendar goes, so that a modal one returns.
            if (shown->isVisible()) {
                ADD_FAILURE() << "the calendar is still open";
                shown->close();
            }
            done = true;
        });
        key(Qt::Key_C, QStringLiteral("c"));
        EXPECT_TRUE(waitFor([&] { return done; }));
    }

    QDialog m_dialog;
    Kind m_kind;
    components::DateEditBase* m_edit = nullptr;
    QLineEdit* m_other = nullptr;
    QPushButton* m_button = nullptr;
    int m_buttonClicks = 0;
    bool m_dialogOpenAtEnd = false;
    platform::ClientDataSet m_data{QStringLiteral("CdsData")};
    platform::ui::DataSource m_source;
};

const char* name(Kind kind)
{
    return kind == Kind::Plain ? "TEvDateEdit" : "TEvDBDateEdit";
}

} // namespace

TEST(CalendarInADialog, ADoubleClickedDayBecomesTheEditsDate)
{
    if (!virtualdisplay::onVirtualDisplay()) {
        virtualdisplay::runOnVirtualDisplay(QStringLiteral("CalendarInADialog.ADoubleClickedDayBecomesTheEditsDate"));
        return;
    }
    for (Kind kind : {Kind::Plain, Kind::Bound}) {
        SCOPED_TRACE(name(kind));
        DialogWithDateEdit d(kind);
        d.exec([&] {
            d.withCalendar([&](components::DateEditCalendar* calendar) {
                EXPECT_EQ(calendar->caption(), QStringLiteral("Junho/2016"));
                // June 2016 starts on a Wednesday: the first row begins on
                // Sunday 29 May, and Monday 20 June is row 4, column 2.
                const QPoint day(1 * 25 + 12, 4 * 15 + 7);
                ASSERT_EQ(calendar->cellDate(22), QDate(2016, 6, 20));
                click(calendar->grid(), day, 2);
                EXPECT_TRUE(waitFor([&] { return !calendar->isVisible(); })) << "the double click picked nothing";
            });
            EXPECT_EQ(d.m_edit->DateValue(), QDate(2016, 6, 20));
            EXPECT_TRUE(d.m_dialog.isVisible());
            EXPECT_TRUE(waitFor([&] { return d.m_edit->hasFocus(); })) << "the focus did not come back to the edit";
        });
        EXPECT_TRUE(d.m_dialogOpenAtEnd);
        if (kind == Kind::Bound) {
            EXPECT_EQ(d.m_data.state(), platform::DataSetState::Edit);
            d.m_data.post();
            EXPECT_EQ(d.m_data.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2016, 6, 20));
        }
        settle();
    }
}

TEST(CalendarInADialog, EscAndAClickOutsideCloseTheCalendarOnly)
{
    if (!virtualdisplay::onVirtualDisplay()) {
        virtualdisplay::runOnVirtualDisplay(
            QStringLiteral("CalendarInADialog.EscAndAClickOutsideCloseTheCalendarOnly"));
        return;
    }
    for (Kind kind : {Kind::Plain, Kind::Bound}) {
        SCOPED_TRACE(name(kind));
        DialogWithDateEdit d(kind);
        d.exec([&] {
            d.withCalendar([&](components::DateEditCalendar* calendar) {
                // Focused, its bar takes the active colour.
                auto* bar = calendar->findChild<QWidget*>(QStringLiteral("PanMonth"));
                ASSERT_NE(bar, nullptr);
                EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(43, 68, 83));
                // The arrow keys move the day.
                key(Qt::Key_Right, QString());
                EXPECT_EQ(calendar->activeDate(), QDate(2016, 6, 16));
                key(Qt::Key_Escape, QString());
                EXPECT_TRUE(waitFor([&] { return !calendar->isVisible(); })) << "Esc did not close the calendar";
            });
            EXPECT_TRUE(d.m_dialog.isVisible()) << "Esc closed the dialog";
            EXPECT_EQ(d.m_edit->DateValue(), QDate(2016, 6, 15));

            EXPECT_TRUE(waitFor([&] { return d.m_edit->hasFocus(); }));
            d.withCalendar([&](components::DateEditCalendar* calendar) {
                click(d.m_button, d.m_button->rect().center());
                EXPECT_TRUE(waitFor([&] { return !calendar->isVisible(); }))
                    << "a click outside did not close the calendar";
            });
            settle();
            EXPECT_TRUE(d.m_dialog.isVisible());
            EXPECT_EQ(d.m_buttonClicks, 0) << "the click that closed the calendar pressed the button too";
            EXPECT_EQ(d.m_edit->DateValue(), QDate(2016, 6, 15));
        });
        EXPECT_TRUE(d.m_dialogOpenAtEnd);
        settle();
    }
}

// With a window manager, the click outside first takes the focus from the
// calendar (the manager moves it to the window clicked) and only then reaches
// the program: that click too closes the calendar and does nothing else, as
// a popup's does.
TEST(CalendarInADialog, UnderAWindowManagerAClickOutsideClosesTheCalendarOnly)
{
    if (!virtualdisplay::onVirtualDisplay()) {
        virtualdisplay::runOnVirtualDisplay(
            QStringLiteral("CalendarInADialog.UnderAWindowManagerAClickOutsideClosesTheCalendarOnly"),
            virtualdisplay::WindowManager::Openbox);
        return;
    }
    for (Kind kind : {Kind::Plain, Kind::Bound}) {
        SCOPED_TRACE(name(kind));
        DialogWithDateEdit d(kind);
        QObject::connect(d.m_button, &QPushButton::clicked, &d.m_dialog, &QDialog::reject);
        d.exec([&] {
            EXPECT_TRUE(waitFor([&] { return d.m_dialog.frameGeometry() != d.m_dialog.geometry(); }))
                << "no window manager framed the dialog";
            d.withCalendar([&](components::DateEditCalendar* calendar) {
                // The calendar lies over the button's left part.
                const QPoint right(d.m_button->width() - 15, d.m_button->height() / 2);
                ASSERT_FALSE(calendar->frameGeometry().contains(d.m_button->mapToGlobal(right)));
                ReleaseCounter releases;
                serverClick(d.m_button, right);
                EXPECT_TRUE(waitFor([&] { return releases.count > 0; })) << "the click never reached the program";
                EXPECT_TRUE(waitFor([&] { return !calendar->isVisible(); }))
                    << "a click outside did not close the calendar";
            });
            settle();
            EXPECT_EQ(d.m_buttonClicks, 0) << "the click that closed the calendar pressed the button too";
            EXPECT_TRUE(d.m_dialog.isVisible()) << "the click that closed the calendar closed the dialog";
            EXPECT_EQ(d.m_edit->DateValue(), QDate(2016, 6, 15));
            EXPECT_TRUE(waitFor([&] { return d.m_edit->hasFocus(); })) << "the focus did not come back to the edit";
        });
        EXPECT_TRUE(d.m_dialogOpenAtEnd);
        settle();
    }
}
