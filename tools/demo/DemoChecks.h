#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the checks before a run compare the demo's sheets and accounts with:
// the court's standard resource sources of 'QV' and 2016 as the program loads
// them (whose natures include those of the demo's revenue rubrics) with the
// demo's own detail 100, and the database's own descriptions of
// those groups, especificações and details, equal to the standard ones; the
// budget's sources, equal to those of the sheets available for execution. With
// them a monthly run of the demo passes its configuration checks. Called by
// fillDatabase inside its transaction.
void fillChecks(platform::db::Connection& connection);

} // namespace demo
