#pragma once

#include <QString>

// Tax numbers with valid check digits for the demo's entities and people.
namespace demo {

// "NN.NNN.NNN/NNNN-DD" from the first twelve digits.
QString cnpjFrom(const QString& twelveDigits);
// "NNN.NNN.NNN-DD" from the first nine digits.
QString cpfFrom(const QString& nineDigits);

} // namespace demo
