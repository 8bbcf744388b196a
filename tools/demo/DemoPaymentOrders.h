#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the payment-order files read for the health fund's June: the payment
// orders of the month's settlements (of the exercise, of a remainder of 2015
// with its registered settlement, and an extra-budget payment), paid by
// cheque, transfer and cash, a cheque paying two orders, cheque numbers with a
// letter and "0", an order paid on two dates, one paid only by withholdings,
// withholdings of each court type, orders annulling part of an exercise, a
// remainder and an extra-budget order, and the advance's devolution annulling
// a commitment paid by two orders. Each installment's splits add up to what
// the installment records as paid, as the "DIARIO TCE" checks want. Called by
// fillDatabase after fillCommitments, whose June settlements it pays.
void fillPaymentOrders(platform::db::Connection& connection);

} // namespace demo
