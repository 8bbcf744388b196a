#pragma once

#include "demo/DemoData.h"

namespace platform::db {
class Connection;
}

namespace demo {

// What the monthly identification, unit and works files read, for the three
// entities that fillDatabase made: the five people who answer for each entity
// in the registry of responsible persons (manager, spending officer,
// accountant, internal control and legal sector), complete and with valid
// CPFs, and the works of the prefecture and of the health fund with their
// inspectors. The chamber has no works. Draws come from a generator of its own,
// so the rows made before stay as they were. Called by fillDatabase inside its
// transaction.
void fillIdentificacao(platform::db::Connection& connection, const Options& options);

} // namespace demo
