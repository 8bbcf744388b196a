#include "components/ui/DateEdCal.h"

#include "components/DateRules.h"
#include "components/ui/DateEditBase.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace components {

namespace {

constexpr int CellWidth = 25;
constexpr int CellHeight = 15;
constexpr int BarHeight = 16;

const QColor FormColour(0, 0, 64);
const QColor ActiveBar(43, 68, 83);
const QColor InactiveBar(191, 205, 219);
const QColor InactiveBarText(67, 78, 84);

QPixmap arrowPicture(bool right)
{
    QPixmap picture(7, 7);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygon arrow = right ? QPolygon({QPoint(2, 0), QPoint(5, 3), QPoint(2, 6)})
                                 : QPolygon({QPoint(4, 0), QPoint(1, 3), QPoint(4, 6)});
    p.drawPolygon(arrow);
    return picture;
}

QPixmap closePicture()
{
    // The 9 x 9 cross of the close button.
    QPixmap picture(9, 9);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));
    for (int i = 1; i < 8; ++i) {
        p.drawPoint(i, i);
        p.drawPoint(i + 1 > 7 ? i : i + 1, i);
        p.drawPoint(8 - i, i);
        p.drawPoint(8 - i - 1 < 1 ? 8 - i : 8 - i - 1, i);
    }
    return picture;
}

} // namespace

// The day grid: one fixed row of day names and six rows of days.
class CalendarGrid : public QWidget
{
public:
    explicit CalendarGrid(DateEditCalendar* calendar) : QWidget(calendar), m_calendar(calendar)
    {
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("StrGrid"));
    }

    int cellAt(const QPoint& position) const
    {
        const int column = position.x() / CellWidth;
        const int row = position.y() / CellHeight - 1;
        if (column < 0 || column > 6 || row < 0 || row > 5)
            return -1;
        return row * 7 + column;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), pal.color(QPalette::Base));
        const QDate active = m_calendar->activeDate();
        auto cell = [&](int column, int row, const QString& text, const QColor& ink, const QColor& back) {
            const QRect r(column * CellWidth, row * CellHeight, CellWidth, CellHeight);
            p.fillRect(r, back);
            p.setPen(ink);
            p.drawText(r, Qt::AlignCenter, text);
        };
        for (int column = 0; column < 7; ++column)
            cell(column, 0, calendarDayName(column), pal.color(QPalette::Highlight), pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(0, CellHeight - 1, 7 * CellWidth - 1, CellHeight - 1);
        const int current = calendarIndexOf(active);
        for (int k = 0; k < 42; ++k) {
            const QDate date = calendarCell(active, k);
            QColor ink = pal.color(QPalette::Text);
            QColor back = pal.color(QPalette::Base);
            if (k == current) {
                ink = pal.color(QPalette::HighlightedText);
                back = pal.color(QPalette::Highlight);
            } else if (date.month() != active.month()) {
                ink = Qt::gray;
            }
            cell(k % 7, k / 7 + 1, QString::number(date.day()), ink, back);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const int k = cellAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && k >= 0)
            m_calendar->setActiveDate(m_calendar->cellDate(k));
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint()) >= 0)
            m_calendar->pick();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QDate active = m_calendar->activeDate();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_calendar->pick();
            return;
        case Qt::Key_Escape:
            m_calendar->close();
            return;
        case Qt::Key_Left:
            m_calendar->setActiveDate(active.addDays(-1));
            return;
        case Qt::Key_Right:
            m_calendar->setActiveDate(active.addDays(1));
            return;
        case Qt::Key_Up:
            m_calendar->setActiveDate(active.addDays(-7));
            return;
        case Qt::Key_Down:
            m_calendar->setActiveDate(active.addDays(7));
            return;
        case Qt::Key_PageUp:
            m_calendar->step(-1, event->modifiers());
            return;
        case Qt::Key_PageDown:
            m_calendar->step(1, event->modifiers());
            return;
        default:
            QWidget::keyPressEvent(event);
        }
    }

private:
    DateEditCalendar* m_calendar;
};

DateEditCalendar::DateEditCalendar(const QString& objectName)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("..."));
    setFixedSize(ClientWidth, ClientHeight);
    // The small dialog font: three-letter day names fit their 25-pixel cells.
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FormColour);
    setPalette(pal);
    setAutoFillBackground(true);

    // PanBack: a one-pixel border around the bar and the grid.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("PanMonth"));
    m_bar->setGeometry(1, 1, ClientWidth - 2, BarHeight);
    m_bar->setAutoFillBackground(true);
    m_month = new QLabel(m_bar);
    m_month->setGeometry(3, 0, 120, BarHeight);
    m_month->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_month->font();
    bold.setBold(true);
    m_month->setFont(bold);

    auto makeButton = [this](const QString& name, const QPixmap& picture, int left, int width) {
        auto* button = new QToolButton(m_bar);
        button->setObjectName(name);
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size());
        button->setGeometry(left, 1, width, 13);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        return button;
    };
    // UpDownMonth: the two halves of one 30 x 13 control.
    m_previous = makeButton(QStringLiteral("UpDownMonthPrior"), arrowPicture(false), 127, 15);
    m_next = makeButton(QStringLiteral("UpDownMonthNext"), arrowPicture(true), 142, 15);
    m_close = makeButton(QStringLiteral("BtnClose"), closePicture(), 159, 15);
    connect(m_previous, &QToolButton::clicked, this, [this] { step(-1, QApplication::keyboardModifiers()); });
    connect(m_next, &QToolButton::clicked, this, [this] { step(1, QApplication::keyboardModifiers()); });
    connect(m_close, &QToolButton::clicked, this, &QDialog::close);

    m_grid = new CalendarGrid(this);
    m_grid->setGeometry(1, 1 + BarHeight, ClientWidth - 2, ClientHeight - 2 - BarHeight);
    m_activeDate = QDate::currentDate();
    paintBar();
}

QWidget* DateEditCalendar::grid() const
{
    return m_grid;
}

QString DateEditCalendar::caption() const
{
    return m_month->text();
}

QDate DateEditCalendar::cellDate(int k) const
{
    return calendarCell(m_activeDate, k);
}

void DateEditCalendar::setActiveDate(const QDate& date)
{
    if (!date.isValid())
        return;
    m_activeDate = date;
    MonthChanged();
}

void DateEditCalendar::MonthChanged()
{
    m_month->setText(calendarCaption(m_activeDate));
    m_grid->update();
}

void DateEditCalendar::step(int direction, Qt::KeyboardModifiers modifiers)
{
    CalendarStep kind = CalendarStep::Month;
    if (modifiers & Qt::ShiftModifier)
        kind = CalendarStep::Year;
    else if (modifiers & Qt::ControlModifier)
        kind = CalendarStep::Decade;
    setActiveDate(calendarStep(m_activeDate, kind, direction));
}

void DateEditCalendar::open(DateEditBase* owner, const QDate& date, bool modal)
{
    m_owner = owner;
    m_modal = modal;
    // The calendar belongs to the edit's window: a window run modally (a
    // dialog's exec()) blocks every other window, so a calendar of its own
    // would get neither the mouse nor the keys nor the activation there.
    //
    // Closing on a click outside, it is a popup: the window system sends that
    // click to the calendar alone, so that it closes the calendar and does
    // nothing else (a window manager would otherwise first move the focus to
    // the window clicked, and the click would press what lies there). Kept
    // open when it loses the focus, it is a window of its own on top.
    QWidget* host = owner->window();
    const Qt::WindowFlags flags = owner->AutoHideCalendar()
                                      ? Qt::Popup | Qt::FramelessWindowHint
                                      : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (parentWidget() != host || windowFlags() != flags)
        setParent(host, flags);
    // The closing click is not given again to the widget beneath.
    setAttribute(Qt::WA_NoMouseReplay);
    setActiveDate(date.isValid() ? date : QDate::currentDate());
    move(owner->calendarOrigin(size()));
    show();
    raise();
    activateWindow();
    m_grid->setFocus();
    if (!modal)
        return;
    // Modal: the edit waits for the pick or the close. The window beneath
    // stays unblocked so that a click on it can close the calendar (the
    // click is held back by the event filter and does nothing else).
    QEventLoop loop;
    m_loop = &loop;
    QPointer<DateEditCalendar> alive(this);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (alive)
        m_loop = nullptr;
}

void DateEditCalendar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qApp->installEventFilter(this);
    paintBar();
}

void DateEditCalendar::closeEvent(QCloseEvent* event)
{
    // Closed while it had the focus (Esc, a pick, a click outside): the keys
    // go back to the edit's window once the window system took the calendar
    // away; not when another window took the activation from it.
    if (isActiveWindow() && m_owner != nullptr) {
        QPointer<QWidget> host = m_owner->window();
        QPointer<DateEditCalendar> self(this);
        QTimer::singleShot(0, host, [host, self] {
            QWidget* active = QApplication::activeWindow();
            const bool unclaimed = active == nullptr || active == self.data();
            if (host != nullptr && host->isVisible() && unclaimed && (self == nullptr || !self->isVisible()))
                host->activateWindow();
        });
    }
    QDialog::closeEvent(event);
}

void DateEditCalendar::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    qApp->removeEventFilter(this);
    if (m_loop != nullptr)
        m_loop->quit();
}

bool DateEditCalendar::isOutside(QObject* receiver) const
{
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window != windowHandle();
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget != this && !isAncestorOf(widget);
    return false;
}

void DateEditCalendar::pick()
{
    const QDate date = m_activeDate;
    DateEditBase* owner = m_owner;
    close();
    if (owner != nullptr) {
        owner->activateWindow();
        owner->setFocus(Qt::OtherFocusReason);
        owner->calendarPicked(date);
        owner->selectAll();
    }
}

void DateEditCalendar::paintBar()
{
    const bool active = isActiveWindow();
    QPalette pal = m_bar->palette();
    pal.setColor(QPalette::Window, active ? ActiveBar : InactiveBar);
    m_bar->setPalette(pal);
    QPalette text = m_month->palette();
    text.setColor(QPalette::WindowText, active ? Qt::white : InactiveBarText);
    m_month->setPalette(text);
}

void DateEditCalendar::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    paintBar();
    if (!isActiveWindow() && isVisible() && m_owner != nullptr && m_owner->AutoHideCalendar())
        close();
}

bool DateEditCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // A press anywhere else closes the calendar and goes no further, as a
    // popup's would; with AutoHideCalendar off the calendar stays open.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        isVisible() && isOutside(watched) && (m_owner == nullptr || m_owner->AutoHideCalendar())) {
        close();
        return true;
    }
    if (watched == m_bar || watched == m_grid) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_lastPosition = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                const QPoint now = mouse->globalPosition().toPoint();
                move(pos() + now - m_lastPosition);
                m_lastPosition = now;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// A calendar lives in the window of the edit that opened it last and goes
// with that window; the next edit makes a new one.
QPointer<TFrmDateEdCal> g_frmDateEdCal;
QPointer<TFrmDBDateEdCal> g_frmDBDateEdCal;
bool g_freeRoutine = false;

void freeCalendars()
{
    delete g_frmDateEdCal.data();
    delete g_frmDBDateEdCal.data();
}

} // namespace

TFrmDateEdCal::TFrmDateEdCal() : DateEditCalendar(QStringLiteral("FrmDateEdCal")) {}

TFrmDateEdCal* TFrmDateEdCal::FrmDateEdCal()
{
    if (g_frmDateEdCal == nullptr) {
        if (!g_freeRoutine)
            qAddPostRoutine(freeCalendars);
        g_freeRoutine = true;
        g_frmDateEdCal = new TFrmDateEdCal;
    }
    return g_frmDateEdCal;
}

TFrmDBDateEdCal::TFrmDBDateEdCal() : DateEditCalendar(QStringLiteral("FrmDBDateEdCal")) {}

TFrmDBDateEdCal* TFrmDBDateEdCal::FrmDBDateEdCal()
{
    if (g_frmDBDateEdCal == nullptr) {
        if (!g_freeRoutine)
            qAddPostRoutine(freeCalendars);
        g_freeRoutine = true;
        g_frmDBDateEdCal = new TFrmDBDateEdCal;
    }
    return g_frmDBDateEdCal;
}

} // namespace components
