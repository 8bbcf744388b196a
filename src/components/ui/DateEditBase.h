#pragma once

#include "components/DateRules.h"

#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <functional>

namespace components {

class DateEditBase;

// The calendar button of a date edit: a flat square at the edit's right edge
// that, while up, draws a two-pixel raised frame.
class DateEditButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DateEditButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What the two date edits share (`TEvDateEdit` holds its own date,
// `TEvDBDateEdit` shows a dataset's field): a day/month/year edit that, while
// focused, shows the mask "__/__/____" and, unfocused, the date or nothing;
// "." types the separator, "C" presses the calendar button; a leave completes
// the typed text ("05/03" is 5 March of this year) or, with `AssumeDefault`
// off, refuses an invalid date with a beep (or `OnDateError`) and keeps the
// focus.
class DateEditBase : public QLineEdit
{
    Q_OBJECT

public:
    ~DateEditBase() override;

    // Complete an invalid date instead of refusing it (default true).
    bool AssumeDefault() const { return m_assumeDefault; }
    void setAssumeDefault(bool value) { m_assumeDefault = value; }
    // Close the calendar when it loses activation (default true).
    bool AutoHideCalendar() const { return m_autoHideCalendar; }
    void setAutoHideCalendar(bool value) { m_autoHideCalendar = value; }
    QChar BaseChar() const { return m_rules.BaseChar; }
    void setBaseChar(QChar value);
    // Four-digit year (default true).
    bool Century() const { return m_rules.Century; }
    void setCentury(bool value);
    int OverCentury() const { return m_rules.OverCentury; }
    void setOverCentury(int value);
    // The calendar button is shown (default false).
    bool ShowButton() const { return m_showButton; }
    void setShowButton(bool value);
    // The button's picture: one image, or a strip of up to four square images
    // (the second shown while disabled). A null picture takes the built-in one.
    QPixmap Glyph() const { return m_glyph; }
    void setGlyph(const QPixmap& glyph);
    QString HintBtn() const { return m_hintBtn; }
    void setHintBtn(const QString& hint);
    bool EnabledBtn() const;
    void setEnabledBtn(bool enabled);
    // Replaces the calendar on a button press.
    std::function<void()> OnBtnClick;
    // Replaces the beep on an invalid date.
    std::function<void()> OnDateError;

    // The rules this edit applies (mask, completion, today).
    const DateRules& rules() const { return m_rules; }
    // The date completions take as today (null: the machine's date).
    void setToday(const QDate& today) { m_rules.Today = today; }

    // The date shown, or the null date when it holds none.
    virtual QDate DateValue() const = 0;
    bool DateEmpty() const { return !DateValue().isValid(); }
    // The date the text holds, completed as leaving the edit completes it
    // ("05/03" is 5 March of this year, 31/02/2016 is 29/02/2016); null for a
    // text without a date, or an invalid one with `AssumeDefault` off.
    QDate typedDate() const;

    QToolButton* button() const { return m_button; }
    // Presses the button: `OnBtnClick`, or the calendar.
    void ButtonClick();
    // Opens the calendar on this edit's date (today when empty).
    virtual void ShowCalendar() = 0;
    // The editing state: focused, the mask in place.
    bool isEditing() const { return m_focused; }
    // The calendar's pick: the date becomes the edit's text or value.
    virtual void calendarPicked(const QDate& date) = 0;
    // Where a calendar of that size opens for this edit.
    QPoint calendarOrigin(const QSize& calendar) const;

protected:
    explicit DateEditBase(QWidget* parent);

    DateRules& mutableRules() { return m_rules; }
    // The typed text as a `FormatStrDate` result.
    QString normalisedText() const;
    // Text with the mask (editing) or without (display).
    void showEditingText(const QString& text);
    void showDisplayText(const QString& text);
    void setFocusedState(bool focused) { m_focused = focused; }
    // Beep (or `OnDateError`), select all and take the focus back.
    void DateError();
    // Runs the completion rules on the typed text; false when it was refused.
    bool completeTypedText();
    // Hooks of the twins.
    virtual void enterEditing() = 0;
    // The text passed the leave rules; false when the edit keeps the focus.
    virtual bool leaveEditing() = 0;
    // A key that changes the text is about to be handled; false refuses it.
    virtual bool beforeTextKey() { return true; }
    // Esc, after the form has been told.
    virtual void escapePressed() {}
    // Century or the base character changed.
    virtual void maskChanged() = 0;
    // The unfocused text's alignment.
    virtual Qt::Alignment displayAlignment() const { return Qt::AlignLeft; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetButtonSize();
    void ChangeGlyph();
    static QPixmap builtInGlyph();

    DateRules m_rules;
    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    bool m_showButton = false;
    bool m_focused = false;
    bool m_clickFocus = false;
    QPixmap m_glyph;
    QString m_hintBtn;
    DateEditButton* m_button = nullptr;
};

} // namespace components
