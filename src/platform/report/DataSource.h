#pragma once

#include <QString>
#include <QVariant>

namespace platform::report {

// What a report reads its rows from. The main source drives the detail band and
// the groups: the engine walks it from first() to eof(), and walks it twice (the
// first walk finds the group breaks and the totals that group headers print ahead
// of their lines), so first() must start the same rows again. Other sources (the
// report header, the signatures) are read on their current row and never moved.
//
// Field names are matched without regard to case, as everywhere in the datasets.
class DataSource
{
public:
    virtual ~DataSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    virtual bool hasField(const QString& name) const = 0;
    // The current row's value; a null QVariant when there is no current row.
    virtual QVariant value(const QString& name) const = 0;
    // The text the source shows for the field when the report gives no display
    // format, given its current value (the layout has read it already). By
    // default the value in the Brazilian settings (defaultText()).
    virtual QString displayText(const QString& name, const QVariant& value) const;
    // The same for the current row's value.
    QString displayText(const QString& name) const { return displayText(name, value(name)); }
};

} // namespace platform::report
