#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QEventLoop;
class QLabel;
class QToolButton;

namespace components {

class DateEditBase;
class CalendarGrid;

// The month calendar of the date edits: 179 x 131 pixels without a border,
// a popup over the edit's window (a click outside closes it and does nothing
// else); a bar with the month and year, arrows that step a
// month (a year with Shift, ten with Ctrl) and a close button; a 7 x 7 grid
// of the day names, Sunday first, and six weeks of days, those of the
// neighbouring months in grey. A click picks the day under the cursor (a
// grey one moves to its month), a double click or Enter gives it to the
// edit, Esc closes. The bar and the grid drag the calendar.
//
// One calendar of each kind serves every edit of that kind for the whole run.
class DateEditCalendar : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 179;
    static constexpr int ClientHeight = 131;

    // The edit that opened it last.
    DateEditBase* owner() const { return m_owner; }
    QDate activeDate() const { return m_activeDate; }
    void setActiveDate(const QDate& date);
    // Opens for the edit at its date (today when empty), placed by the
    // desktop's edges; modal or not.
    void open(DateEditBase* owner, const QDate& date, bool modal);
    // The day grid and the step buttons (for the window's keys and tests).
    QWidget* grid() const;
    QToolButton* nextButton() const { return m_next; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* closeButton() const { return m_close; }
    QString caption() const;
    // The date of cell k (0..41) of the month shown.
    QDate cellDate(int k) const;

    // Steps by the arrow's direction, reading Shift and Ctrl.
    void step(int direction, Qt::KeyboardModifiers modifiers);
    // Gives the active date to the owner and closes.
    void pick();

protected:
    explicit DateEditCalendar(const QString& objectName);
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The receiver of an event lies outside the calendar.
    bool isOutside(QObject* receiver) const;
    void MonthChanged();
    void paintBar();

    QPointer<DateEditBase> m_owner;
    QDate m_activeDate;
    QWidget* m_bar = nullptr;
    QLabel* m_month = nullptr;
    CalendarGrid* m_grid = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_close = nullptr;
    QPoint m_lastPosition;
    bool m_modal = false;
    QEventLoop* m_loop = nullptr;
};

// The calendar of `TEvDateEdit` (modal).
class TFrmDateEdCal final : public DateEditCalendar
{
    Q_OBJECT

public:
    TFrmDateEdCal();
    // The one instance, made on first use.
    static TFrmDateEdCal* FrmDateEdCal();
};

// The calendar of `TEvDBDateEdit` (modeless).
class TFrmDBDateEdCal final : public DateEditCalendar
{
    Q_OBJECT

public:
    TFrmDBDateEdCal();
    static TFrmDBDateEdCal* FrmDBDateEdCal();
};

} // namespace components
