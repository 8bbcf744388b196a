#include "components/EChkCPF.h"

namespace components {

TEvCheckCPF::TEvCheckCPF(QObject* parent) : TaxNumberCheck(parent)
{
}

// The federal tax authority's CPF rule: the first check digit weighs the nine digits
// 1 to 9; the second weighs the eight digits after the first 1 to 8 and the first
// check digit 9.
bool TEvCheckCPF::IsValid(const QString& S)
{
    return hasValidCheckDigits(S, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

void TEvCheckCPF::setCPF(const QString& value)
{
    if (value == m_CPF)
        return;
    m_CPF = value;
    m_valid = IsValid(value);
}

void TEvCheckCPF::setValid(bool)
{
    m_valid = IsValid(m_CPF);
}

bool TEvCheckCPF::check(const QString& text) const
{
    return IsValid(text);
}

} // namespace components
