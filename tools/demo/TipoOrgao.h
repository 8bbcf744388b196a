#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

namespace demo {

// Writes "TIPO_ORGAO.xml" in the data folder as the municipality window leaves
// it: one row per entity's organ (code, municipality, organ type and their
// descriptions). The demo has no configuration session of its own, and the
// generation window refuses to open without this file.
void writeTipoOrgao(platform::db::Connection& connection, const QString& dataFolder);

} // namespace demo
