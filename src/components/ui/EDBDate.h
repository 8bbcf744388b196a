#pragma once

#include "components/ui/DateEditBase.h"

namespace platform {
class Field;
}
namespace platform::ui {
class DataSource;
class FieldDataLink;
} // namespace platform::ui

namespace components {

// The button of `TEvDBDateEdit`.
class TEvBtnDBDateEdit final : public DateEditButton
{
    Q_OBJECT

public:
    using DateEditButton::DateEditButton;
};

// `TEvDBDateEdit` (unit `EDBDate`): a date edit bound to a date field of a
// dataset through a data source. Typing (a digit, the separator, backspace,
// delete, paste, cut) puts the record into edit state when the source's auto
// edit allows it, and is refused when the record cannot be edited; Esc shows
// the field again. Leaving it, or posting the record, stores the date value
// in the field (null for an empty text), whatever the machine's date format.
// Its calendar is modeless and opens only while the record can be edited;
// without a linked field the button is disabled. The browse and edit states
// of record windows treat it as a data-aware edit (it names its field in the
// "dataField" property).
//
// An empty date reads empty: the text is "" while unfocused and `DateEmpty`
// is true; test `DateEmpty` or `DateRules::IsEmptyDate`, never the text's
// separators. In a window:
//
//     platform::ui::DataSource* fonte = new platform::ui::DataSource(this);
//     fonte->setDataSet(&m_cds);                     // auto edit on by default
//     auto* data = new components::TEvDBDateEdit(this);
//     data->setShowButton(true);                     // "C" opens the calendar anyway
//     data->setDataSource(fonte);
//     data->setDataField(QStringLiteral("DATA"));    // a Date field
//
// `m_cds.post()` writes the typed date first (ClientDataSet::updateRecord).
class TEvDBDateEdit : public DateEditBase
{
    Q_OBJECT

public:
    explicit TEvDBDateEdit(QWidget* parent = nullptr);
    ~TEvDBDateEdit() override;

    platform::ui::DataSource* DataSource() const;
    void setDataSource(platform::ui::DataSource* source);
    QString DataField() const;
    void setDataField(const QString& field);
    // The link refuses changes (the edit stays read-only).
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    platform::Field* Field() const;
    platform::ui::FieldDataLink* dataLink() const { return m_link; }

    // The date of the typed text when it is a valid, non-empty date, else null.
    QDate DateValue() const override;

    void ShowCalendar() override;
    void calendarPicked(const QDate& date) override;

protected:
    void enterEditing() override;
    bool leaveEditing() override;
    bool beforeTextKey() override;
    void escapePressed() override;
    void maskChanged() override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void SetFocused(bool focused);
    void textEdited();
    void updateButton();

    platform::ui::FieldDataLink* m_link = nullptr;
    bool m_showing = false;
};

} // namespace components
