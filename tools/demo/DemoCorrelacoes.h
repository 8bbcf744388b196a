#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the court-code correlation windows show on the demo: the client's
// municipality is one of the court's list (its organs match the entities'
// organs and types), so that the municipality window finds its organs and
// the organ table is seeded from the list. Called by fillDatabase inside its
// transaction, last.
void fillCorrelacoes(platform::db::Connection& connection);

} // namespace demo
