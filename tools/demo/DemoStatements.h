#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

namespace demo {

// What the statements print on the demo: the entity groups (group 1 of the
// prefecture and the health fund, group 2 without members), the chart of
// accounts' titles and creditors they name, and in June the prefecture's
// transfer to the chamber, paid on a '3237' extra-budget sheet.
void fillStatements(platform::db::Connection& connection);

// Writes "ASSINATURA_RELATORIO.XML" in the data folder with the signatures of
// entities "0" (consolidated and group prints) to "3", taken from the people
// who answer for each entity.
void writeAssinaturas(platform::db::Connection& connection, const QString& dataFolder);

} // namespace demo
