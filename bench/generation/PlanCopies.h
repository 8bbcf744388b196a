#pragma once

namespace platform::db {
class Connection;
}

namespace bench {

// Makes the demo's plan `times` times as large: the programmes, the plan's
// actions and the budget's expense lines (with their expense sheets) are
// copied times - 1 times, each
// copy under programme codes of its own (so that the planning files get
// `times` times as many actions, allocations and programmes), and the
// budgeted revenue sheets are copied with new sheet numbers (the same
// rubrics, so the revenue file's groups stay, with `times` times the rows
// behind them). One transaction; the database must hold the demo's plan alone.
void copyPlan(platform::db::Connection& connection, int times);

} // namespace bench
