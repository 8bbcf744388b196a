/*
 * Exact decimal numbers are held as digit strings. parse splits the sign, whole digits and
 * fraction digits, and applies any exponent by moving the decimal point. rounded works digit by
 * digit with carry, and toString renders the rounded digits with a decimal comma.
 */
#include "platform/text/Decimal.h"

namespace platform {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString stripLeadingZeros(QString digits)
{
    qsizetype i = 0;
    // Stops one short of the end so an all-zero run keeps its last digit: "000" becomes "0", and
    // an empty string also yields "0".
    while (i + 1 < digits.size() && digits[i] == u'0')
        ++i;
    digits.remove(0, i);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

} // namespace

std::optional<Decimal> Decimal::parse(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    Decimal d;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        d.m_negative = t[i++] == u'-';
    QString intPart;
    QString fracPart;
    while (i < t.size() && isAsciiDigit(t[i]))
        intPart += t[i++];
    if (i < t.size() && (t[i] == u',' || t[i] == u'.')) {
        ++i;
        while (i < t.size() && isAsciiDigit(t[i]))
            fracPart += t[i++];
    }
    // A sign alone, or a lone separator, is not a number; ",5" and "5," are.
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    int exponent = 0;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        bool negExp = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            negExp = t[i++] == u'-';
        QString expDigits;
        while (i < t.size() && isAsciiDigit(t[i]))
            expDigits += t[i++];
        if (expDigits.isEmpty() || expDigits.size() > 4)
            return std::nullopt;
        exponent = expDigits.toInt() * (negExp ? -1 : 1);
    }
    // Anything left over, such as a thousands separator or a second comma, rejects the whole text.
    if (i != t.size())
        return std::nullopt;
    QString all = intPart + fracPart;
    // The exponent moves the point: "1,5E-7" gives digits "15" and point 1 - 7 = -6, so six zeros
    // are prepended and the result is 0,00000015; "1,5E3" pads to "1500" with no fraction.
    qsizetype point = intPart.size() + exponent;
    if (point < 0) {
        all.prepend(QString(-point, u'0'));
        point = 0;
    }
    if (point > all.size())
        all.append(QString(point - all.size(), u'0'));
    d.m_int = stripLeadingZeros(all.left(point));
    d.m_frac = all.mid(point);
    return d;
}

bool Decimal::isZero() const
{
    if (m_int != u"0")
        return false;
    for (QChar c : m_frac)
        if (c != u'0')
            return false;
    return true;
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    Decimal r = *this;
    if (m_frac.size() <= decimals)
        return r;
    // Only the first dropped digit decides, which is half away from zero because the sign is kept
    // apart from the digits.
    const bool up = m_frac[decimals] >= u'5';
    QString digits = m_int + m_frac.left(decimals);
    if (up) {
        qsizetype k = digits.size() - 1;
        while (k >= 0) {
            if (digits[k] == u'9') {
                digits[k] = u'0';
                --k;
            } else {
                digits[k] = QChar(digits[k].unicode() + 1);
                break;
            }
        }
        // The carry ran past the first digit: 9,995 to two places gives "999" carried to "000",
        // then "1000", read as 10,00.
        if (k < 0)
            digits.prepend(u'1');
    }
    r.m_int = stripLeadingZeros(digits.left(digits.size() - decimals));
    r.m_frac = digits.right(decimals);
    return r;
}

QString Decimal::toString(int decimals, bool thousands) const
{
    const Decimal r = rounded(decimals);
    QString integer = r.m_int;
    if (thousands) {
        // Inserts a dot every three digits from the right: "1234567" becomes "1.234.567".
        for (qsizetype k = integer.size() - 3; k > 0; k -= 3)
            integer.insert(k, u'.');
    }
    QString frac = r.m_frac;
    if (frac.size() < decimals)
        frac.append(QString(decimals - frac.size(), u'0'));
    QString out = r.isNegative() ? QStringLiteral("-") : QString();
    out += integer;
    if (decimals > 0)
        out += u',' + frac;
    return out;
}

} // namespace platform
