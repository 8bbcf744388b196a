#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

class Random;

// What a planning run of the court files reads, for the three entities that
// fillDatabase made: the multi-year plan of 2014 to 2017 with its law, an
// alteration in force from 1 January 2016 that includes one action and
// raises another, the programmes, projects and activities with their units of
// measure, the budget-guidelines law with its fiscal and bimonthly goals, the
// budget law's parameters, and the budgeted revenue and expense of 2016. The
// plan's resources for 2016 (its third year) equal the budget's allocations
// action by action, and the budget is balanced, so the plan and the budget
// agree. Draws continue `random`; called by fillDatabase inside its
// transaction, after the revenue sheets exist.
void fillPlanning(platform::db::Connection& connection, Random& random);

} // namespace demo
