#pragma once

#include "demo/DemoData.h"

namespace platform::db {
class Connection;
}

namespace demo {

// What the monthly revenue, revenue-annulment and budget-alteration files
// read: every account's resource source (DESCON_DETALHE 1/00/100) and the
// revenue entries' source within their account; for the fund's June a
// collection into a second source of its bank account, an entry of a
// discount ("Receita Desc."), annulments from the bank account and the cash;
// and the alterations of the budget with their decrees and laws. Called by
// fillDatabase inside its transaction, after every other part.
void fillRevenue(platform::db::Connection& connection);

} // namespace demo
