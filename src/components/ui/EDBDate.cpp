/*
 * Binds a date edit to a dataset field through a field data link whose three callbacks drive it: a
 * data change shows the field's date again, an editing change sets the line edit's read-only
 * state, and an update request writes the typed date back. Text changes mark the link modified
 * unless the edit is itself showing the field's value. Leaving the edit completes the text and
 * asks the link to update the record, which reaches UpdateData; a refusal there keeps the focus.
 */
#include "components/ui/EDBDate.h"

#include "components/ui/DateEdCal.h"
#include "platform/Errors.h"
#include "platform/data/Field.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/WidgetTag.h"


namespace components {

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent) : DateEditBase(parent)
{
    setObjectName(QStringLiteral("EvDBDateEdit"));
    // The link does not exist yet, so this takes the QLineEdit branch of setReadOnly; afterwards
    // EditingChange sets read-only from the link's editing state.
    setReadOnly(true);
    m_link = new platform::ui::FieldDataLink(this);
    m_link->onDataChange = [this] { DataChange(); };
    m_link->onEditingChange = [this] { EditingChange(); };
    m_link->onUpdateData = [this] { UpdateData(); };
    // Any change of the text, typed or set (a completion on leaving, a
    // window's own value), is the edit's to store.
    connect(this, &QLineEdit::textChanged, this, &TEvDBDateEdit::textEdited);
    // Syncs text, read-only state and button with what the new link reports before any source is
    // set.
    DataChange();
    EditingChange();
}

TEvDBDateEdit::~TEvDBDateEdit()
{
    // The link is a child of this edit and is deleted only later by QObject's destructor; clearing
    // its callbacks keeps them from reaching this object once its own destructor has run.
    m_link->onDataChange = nullptr;
    m_link->onEditingChange = nullptr;
    m_link->onUpdateData = nullptr;
}

platform::ui::DataSource* TEvDBDateEdit::DataSource() const
{
    return m_link->dataSource();
}

void TEvDBDateEdit::setDataSource(platform::ui::DataSource* source)
{
    m_link->setDataSource(source);
    updateButton();
}

QString TEvDBDateEdit::DataField() const
{
    return m_link->fieldName();
}

void TEvDBDateEdit::setDataField(const QString& field)
{
    m_link->setFieldName(field);
    platform::ui::setDataField(this, field);
    updateButton();
}

bool TEvDBDateEdit::ReadOnly() const
{
    return m_link->readOnly();
}

void TEvDBDateEdit::setReadOnly(bool readOnly)
{
    if (m_link == nullptr) {
        QLineEdit::setReadOnly(readOnly);
        return;
    }
    m_link->setReadOnly(readOnly);
}

platform::Field* TEvDBDateEdit::Field() const
{
    return m_link->field();
}

QDate TEvDBDateEdit::DateValue() const
{
    const QString s = normalisedText();
    // Unlike typedDate, the completion rules are not applied here.
    if (DateRules::IsEmptyDate(s) || !rules().IsValidDate(s))
        return {};
    return rules().GetDateInStr(s);
}

void TEvDBDateEdit::updateButton()
{
    // A button that would open a calendar with nowhere to write is disabled.
    button()->setEnabled(m_link->field() != nullptr);
}

void TEvDBDateEdit::DataChange()
{
    // m_showing stops the textChanged connection from marking the record modified for text the
    // field itself supplied.
    m_showing = true;
    platform::Field* field = m_link->field();
    if (field != nullptr) {
        const QString shown = field->isNull() ? QString() : rules().FormatDateTime(field->asDate());
        if (isEditing() && m_link->canModify())
            showEditingText(shown);
        else
            showDisplayText(shown);
    } else {
        showDisplayText(QString());
    }
    // Focused but not in edit state, the whole text is selected so the first key replaces it.
    if (isEditing() && !m_link->editing())
        selectAll();
    m_showing = false;
    updateButton();
}

void TEvDBDateEdit::EditingChange()
{
    QLineEdit::setReadOnly(!m_link->editing());
    updateButton();
}

void TEvDBDateEdit::textEdited()
{
    if (!m_showing && m_link->editing())
        m_link->modified();
}

bool TEvDBDateEdit::beforeTextKey()
{
    return m_link->edit();
}

void TEvDBDateEdit::escapePressed()
{
    m_link->reset();
    selectAll();
}

void TEvDBDateEdit::UpdateData()
{
    platform::Field* field = m_link->field();
    if (field == nullptr)
        return;
    const QString s = normalisedText();
    if (DateRules::IsEmptyDate(s)) {
        field->clear();
        return;
    }
    // With AssumeDefault on, an invalid text is completed below instead of refused; the AbortError
    // unwinds through updateRecord to leaveEditing or to whoever posted.
    if (!rules().IsValidDate(s) && !AssumeDefault()) {
        DateError();
        throw platform::AbortError();
    }
    // The date value itself, never a text the field would parse in some
    // machine's date format.
    field->setAsDate(rules().GetDateInStr(rules().AssumeDefaultDate(s)));
}

void TEvDBDateEdit::SetFocused(bool focused)
{
    if (focused == isEditing())
        return;
    setFocusedState(focused);
    // The reset shows the field again through the link, now in the masked or plain form the new
    // state asks for.
    m_link->reset();
}

void TEvDBDateEdit::enterEditing()
{
    SetFocused(true);
}

bool TEvDBDateEdit::leaveEditing()
{
    if (!completeTypedText())
        return false;
    // A store that throws leaves the edit focused, selected and still editing, and the exception
    // goes on to the caller.
    try {
        m_link->updateRecord();
    } catch (...) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
        throw;
    }
    SetFocused(false);
    return true;
}

void TEvDBDateEdit::maskChanged()
{
    DataChange();
}

void TEvDBDateEdit::ShowCalendar()
{
    platform::ui::DataSource* source = m_link->dataSource();
    if (m_link->field() == nullptr || source == nullptr)
        return;
    const platform::DataSetState state = source->state();
    // Without auto edit, the calendar opens only when the record is already in edit or insert
    // state.
    if (!source->autoEdit() && state != platform::DataSetState::Edit && state != platform::DataSetState::Insert)
        return;
    TFrmDBDateEdCal::FrmDBDateEdCal()->open(this, DateValue(), false);
}

void TEvDBDateEdit::calendarPicked(const QDate& date)
{
    // A pick is dropped when the link cannot put the record into edit state.
    if (!m_link->edit())
        return;
    showEditingText(rules().FormatDateTime(date));
    m_link->modified();
}

} // namespace components
