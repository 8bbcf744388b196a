#pragma once

#include <QString>
#include <QVariant>

// The creditor (supplier) of a commitment as the budget-execution records
// write it.
namespace generation {

// The court's kind of creditor: "2" for a company (DESFOR.CODTIP read as an
// integer is 1), "1" for anyone else, a missing kind included.
QString tipoCredor(const QVariant& CODTIP);

// What the check of a creditor's tax number found. A number of fewer than 14
// digits is a CPF, one of 14 or more a CNPJ.
enum class CreditorTaxNumber
{
    Valid,
    Empty,       // no tax number
    InvalidCpf,  // fewer than 14 digits that are not a valid CPF
    InvalidCnpj, // 14 or more digits that are not a valid CNPJ
};

// Checks the creditor's tax number (DESFOR.INSMF) by its check digits. A CPF
// kept as a number that lost its leading zeros is checked on its digits padded
// to eleven, as the record writes it.
CreditorTaxNumber checkCreditorTaxNumber(const QString& INSMF);

} // namespace generation
