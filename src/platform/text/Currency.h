#pragma once

#include "platform/text/Decimal.h"

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

// Exact money with four implied decimals (a 64-bit count of ten-thousandths). All sums
// of amounts use it; doubles only carry values read from or shown to people.
class Currency
{
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromInt(std::int64_t whole) { return Currency(whole * 10000); }
    static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }
    // Rounds half away from zero to the fourth decimal.
    static Currency fromDouble(double value);
    static std::optional<Currency> fromDecimal(const Decimal& d);
    // Reads "1234,5678" (or with "." as decimal point); std::nullopt when not a number.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }
    // Whole cents, rounded half away from zero.
    std::int64_t cents() const;
    Decimal toDecimal() const;
    // Shortest text with decimal comma, no trailing zeros: 12,5 / 12 / -0,0001.
    QString toString() const;
    // Exactly `decimals` places (rounded half away from zero), optional thousands separators.
    QString format(int decimals, bool thousands = false) const;

    constexpr Currency operator-() const { return Currency(-m_units); }
    constexpr Currency& operator+=(Currency o) { m_units += o.m_units; return *this; }
    constexpr Currency& operator-=(Currency o) { m_units -= o.m_units; return *this; }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr Currency operator*(Currency a, std::int64_t k) { return Currency(a.m_units * k); }
    // Product of two amounts, rounded half away from zero to four decimals.
    friend Currency operator*(Currency a, Currency b);
    friend constexpr auto operator<=>(Currency, Currency) = default;
    constexpr bool isZero() const { return m_units == 0; }

private:
    constexpr explicit Currency(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace platform

// Amounts travel in QVariant (dataset fields, bound SQL values) as Currency.
Q_DECLARE_METATYPE(platform::Currency)
