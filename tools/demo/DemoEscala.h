#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

struct Options;

// The rows a municipality larger than the demo's small town adds to every
// month of the demo's period, on top of the small town's own (which stay
// exactly as they are). From scale 2 the municipality keeps ten entities
// (DemoEntidades.h), and at scale s each month gains, over the ten entities,
// 50 × s commitments, each settled and paid by its own order in the
// month, 20 × s revenue entries deposited by credit orders, and the journal
// lines of all of them plus the entities' other monthly entries, 1,000 × s
// lines in all; the entities keep 5 × s more bank accounts (current accounts
// of the chart's cash headings, at least one per entity from scale 2), each
// with its year-start balance, which the orders and deposits move in the cash
// book and in the journal alike. At scale 1 nothing is added.
void fillEscala(platform::db::Connection& connection, const Options& options);

// What fillEscala adds at `scale`, per month of the period or in all.
struct EscalaCounts
{
    int commitmentsPerMonth = 0; // each with one settlement and one payment order
    int revenuePerMonth = 0;
    int journalLinesPerMonth = 0;
    int bankAccounts = 0;
};
EscalaCounts escalaCounts(int scale);

} // namespace demo
