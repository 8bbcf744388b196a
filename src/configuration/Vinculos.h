#pragma once

#include <QString>

namespace platform {
class DataProvider;
}
namespace platform::db {
class Connection;
}

// The detail groups (VINGRUPO) and links (VINCODIGO) of the resource sources,
// as the link registries keep them.
namespace configuration {

// A code typed as "1" is kept as "001"; an empty one stays empty.
QString codigoTresDigitos(const QString& codigo);

// Whether a link of the group exists (bound value).
bool grupoTemVinculos(platform::DataProvider& provider, const QString& vingrupo);
// Whether the detail group exists.
bool grupoExiste(platform::DataProvider& provider, const QString& vingrupo);
// Whether a commitment (DESPES) carries the link.
bool vinculoTemEmpenhos(platform::DataProvider& provider, const QString& vingrupo, const QString& vincodigo);

// The base link of a database without any detail group: group "001"
// "ORDINÁRIO" and link 001/001 "Recurso Próprio Município" (CLASSE "E",
// TIPO "R"), written together in one transaction; true when it was written.
bool semearVinculoBase(platform::db::Connection& conexao);

// Link 001/001 is the system's own: only its detailed description changes.
bool vinculoDoSistema(const QString& vingrupo, const QString& vincodigo);

} // namespace configuration
