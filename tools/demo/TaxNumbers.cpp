/*
 * Completes a CNPJ or CPF base with its two modulo-11 check digits and formats the result. The
 * second digit is computed over the base plus the first digit.
 */
#include "demo/TaxNumbers.h"

namespace demo {

namespace {

// The modulo-11 check digit over `digits` with the given weights.
int checkDigit(const QString& digits, const int* weights)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * weights[i];
    const int rest = sum % 11;
    // A remainder of 0 or 1 gives digit 0; any other remainder gives 11 - rest, so a remainder of
    // 3 gives 8. The digit is always 0 to 9.
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

QString cnpjFrom(const QString& twelveDigits)
{
    static const int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The base must have exactly twelve decimal digits, because checkDigit reads one weight per
    // character.
    QString d = twelveDigits;
    d.append(QChar(u'0' + checkDigit(d, first)));
    // The second digit covers thirteen digits, the base plus the first check digit, which is why
    // its weight list is one longer.
    d.append(QChar(u'0' + checkDigit(d, second)));
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString cpfFrom(const QString& nineDigits)
{
    static const int first[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int second[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    QString d = nineDigits;
    d.append(QChar(u'0' + checkDigit(d, first)));
    d.append(QChar(u'0' + checkDigit(d, second)));
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

} // namespace demo
