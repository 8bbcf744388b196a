#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace platform {
class DataProvider;
}

namespace app {

// One value of a row found by a code (a supplier's name, a process's entity):
// `sql` selects it with the parameter :CODIGO, which is bound; std::nullopt
// when no row comes back. A null value gives "".
std::optional<QString> valorPorCodigo(platform::DataProvider& provider, const QString& sql, const QVariant& codigo);

} // namespace app
