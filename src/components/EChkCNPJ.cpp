#include "components/EChkCNPJ.h"

namespace components {

TEvCheckCNPJ::TEvCheckCNPJ(QObject* parent) : TaxNumberCheck(parent)
{
}

// The federal tax authority's CNPJ rule: the first check digit weighs the twelve
// digits 6 to 9 and then 2 to 9; the second weighs those digits and the first check
// digit 5 to 9 and then 2 to 9.
bool TEvCheckCNPJ::IsValid(const QString& S)
{
    return hasValidCheckDigits(S, {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9});
}

void TEvCheckCNPJ::setCNPJ(const QString& value)
{
    if (value == m_CNPJ)
        return;
    m_CNPJ = value;
    m_valid = IsValid(value);
}

void TEvCheckCNPJ::setValid(bool)
{
    m_valid = IsValid(m_CNPJ);
}

bool TEvCheckCNPJ::check(const QString& text) const
{
    return IsValid(text);
}

} // namespace components
