#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the monthly extra-budget and remainder files read, for the health
// fund (entity 3): extra-budget sheets of each court type and a sheet of
// devolutions (3237) with the revenue and expense sheets that post to them,
// the fund's account details by source, receipts of June deposited by a
// credit order, by a credit order of the entry's number and by a transfer,
// an order paid on two dates with a discount and its "DESCONTO" split and a
// registered replacement number, payments from a savings and the cash
// account, a reversal, a devolution of a receipt and of a payment with their
// transfers, a payment annulment through SUBORD and DESSUB, and remainders of
// 2014 and 2015 paid and cancelled in June and January; every split with its
// installment's payment, so that the run's checks of payments pass. Called by
// fillDatabase inside its transaction, after fillCommitments.
void fillExtra(platform::db::Connection& connection);

} // namespace demo
