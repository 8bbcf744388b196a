#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the accountability annexes print for June on the demo, for the
// prefecture (entity 1) and the health fund (entity 3), beside the rows the
// other parts already keep (responsible persons, contracts and their June
// amendments, extra-budget sheets, bank accounts and their cash books):
// only the annexes' own tables and columns are written, so the monthly files
// stay as they are. The fund's transfer from the prefecture on a '3237'
// sheet; a travel allowance on a June commitment; an agreement made, amended,
// with a June commitment and revenue entry; assets acquired of every origin
// and one written off; the accounts' bank names and chart accounts (one an
// investment); rows of the eight typed annex tables; the sheets' kinds of
// spending and the pension classes of settled commitments, from which annexes
// VII and VIII of May and June are filled by the program's own fill. Called by
// fillDatabase inside its transaction.
void fillAnexosPrestacao(platform::db::Connection& connection);

} // namespace demo
