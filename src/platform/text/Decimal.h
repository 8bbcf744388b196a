#pragma once

#include <QString>

#include <optional>

namespace platform {

// An exact decimal number kept as its digits, for rounding amounts the way the
// court files need them without passing through binary floating point.
class Decimal
{
public:
    // Reads "[-+]digits[,digits]" or with "." as decimal point, blanks around
    // allowed, and the exponent form of floatToStr ("1,5E-7"). Thousands
    // separators are not accepted: "1.234,5" is not a number here.
    static std::optional<Decimal> parse(const QString& text);

    bool isNegative() const { return m_negative && !isZero(); }
    bool isZero() const;
    // Rounded half away from zero to `decimals` places (0 or more).
    Decimal rounded(int decimals) const;
    // Exactly `decimals` places, decimal comma, optional "." thousands separators.
    QString toString(int decimals, bool thousands = false) const;
    const QString& integerDigits() const { return m_int; }
    const QString& fractionDigits() const { return m_frac; }

private:
    bool m_negative = false;
    QString m_int = QStringLiteral("0"); // no leading zeros except a lone "0"
    QString m_frac;                      // as many places as read
};

} // namespace platform
