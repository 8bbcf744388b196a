/*
 * Sums one column of report rows, keeping the total as a whole number, a double or an exact
 * Currency depending on the sum type and the values seen. addRow counts every row and adds only
 * numbers. A forced sum type sets the mode directly. SumType::Auto promotes Integer to Float to
 * Money as wider values arrive, and toMoney carries the earlier total across. For example, with
 * Auto, adding 2 and then 3 gives Integer 5. Adding 1.5 then gives Float 6.5. Adding a Currency of
 * 1.00 then gives Money 7.50. sum reports in the mode reached, so the caller gets qint64, double
 * or Currency.
 */
#include "platform/report/Accumulator.h"

#include "platform/report/Values.h"

#include <cmath>

namespace platform::report::detail {

namespace {

// Keeps Currency values as they are, converts a Decimal exactly when Currency can hold it, and
// converts integers exactly. Anything else, including a Decimal out of range, goes through a
// double.
Currency toCurrency(const QVariant& v)
{
    if (isCurrency(v))
        return v.value<Currency>();
    if (isDecimal(v)) {
        if (const auto c = Currency::fromDecimal(v.value<Decimal>()))
            return *c;
    }
    if (isInteger(v))
        return Currency::fromInt(v.toLongLong());
    return Currency::fromDouble(toDouble(v));
}

} // namespace

void Accumulator::toMoney()
{
    // Folds the Integer or Float total into m_money and zeroes both, so the old total is not
    // counted again.
    if (m_mode == Mode::Integer)
        m_money += Currency::fromInt(m_integer);
    else if (m_mode == Mode::Float)
        m_money += Currency::fromDouble(m_float);
    m_integer = 0;
    m_float = 0.0;
    m_mode = Mode::Money;
}

void Accumulator::addRow(const QVariant& v, SumType type)
{
    // Counted before the number check, so rows() includes blank and non-numeric rows.
    ++m_rows;
    if (!isNumber(v))
        return;
    switch (type) {
    case SumType::Money:
        m_mode = Mode::Money;
        m_money += toCurrency(v);
        return;
    case SumType::Float:
        m_mode = Mode::Float;
        m_float += toDouble(v);
        return;
    case SumType::Integer:
        m_mode = Mode::Integer;
        // Rounded half away from zero: 2.5 adds 3 and -2.5 adds -3.
        m_integer += std::llround(toDouble(v));
        return;
    case SumType::Auto:
        break;
    }
    // Auto: a Currency or Decimal value moves the total to Money for good, carrying any integer or
    // float total over.
    if (isCurrency(v) || isDecimal(v)) {
        if (m_mode != Mode::Money)
            toMoney();
        m_money += toCurrency(v);
    } else if (isInteger(v)) {
        if (m_mode == Mode::Money) {
            m_money += Currency::fromInt(v.toLongLong());
        } else if (m_mode == Mode::Float) {
            m_float += v.toDouble();
        } else {
            m_mode = Mode::Integer;
            m_integer += v.toLongLong();
        }
    } else {
        if (m_mode == Mode::Money) {
            m_money += Currency::fromDouble(v.toDouble());
        } else {
            // Integer to Float: the integer total becomes the float total before the double is
            // added, so 5 then 1.5 gives 6.5.
            if (m_mode == Mode::Integer)
                m_float = static_cast<double>(m_integer);
            m_mode = Mode::Float;
            m_float += v.toDouble();
        }
    }
}

QVariant Accumulator::sum(SumType type) const
{
    Mode mode = m_mode;
    // With no number seen, returns a zero of the requested type; Auto and Integer give qint64.
    if (mode == Mode::Empty) {
        switch (type) {
        case SumType::Money:
            return QVariant::fromValue(Currency());
        case SumType::Float:
            return 0.0;
        default:
            return qint64(0);
        }
    }
    // Once numbers were seen, the mode reached decides the type, not the requested one.
    switch (mode) {
    case Mode::Money:
        return QVariant::fromValue(m_money);
    case Mode::Float:
        return m_float;
    default:
        return m_integer;
    }
}

} // namespace platform::report::detail
