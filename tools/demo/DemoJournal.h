#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the chart-of-accounts, journal and contracts files read: journal
// entries of every entity in January to June of each entry type (0 to 4), one
// entry whose lines fall on two types, patrimonial entries ('5.R.006') by
// their patrimonial code, and the fund's opening balances; the bank side of
// the cash book's movements the other parts leave out of the journal (the
// prefecture's payments of the chamber's monthly transfer, under the order
// that pays each, and its FUNDEB deductions), last, so that the other parts'
// entries keep their numbers; the court chart of
// every journal account with its levels N1 to N7, the synthetic accounts of
// levels 1 to 4 above them (some without a nature of their own), the month
// each was sent to the court ("01" to "06") and its financial or permanent
// indicator; the entities' contracts completed (entity, year, dates, value,
// party, works) with their amendments of June (term extension, increase,
// decrease) and a contract of the fund signed in March and rescinded in June.
// Called by fillDatabase inside its transaction, after the journal and chart
// of the other demo parts.
void fillJournal(platform::db::Connection& connection);

// The bank side of every cash-book movement the journal does not post yet, in
// every entity: the payments of the orders (under each order's number), the
// collections and annulments without a credit order (under the revenue
// entry), the returned payments, the withheld tax passed on, the transfers and
// the monthly movements of the accounts no operation records, and the
// balances brought from last year that no opening entry states, so that every
// account moves in the journal as in the cash book; and the liability each
// settlement owes the supplier (and its annulment takes back), in the
// settlement's entry, so that the payments settle what was owed. Its lines come after every
// other journal line, so that theirs keep their numbers. Called last by
// fillDatabase, when every cash-book movement is in.
void fillCashJournal(platform::db::Connection& connection);

} // namespace demo
