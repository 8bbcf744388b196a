/*
 * Keeps a date edit's own date in m_date and its text in step: setting the date shows it again,
 * while typing during editing updates the date as it goes. m_settingMask marks text the edit
 * writes itself (the mask, a completion), so textEdited does not take it for typing. dateChanged()
 * is emitted by setDateValue every time, elsewhere only when the date differs.
 */
#include "components/ui/EDateEd.h"

#include "components/ui/DateEdCal.h"

namespace components {

TEvDateEdit::TEvDateEdit(QWidget* parent) : DateEditBase(parent)
{
    setObjectName(QStringLiteral("EvDateEdit"));
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::textEdited);
    DateChange();
}

void TEvDateEdit::setDateValue(const QDate& date)
{
    // An invalid date is stored as the null date, and dateChanged() follows even when the value
    // did not change.
    m_date = date.isValid() ? date : QDate();
    DateChange();
    Q_EMIT dateChanged();
}

QString TEvDateEdit::DateText() const
{
    return rules().FormatDateTime(m_date);
}

void TEvDateEdit::setDateText(const QString& text)
{
    setDateValue(rules().GetDateInStr(rules().FormatStrDate(text)));
}

void TEvDateEdit::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    // While editing, the alignment is only stored and the text selected again.
    if (!isEditing())
        DateEditBase::setAlignment(m_alignment | Qt::AlignVCenter);
    else
        selectAll();
}

void TEvDateEdit::textEdited()
{
    // While typing, the value follows the text; the mask being applied is
    // not a change.
    if (m_settingMask || !isEditing())
        return;
    const QDate date = rules().GetDateInStr(normalisedText());
    if (date != m_date) {
        m_date = date;
        Q_EMIT dateChanged();
    }
}

void TEvDateEdit::SetMask()
{
    const QDate date = m_date;
    showEditingText(date.isValid() ? rules().FormatDateTime(date) : QString());
}

void TEvDateEdit::DateChange()
{
    const QString shown = m_date.isValid() ? rules().FormatDateTime(m_date) : QString();
    m_settingMask = true;
    if (isEditing())
        showEditingText(shown);
    else
        showDisplayText(shown);
    m_settingMask = false;
    if (isEditing())
        selectAll();
}

void TEvDateEdit::maskChanged()
{
    DateChange();
    update();
}

void TEvDateEdit::enterEditing()
{
    if (isEditing())
        return;
    m_settingMask = true;
    setFocusedState(true);
    SetMask();
    m_settingMask = false;
}

bool TEvDateEdit::leaveEditing()
{
    // The flag covers the completion's rewrite of the text, so the date is taken once from the
    // completed text and not on each change.
    m_settingMask = true;
    const bool accepted = completeTypedText();
    if (!accepted) {
        m_settingMask = false;
        return false;
    }
    const QDate date = rules().GetDateInStr(text());
    setFocusedState(false);
    const bool changed = date != m_date;
    m_date = date;
    showDisplayText(m_date.isValid() ? rules().FormatDateTime(m_date) : QString());
    m_settingMask = false;
    // Emitted after the display text is in place, so listeners see the final text.
    if (changed)
        Q_EMIT dateChanged();
    return true;
}

void TEvDateEdit::ShowCalendar()
{
    TFrmDateEdCal::FrmDateEdCal()->open(this, m_date, true);
}

void TEvDateEdit::calendarPicked(const QDate& date)
{
    setDateValue(date);
}

} // namespace components
