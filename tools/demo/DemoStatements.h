#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

namespace demo {

// The prefecture's '3237' extra-budget sheet of its monthly transfers to the
// chamber (the duodécimo), and the chamber as the creditor of their orders.
inline constexpr int kFichaRepasse = 8801;
inline constexpr int kCredorCamara = 8801;

// What the statements print on the demo: the entity groups (group 1 of the
// prefecture and the health fund, group 2 without members), the chart of
// accounts' titles and creditors they name, and the prefecture's sheet of its
// transfers to the chamber (each month's transfer is paid from it: the
// treasury demo makes the orders, June's of 185.000,00 on the 20th).
void fillStatements(platform::db::Connection& connection);

// An extra-budget account `extra` of `entity` on ledger account '323701', of
// the court's type "04 - Transferências Financeiras", subtype "Câmara
// Municipal", detail "Duodécimo": the prefecture's transfers paid and the
// chamber's received.
void insertDuodecimoAccount(platform::db::Connection& connection, int extra, int entity, const QString& descricao);

// Writes "ASSINATURA_RELATORIO.XML" in the data folder with the signatures of
// entities "0" (consolidated and group prints) to "3", taken from the people
// who answer for each entity.
void writeAssinaturas(platform::db::Connection& connection, const QString& dataFolder);

} // namespace demo
