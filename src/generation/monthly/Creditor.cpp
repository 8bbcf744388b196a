/*
 * Maps a creditor's kind code to the court's creditor kind and sorts its tax number into valid,
 * empty, bad CPF or bad CNPJ, by digit count and by the CPF and CNPJ check-digit validators.
 */
#include "generation/monthly/Creditor.h"

#include "app/Funcoes.h"
#include "components/EChkCNPJ.h"
#include "components/EChkCPF.h"

namespace generation {

QString tipoCredor(const QVariant& CODTIP)
{
    bool ok = false;
    // A kind that does not parse as an integer, empty or null included, leaves ok false and yields
    // "1".
    const int kind = CODTIP.toString().trimmed().toInt(&ok);
    return ok && kind == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

CreditorTaxNumber checkCreditorTaxNumber(const QString& INSMF)
{
    if (app::Empty(INSMF))
        return CreditorTaxNumber::Empty;
    const QString digits = app::OnlyDigit(INSMF).trimmed();
    // Text that is not empty but holds no digit, such as "./-", counts as a bad CPF.
    if (digits.isEmpty())
        return CreditorTaxNumber::InvalidCpf;
    // Nine digits "123456789" are checked as "00123456789"; 12 or 13 digits are a bad CPF without
    // any check, and more than 14 a bad CNPJ.
    if (digits.size() < 14)
        return digits.size() <= 11 && components::TEvCheckCPF::IsValid(digits.rightJustified(11, u'0'))
                   ? CreditorTaxNumber::Valid
                   : CreditorTaxNumber::InvalidCpf;
    return digits.size() == 14 && components::TEvCheckCNPJ::IsValid(digits) ? CreditorTaxNumber::Valid
                                                                           : CreditorTaxNumber::InvalidCnpj;
}

} // namespace generation
