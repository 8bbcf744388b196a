#pragma once

#include <QRegularExpression>
#include <QString>

// The tax numbers' rules worked from their definitions, for checking the
// demo's entities and people.
namespace demotest {

// The CNPJ rule worked from its definition: each check digit is 11 minus the
// remainder by 11 of the weighted sum (0 when the remainder is below 2).
inline bool validCnpj(const QString& formatted)
{
    QString d = formatted;
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (d.size() != 14)
        return false;
    auto digit = [&](int length) {
        int sum = 0;
        int weight = length - 7;
        for (int i = 0; i < length; ++i) {
            sum += d.at(i).digitValue() * weight;
            weight = weight == 2 ? 9 : weight - 1;
        }
        return sum % 11 < 2 ? 0 : 11 - sum % 11;
    };
    return digit(12) == d.at(12).digitValue() && digit(13) == d.at(13).digitValue();
}

// The CPF rule worked from its definition: weights 10 (11) down to 2, check
// digit 11 minus the remainder by 11 of the sum (0 when the remainder is below 2).
inline bool validCpf(const QString& formatted)
{
    QString d = formatted;
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (d.size() != 11)
        return false;
    auto digit = [&](int length) {
        int sum = 0;
        for (int i = 0; i < length; ++i)
            sum += d.at(i).digitValue() * (length + 1 - i);
        return sum % 11 < 2 ? 0 : 11 - sum % 11;
    };
    return digit(9) == d.at(9).digitValue() && digit(10) == d.at(10).digitValue();
}

} // namespace demotest
