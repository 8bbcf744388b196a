#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// The treasury of the demo: the resource-source details of every entity's
// accounts (the current account with two sources), the cash book (ORDCAI)
// with the year-start balances of 1 January, the deposits of the credit
// orders, the monthly transfer to the chamber and the bank fees, the month's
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

} // namespace demo
