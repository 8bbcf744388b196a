#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the financial balance sheets print on the demo: the names of the
// government functions, the revenue headings the levels print, an extra-budget
// revenue sheet with its rubric, the chart of accounts' cash headings, every bank account
// placed in the chart (current, special, investment, other and linked
// accounts, opened on 1 January), and each entity's collection account
// whose month-end entries carry what the month collected less what it paid,
// so that each entity's balance sheet, and the consolidated one, balance to the
// cent in every month.
void fillBalanceteFinanceiro(platform::db::Connection& connection);

} // namespace demo
