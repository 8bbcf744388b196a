#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the nine procurement files of the monthly return read, with the
// procurement option on: for every entity, processes homologated in June of
// each kind the files report (an auction in person that is also a price
// registry, an electronic auction, an invitation with three proposers, a
// waiver won by two suppliers, an inexigibility by public call, and a
// competition), their items, proposals, final results and quotations with
// the allocation of the waiver's item, the commissions and their members,
// the bidders with their certificates, opinions, publications and the
// auction decree of June. Called by fillDatabase inside its transaction,
// after fillCommitments (whose allocation sheets the waivers use).
void fillProcurement(platform::db::Connection& connection);

} // namespace demo
