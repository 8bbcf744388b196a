#pragma once

#include "platform/report/TextElement.h"
#include "platform/text/Currency.h"

#include <QVariant>

namespace platform::report::detail {

// One running total of a report total.
class Accumulator
{
public:
    void addRow(const QVariant& value, SumType type);
    // The sum as Currency (exact), double or qint64, per the sum type and the values seen.
    QVariant sum(SumType type) const;
    qint64 rows() const { return m_rows; }

private:
    enum class Mode
    {
        Empty,
        Integer,
        Float,
        Money
    };
    void toMoney();

    Mode m_mode = Mode::Empty;
    qint64 m_integer = 0;
    double m_float = 0.0;
    Currency m_money;
    qint64 m_rows = 0;
};

} // namespace platform::report::detail
