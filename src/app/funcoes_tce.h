#pragma once

#include <QString>

namespace app {

// Zero-fills the text on the left up to `tamanho`, keeping every character and
// never cutting ("AB" with 4 gives "00AB", "12345" with 3 stays "12345"). Unlike
// `StrZero` it does not filter the digits, so codes with letters keep them.
QString STRZERO(const QString& numero, int tamanho);

} // namespace app
