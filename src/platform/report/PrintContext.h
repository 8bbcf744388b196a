#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <QVariant>

namespace platform::report {

namespace detail {
class RunState;
}

// What a before-print callback sees: the current row of the data sources, the
// page, the totals, and the band or element about to print.
class PrintContext
{
public:
    PrintContext(detail::RunState& run, Band* band, Element* element);

    // The main source's current row (the group's first row in a group header,
    // its last row in a group footer).
    QVariant value(const QString& field) const;
    QVariant value(const QString& source, const QString& field) const;
    QString displayText(const QString& field) const;
    QString displayText(const QString& source, const QString& field) const;

    // The value of the total that the text element of that name prints here.
    // Throws platform::Error when there is no such total.
    QVariant total(const QString& elementName) const;

    // The page being filled. Inside a group kept together it may still change
    // when the group moves to the next page; printed page numbers are always right.
    int pageNumber() const;
    // Position of the current row in the main source, from 1; 0 without rows.
    qint64 recordNumber() const;
    qint64 recordCount() const;

    Report& report() const;
    Band* band() const { return m_band; }
    Element* element() const { return m_element; }
    template <class T>
    T* find(const QString& name) const
    {
        return report().find<T>(name);
    }

    // Text elements: the text about to print, which the callback may replace.
    QString text;

private:
    detail::RunState* m_run;
    Band* m_band;
    Element* m_element;
};

namespace detail {

// The layout run behind a PrintContext.
class RunState
{
public:
    virtual ~RunState() = default;
    virtual Report& report() = 0;
    virtual QVariant total(const TextElement& element) = 0;
    virtual int pageNumber() const = 0;
    virtual qint64 recordNumber() const = 0;
    virtual qint64 recordCount() const = 0;
};

} // namespace detail

} // namespace platform::report
