#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::db {
class Connection;
}

// The line of the general balance's annexes ("ANEXO 13", "ANEXO 14C") that
// each resource-source group and especificação in use goes to, kept in
// CADVINCULO_FR_BG_QV one annex at a time.
namespace configuration {

// The annexes and the lines each one offers, in order.
const QStringList& balancosGerais();
const QStringList& linhasDoBalanco(const QString& balanco);

// The query of the window's grid: the group and especificação pairs of the
// budget revenue and expense sheets with the especificação's description and
// the line stored for the annex bound as :BALANCO1 and :BALANCO2.
extern const QString kSqlVinculosBalanco;

struct VinculoBalanco
{
    QString fonGrupo;
    QString fonCodigo;
    QString vinculo;
};

// Rewrites the annex's rows with one row per pair, in one transaction of its
// own: a failure rolls everything back (the annex keeps its rows) and throws.
void gravarVinculosBalanco(platform::db::Connection& conexao, const QString& balanco,
                           const std::vector<VinculoBalanco>& linhas);

} // namespace configuration
