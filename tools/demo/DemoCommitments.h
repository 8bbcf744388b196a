#pragma once

#include "demo/DemoData.h"

namespace platform::db {
class Connection;
}

namespace demo {

// What the monthly commitment and settlement files read, for every entity and
// every month of January to June: suppliers, contracts, the people who
// authorise expenditure in each unit, allocation sheets of the exercise and of
// earlier years' remainders, commitments under contracts and by procurement
// text with a reinforcement, a commitment of the entity's works (when the works
// register holds them), annulments, settlements of every kind of document with
// and without notes, settlements of remainders of 2015, settlement annulments
// (ordinary, of remainders, and an advance devolution of an advance settled
// twice) and the journal entries each of them caused. Draws come from a
// generator of its own, so the rest of the demo keeps its rows. Called by
// fillDatabase inside its transaction, after the sheets and journal of
// fillGeneration.
void fillCommitments(platform::db::Connection& connection, const Options& options);

} // namespace demo
