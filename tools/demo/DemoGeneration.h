#pragma once

#include "demo/DemoData.h"

namespace platform::db {
class Connection;
}

namespace demo {

class Random;

// The closing date of every entity's diary in the demo: the monthly returns of
// January to June can be generated, and January to May are registered as sent.
inline constexpr int kDemoClosedMonth = 6;

// What a monthly run of the court files reads, for the three entities that
// fillDatabase made: the diary closed through June, the months sent, organ and
// unit changes, bank and cash accounts, revenue sheets with their rubrics, the
// month's revenue entries with the credit orders that deposited them, the
// monthly transfer to the chamber, and the accounting journal as kept for the
// court. The money of every month is accounted for, so the after-checks of a
// run find nothing. Draws continue `random`; called by fillDatabase inside
// its transaction.
void fillGeneration(platform::db::Connection& connection, Random& random, const Options& options);

} // namespace demo
