/*
 * A line edit for dates with a small calendar button inside its right edge. Clicking the button,
 * or typing a plain c, runs `OnBtnClick` if set and otherwise `ShowCalendar`. The text is read and
 * completed through `m_rules`: `typedDate` parses it, and `completeTypedText` fills in a partial
 * date or reports an error. Editing shows the text under the rules' input mask and left-aligned,
 * while display text drops the mask and uses `displayAlignment`. Focus changes run `enterEditing`
 * and `leaveEditing`, but activating another window does not count as leaving.
 */
#include "components/ui/DateEditBase.h"

#include "components/Beep.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace components {

// ------------------------------------------------------------------ button

DateEditButton::DateEditButton(QWidget* parent) : QToolButton(parent)
{
    // The button never takes the focus, so clicking it leaves the focus and the editing state in
    // the edit.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
}

void DateEditButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (isDown())
        return;
    // The up state: an outer frame of face and frame colours, an inner one of
    // highlight and shadow.
    QPainter p(this);
    const QPalette& pal = palette();
    auto frame = [&p](QRect r, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    // Shrinking by one pixel keeps the right and bottom lines inside the widget: a 17 x 17 button
    // gives r from 0 to 16.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    frame(r, pal.color(QPalette::Button), pal.color(QPalette::Shadow));
    frame(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}

// ------------------------------------------------------------------ edit

DateEditBase::DateEditBase(QWidget* parent) : QLineEdit(parent)
{
    m_button = new DateEditButton(this);
    connect(m_button, &QToolButton::clicked, this, &DateEditBase::ButtonClick);
    // The button must exist first, because `ChangeGlyph` and `SetButtonSize` both use `m_button`.
    m_glyph = builtInGlyph();
    ChangeGlyph();
    SetButtonSize();
}

DateEditBase::~DateEditBase() = default;

QPixmap DateEditBase::builtInGlyph()
{
    // Two 13 x 13 pictures side by side: a leaf of a wall calendar with its
    // red top and day squares, and the same in grey for the disabled button.
    QPixmap strip(26, 13);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    auto leaf = [&p](int x, const QColor& top, const QColor& ink) {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(x + 0, 1, 12, 11);
        p.fillRect(x + 1, 2, 11, 3, top);
        p.setPen(ink);
        p.drawLine(x + 3, 0, x + 3, 2);
        p.drawLine(x + 9, 0, x + 9, 2);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col)
                p.fillRect(x + 2 + col * 3, 6 + row * 2, 2, 1, ink);
        }
    };
    leaf(0, QColor(200, 40, 40), QColor(40, 40, 40));
    leaf(13, QColor(160, 160, 160), QColor(128, 128, 128));
    return strip;
}

void DateEditBase::setGlyph(const QPixmap& glyph)
{
    m_glyph = glyph.isNull() ? builtInGlyph() : glyph;
    ChangeGlyph();
}

void DateEditBase::ChangeGlyph()
{
    // The glyph is a strip of square pictures as tall as it is high, at most four. The built-in 26
    // x 13 strip gives two: a Normal image of 13 x 13 and a Disabled one. A 30 x 13 strip does not
    // divide evenly, so it counts as one picture 30 wide. A height of 0 also gives one.
    int images = 1;
    if (!m_glyph.isNull() && m_glyph.height() > 0 && m_glyph.width() % m_glyph.height() == 0 &&
        m_glyph.width() / m_glyph.height() <= 4)
        images = m_glyph.width() / m_glyph.height();
    const int w = m_glyph.width() / images;
    QIcon icon;
    icon.addPixmap(m_glyph.copy(0, 0, w, m_glyph.height()), QIcon::Normal);
    // Only the first two pictures are used; a third or fourth is cut away.
    if (images >= 2)
        icon.addPixmap(m_glyph.copy(w, 0, w, m_glyph.height()), QIcon::Disabled);
    m_button->setIcon(icon);
    m_button->setIconSize(QSize(w, m_glyph.height()));
}

void DateEditBase::setHintBtn(const QString& hint)
{
    if (hint == m_hintBtn)
        return;
    m_hintBtn = hint;
    m_button->setToolTip(hint);
}

bool DateEditBase::EnabledBtn() const
{
    return m_button != nullptr && m_button->isEnabled();
}

void DateEditBase::setEnabledBtn(bool enabled)
{
    m_button->setEnabled(enabled);
}

void DateEditBase::setShowButton(bool value)
{
    m_showButton = value;
    SetButtonSize();
    update();
}

void DateEditBase::setCentury(bool value)
{
    // An unchanged value returns before `maskChanged` runs.
    if (value == m_rules.Century)
        return;
    m_rules.Century = value;
    maskChanged();
}

void DateEditBase::setBaseChar(QChar value)
{
    // A null character is ignored, like an unchanged one.
    if (value.isNull() || value == m_rules.BaseChar)
        return;
    m_rules.BaseChar = value;
    maskChanged();
}

void DateEditBase::setOverCentury(int value)
{
    // Out-of-range values are clamped, not rejected: 150 becomes 99 and -5 becomes 0. This setter
    // does not call `maskChanged`.
    m_rules.OverCentury = std::clamp(value, 0, 99);
}

void DateEditBase::SetButtonSize()
{
    if (!m_showButton) {
        m_button->setGeometry(0, 0, 0, 0);
        m_button->hide();
        setTextMargins(0, 0, 0, 0);
        return;
    }
    // A square at the right edge, one pixel clear of the text, so typed text
    // never runs under it.
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    const int side = std::max(inner.height(), 1);
    m_button->setGeometry(inner.right() - side + 1, inner.top(), side, side);
    m_button->show();
    setTextMargins(0, 0, side + 2, 0);
}

void DateEditBase::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The button is placed again on every resize, since its size follows the edit's height.
    SetButtonSize();
}

void DateEditBase::ButtonClick()
{
    if (OnBtnClick)
        OnBtnClick();
    else
        ShowCalendar();
}

QString DateEditBase::normalisedText() const
{
    return m_rules.FormatStrDate(displayText());
}

QDate DateEditBase::typedDate() const
{
    // Empty text gives an invalid QDate and a valid text is parsed. Anything else is parsed after
    // `AssumeDefaultDate` only when `m_assumeDefault` is set.
    const QString s = normalisedText();
    if (DateRules::IsEmptyDate(s))
        return {};
    if (m_rules.IsValidDate(s))
        return m_rules.GetDateInStr(s);
    if (!m_assumeDefault)
        return {};
    return m_rules.GetDateInStr(m_rules.AssumeDefaultDate(s));
}

void DateEditBase::showEditingText(const QString& text)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The mask is set only when it differs from the rules' mask; it is cleared before the new one
    // is set.
    if (inputMask() != m_rules.GetEditMask()) {
        setInputMask(QString());
        setInputMask(m_rules.GetEditMask());
    }
    setText(text);
}

void DateEditBase::showDisplayText(const QString& text)
{
    setInputMask(QString());
    setAlignment(displayAlignment() | Qt::AlignVCenter);
    setText(text);
}

void DateEditBase::DateError()
{
    if (OnDateError)
        OnDateError();
    else
        beep();
    // The text is selected at once. The deferred call then takes back the focus and selects again
    // after the pending focus change is done.
    selectAll();
    // The focus is on its way elsewhere: take it back once it arrived.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

bool DateEditBase::completeTypedText()
{
    const QString s = normalisedText();
    // Valid non-empty text is rewritten through `AssumeDefaultDate`, and empty text is left as it
    // is. Both count as complete.
    if (m_rules.IsValidDate(s) || DateRules::IsEmptyDate(s)) {
        if (!DateRules::IsEmptyDate(s))
            setText(m_rules.AssumeDefaultDate(s));
        return true;
    }
    // Without `m_assumeDefault`, invalid text reports the error and returns false. Otherwise the
    // text is completed and true is returned.
    if (!m_assumeDefault) {
        DateError();
        return false;
    }
    setText(m_rules.AssumeDefaultDate(s));
    return true;
}

QPoint DateEditBase::calendarOrigin(const QSize& calendar) const
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    // A fixed 1366 x 768 area stands in when there is no screen at all.
    const QRect desktop = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // The edit's rectangle in global coordinates is passed, so `calendarPosition` places the
    // calendar against the desktop's edges.
    return calendarPosition(QRect(mapToGlobal(QPoint(0, 0)), size()), desktop, calendar);
}

void DateEditBase::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        if (key == Qt::Key_Escape)
            escapePressed();
        // The window's default and cancel buttons act on it.
        event->ignore();
        return;
    }
    const QString typed = event->text();
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Shift is allowed, so C works as well as c. With Ctrl, Alt or Meta held, or with the button
    // disabled, the key goes on to normal handling.
    if (plainKey && (typed == QLatin1String("c") || typed == QLatin1String("C")) && EnabledBtn()) {
        m_button->click();
        event->accept();
        return;
    }
    const bool changesText = event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                             key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                             (plainKey && typed.size() == 1 && (typed[0].isDigit() || typed == QLatin1String(".") ||
                                                                typed[0] == DateSeparator));
    // Any key that would change the text is swallowed when `beforeTextKey` returns false.
    if (changesText && !beforeTextKey()) {
        event->accept();
        return;
    }
    if (plainKey && typed == QLatin1String(".")) {
        // A typed full stop is sent again as a slash key carrying `DateSeparator`, and whether it
        // was accepted is copied back to the original event.
        QKeyEvent separator(event->type(), Qt::Key_Slash, event->modifiers(), QString(DateSeparator));
        QLineEdit::keyPressEvent(&separator);
        event->setAccepted(separator.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEditBase::focusInEvent(QFocusEvent* event)
{
    // Focus set by a mouse click is marked here. The press that follows would otherwise deselect
    // the text and place the cursor.
    if (event->reason() == Qt::MouseFocusReason)
        m_clickFocus = true;
    enterEditing();
    QLineEdit::focusInEvent(event);
    selectAll();
}

void DateEditBase::focusOutEvent(QFocusEvent* event)
{
    // Another window coming to the front (the calendar, a message box) is not
    // a leave: the edit stays in its editing state.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    m_clickFocus = false;
    // `leaveEditing` runs only while `m_focused` is set. Both branches still pass the event to
    // QLineEdit.
    if (m_focused && !leaveEditing()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    QLineEdit::focusOutEvent(event);
}

void DateEditBase::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The press that brought the focus reselects everything after QLineEdit placed the cursor;
    // later presses behave normally.
    if (m_clickFocus) {
        m_clickFocus = false;
        selectAll();
    }
}

} // namespace components
