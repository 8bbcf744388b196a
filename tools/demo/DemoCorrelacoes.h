#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

namespace demo {

// What the court-code correlation windows show on the demo: the client's
// municipality is one of the court's list (its organs match the entities'
// organs and types), so that the municipality window finds its organs and
// the organ table is seeded from the list. Called by fillDatabase inside its
// transaction, last.
void fillCorrelacoes(platform::db::Connection& connection);

// Writes the court's standard chart-of-accounts correlation
// "QV_PLANO_CONTAS_PADRAO_2016.XML" into the reference folder, as the PCASP
// window exports it, from the demo's accounts and their court codes.
void writePlanoContasPadrao(platform::db::Connection& connection, const QString& referenceFolder);

} // namespace demo
