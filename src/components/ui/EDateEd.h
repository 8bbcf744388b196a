#pragma once

#include "components/ui/DateEditBase.h"

namespace components {

// The button of `TEvDateEdit`.
class TEvBtnDateEdit final : public DateEditButton
{
    Q_OBJECT

public:
    using DateEditButton::DateEditButton;
};

// `TEvDateEdit` (unit `EDateEd`): a date edit that holds its own date. Its
// calendar is modal and writes the date directly. Enter and Esc go to the
// window only (its default and cancel buttons act).
//
// Reading it: `DateValue()` is the date, null when empty (`DateEmpty()`);
// `DateText()` is "dd/mm/yyyy", "00/00/0000" when empty; `text()` while
// unfocused is the date or "" (never "/  /"). `dateChanged()` follows typing,
// the calendar and the program. For a period field:
//
//     auto* inicio = new components::TEvDateEdit(this);
//     inicio->setShowButton(true);
//     inicio->setDateValue(QDate(2016, 1, 1));
//     ... request.inicio = inicio->DateValue();   // null: no date typed
class TEvDateEdit : public DateEditBase
{
    Q_OBJECT

public:
    explicit TEvDateEdit(QWidget* parent = nullptr);

    // The date, or the null date when empty.
    QDate DateValue() const override { return m_date; }
    void setDateValue(const QDate& date);
    // The date as "dd/mm/yyyy" ("dd/mm/yy" without Century); "00/00/0000"
    // when empty. Setting it completes the text by the edit's rules.
    QString DateText() const;
    void setDateText(const QString& text);
    // The unfocused text's alignment (default left).
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    void ShowCalendar() override;
    void calendarPicked(const QDate& date) override;

Q_SIGNALS:
    // The date changed (by typing, by the calendar or by the program).
    void dateChanged();

protected:
    void enterEditing() override;
    bool leaveEditing() override;
    void maskChanged() override;
    Qt::Alignment displayAlignment() const override { return m_alignment; }

private:
    void SetMask();
    void DateChange();
    void textEdited();

    QDate m_date;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_settingMask = false;
};

} // namespace components
