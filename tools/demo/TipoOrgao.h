#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

namespace demo {

// Writes "TIPO_ORGAO.xml" in the data folder as the municipality window does
// when the client's municipality is chosen: the organs of CADCLI.COD_MUNIC
// seeded from the court's list "QV_municipio_orgaos.xml" of the reference
// folder (CaminhoDB("TD") when none is given), and every entity whose organ
// code (TABEMPRESA.CODAUDESP) the list lacks, with its name and organ type (a
// larger municipality's entities beyond the small town's). The generation
// window refuses to open without this file.
void writeTipoOrgao(platform::db::Connection& connection, const QString& dataFolder,
                    const QString& referenceFolder = QString());

} // namespace demo
