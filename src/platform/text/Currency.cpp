/*
 * Money is kept as a signed 64-bit count of ten-thousandths. Every conversion from a double, text
 * or Decimal meets in fromDecimal, which rounds to four places. Text output goes back through
 * Decimal, so rounding and separators follow one set of rules.
 */
#include "platform/text/Currency.h"

#include "platform/text/BrFormat.h"

#include <cmath>

namespace platform {

Currency Currency::fromDouble(double value)
{
    // The double's decimal text is rounded, not its binary value; llround is used only when that
    // text does not parse.
    if (auto c = parse(br::floatToStr(value)))
        return *c;
    return Currency(static_cast<std::int64_t>(std::llround(value * 10000.0)));
}

std::optional<Currency> Currency::fromDecimal(const Decimal& d)
{
    const Decimal r = d.rounded(4);
    // At most 14 whole digits, so the whole part times 10000 plus four fraction digits stays below
    // the int64 limit.
    if (r.integerDigits().size() > 14)
        return std::nullopt;
    QString frac = r.fractionDigits();
    // Pads to four places: 12,5 becomes 12 and 5000, giving 125000 units.
    frac.append(QString(4 - frac.size(), u'0'));
    const std::int64_t units = r.integerDigits().toLongLong() * 10000 + frac.toLongLong();
    return Currency(r.isNegative() ? -units : units);
}

std::optional<Currency> Currency::parse(const QString& text)
{
    const auto d = Decimal::parse(text);
    if (!d)
        return std::nullopt;
    return fromDecimal(*d);
}

std::int64_t Currency::cents() const
{
    const std::int64_t a = m_units < 0 ? -m_units : m_units;
    const std::int64_t c = (a + 50) / 100;
    return m_units < 0 ? -c : c;
}

Decimal Currency::toDecimal() const
{
    return *Decimal::parse(format(4));
}

QString Currency::format(int decimals, bool thousands) const
{
    const std::int64_t a = m_units < 0 ? -m_units : m_units;
    const QString text = QStringLiteral("%1%2,%3")
                             .arg(m_units < 0 ? QStringLiteral("-") : QString())
                             .arg(a / 10000)
                             .arg(a % 10000, 4, 10, QChar(u'0'));
    return Decimal::parse(text)->toString(decimals, thousands);
}

QString Currency::toString() const
{
    QString s = format(4);
    while (s.endsWith(u'0') && s.contains(u','))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    return s;
}

Currency operator*(Currency a, Currency b)
{
    const __int128 p = static_cast<__int128>(a.m_units) * b.m_units;
    const __int128 abs = p < 0 ? -p : p;
    // The product has eight implied places, and adding 5000 before dividing by 10000 rounds half
    // away from zero: 15000 × 20001 = 300015000, giving 30002 (3,0002).
    const __int128 q = (abs + 5000) / 10000;
    return Currency(static_cast<std::int64_t>(p < 0 ? -q : q));
}

} // namespace platform
