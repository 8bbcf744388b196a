#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the checks before a run compare the demo's sheets and accounts with:
// the court's standard resource sources of 'QV' and 2016 (the groups,
// especificações and details the demo uses, and the sources admitted for the
// natures of its revenue rubrics) and the database's own descriptions of
// those groups, especificações and details, equal to the standard ones; the
// budget's sources, equal to those of the sheets available for execution. With
// them a monthly run of the demo passes its configuration checks. Called by
// fillDatabase inside its transaction.
void fillChecks(platform::db::Connection& connection);

} // namespace demo
