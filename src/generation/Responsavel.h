#pragma once

#include <QString>

// The fields of a responsible person (manager, spending officer, accountant,
// internal control, legal sector) as the monthly files write them, from the
// columns of the registry of responsible persons. Pure functions: the writers
// pass the column texts and put the results in their records.
namespace generation::responsavel {

// The phone of the records: the area code followed by the number, digits
// only, ten digits: zero-padded on the left when shorter, the last ten when
// longer ("11" and "98765-4321" give 1987654321).
QString telefone(const QString& DDDFONE, const QString& FONE);

// The street address of the records: the street, a comma and the number.
QString endereco(const QString& ENDERECO, const QString& NUMERO);

// The postal code's digits ("01310-100" gives 01310100). The court's field
// is numeric: a dash written into it would be refused, and in a record that
// writes the code whole it would widen the line. The record writer cuts, and
// logs, a code of more than eight digits.
QString cep(const QString& CEP);

// The situation of the office (`CodProv`) from the registry's appointment text:
// "CARGO EFETIVO" 01, "CARGO COMISSÃO" 02, "TERC. PESSOA FISICA" 03,
// "TERC. PESSOA JURIDICA" 04, anything else empty.
QString CodProv(const QString& PROVIMENTO);

// The kind of manager (`CodOrd`) of the unit file's record 11: "2" for
// GESTOR, "3" for ORDENADOR, empty for any other role.
QString CodOrd(const QString& TIPO_RELAT);

} // namespace generation::responsavel
