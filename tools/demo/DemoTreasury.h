#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// The treasury of the demo: the resource-source details of every entity's
// accounts (the current account with two sources), the cash book (ORDCAI)
// with the year-start balances of 1 January, the deposits of the credit
// orders (in the detail the order names), the monthly transfer to the chamber, the month's
// transfer from the current account to the investment account with both its
// movements and its journal lines (event 3.R.058 on both ledger accounts),
// and for the health fund a second cash account, a linked account of class 4
// with its court number, an account closed in April after its balance was
// transferred, and in June the four kinds of transfer (a change of source
// inside one account, between two accounts with one source and with two, to
// the class 4 account), a transfer between the two cash accounts, a discount
// revenue ("Receita Desc.") and its 'DESCON' line. Called by fillDatabase
// inside its transaction, last.
void fillTreasury(platform::db::Connection& connection);

// The cash book's movements of the money the other parts of the demo moved
// through an account detail: every split of a payment order leaves its
// account (a negative split, an annulment, returns to it; the part paid by
// withholding, "DESCONTO", moves no money), and every collection and
// annulment of revenue that no credit order deposited enters (or leaves) its
// account under the collection's own history. So the bank-account file agrees
// with the files that state the same money. Called after the payment orders,
// the extra-budget entries and the revenue are in place.
void fillTreasuryBook(platform::db::Connection& connection);

} // namespace demo
