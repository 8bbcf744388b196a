#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// Rows that the corrections before every court-file run change, so that the
// first run of the demo shows each of them at work: a bank account without
// the court's fields, an account detail 2/00/000 to merge (with the pointers
// to it) and one to turn into 1/00/000, units of measure and budget
// alterations without court codes, the chart of accounts without its row
// 431919700, and the prefecture's settlements of January to June without
// document numbers, an advance devolution among them. Called by fillDatabase
// inside its transaction, after fillGeneration (the entities' diaries are
// already closed, so the merge must lift their locks).
void fillCorrections(platform::db::Connection& connection);

} // namespace demo
