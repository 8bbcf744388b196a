#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the trial balances and the revenue comparison print on the demo: the
// revenue table in its dotted form with every level above each rubric (the
// sheets keep the court's code in COD_QV), the sheets' budget and monthly
// forecast, a deduction sheet of the participation fund with its collections;
// the court chart of every journal account, flagged for the financial or the
// budget system with its level-5 accounts, and journal lines of the opening,
// ordinary and transfer types in January and June.
void fillBalancetes(platform::db::Connection& connection);

// The level-5 account of every analytic account of the court chart that lacks
// it, so that the synthetic trial balances name each row; called again by the
// parts that put more journal accounts in the chart.
void insertLevelFiveAccounts(platform::db::Connection& connection);

} // namespace demo
