#pragma once

#include <QString>

namespace generation {

// Formats one field of a court-file record from its text, by the layout's type code:
//   "S"            text, left-justified, blank-padded and cut to `Tamanho`;
//   "N"            digits without "." and ",", zero-padded on the left (never cut);
//   "V"            amount with two decimals and a decimal comma, zero-padded on the
//                  left, "-" in front of a negative amount (never cut);
//   "D"            date "DD/MM/YYYY", or "" when the value is empty or blank;
//   "DSBarra"      date "DDMMYYYY", or eight blanks when the value is empty or blank;
//   "CPFSemPontos" tax number without ".", "-", "/" and ",", zero-padded (never cut).
// `Valor` is the text of a dataset field in the Brazilian number and date settings.
// An amount that is not a number, or a date that is not a date, throws
// platform::ConversionError. Any other type code gives the value without its CR LF
// pairs, cut to `Tamanho` characters.
QString Ret(const QString& Tipo, const QString& Valor, int Tamanho);

} // namespace generation
