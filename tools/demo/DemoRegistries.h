#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the small registries show on the demo: the fund's document counters of
// two kinds, auction decrees, settlements of 2015 remainders, procurement
// processes with their publications, an extra-budget payment order of March
// whose two lines carry a replacement number for the first, and the note of
// the fund's annulled fiscal-note settlement of June, and the links of the
// resource-source details the sheets carry. The months sent and the
// organ changes come with the generation's data. Called by fillDatabase
// inside its transaction, after the commitments.
void fillRegistries(platform::db::Connection& connection);

} // namespace demo
