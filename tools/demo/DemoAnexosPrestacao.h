#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the accountability annexes print for June on the demo, for the
// prefecture (entity 1) and the health fund (entity 3), beside the rows the
// other parts already keep (responsible persons, contracts and their June
// amendments, bank accounts and their cash books): a transfer the fund
// received on a '3237' sheet; pension withholdings retained and paid on '323'
// extra-budget sheets; an advance paid; travel allowances; an agreement made,
// amended, with expenditure and revenue; assets acquired of every origin and
// one written off; the accounts' bank names and chart accounts (one an
// investment, the cash accounts under '3111'); the titles of the sheets'
// accounts; rows of the eight typed annex tables; and settled pension
// contributions of May and June, from which annexes VII and VIII are filled by
// the program's own fill. Called by fillDatabase inside its transaction.
void fillAnexosPrestacao(platform::db::Connection& connection);

} // namespace demo
