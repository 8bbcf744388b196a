#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the contract annexes and the contract and procurement searches show on
// the demo, completed on the contracts, commitments and processes the other
// parts made: the contracts' texts, amounts and signatories; the numbers of
// the payment orders; the health fund's contract with a commitment of June
// paid by two orders against two invoices, with its IR and ISS withheld and
// an amendment ending in 2017 (annex XVI); the prefecture's contract signed
// and amended in June, whose process has bidders qualified, classified and
// disqualified and a winner (annexes XVII and XVIII); a modality record of
// each of the thirteen modalities. Called by fillDatabase inside its
// transaction, after fillPaymentOrders.
void fillContratos(platform::db::Connection& connection);

} // namespace demo
