#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the data entry of the typed annexes finds on the demo besides the
// June rows of every annex: the economic categories of commitments settled in
// May by the prefecture (entity 1) and the health fund (entity 3), one of each
// of 3.1.90.01, 3.1.90.05, 3.3.90.39 and 9.9.99.99 where the entity settled
// that many, set on the commitments of the other parts whose category is
// still empty (the monthly files do not read it), and annex XXXII of May
// filled from them by the program's own fill; and rows typed for May in
// annexes XXIV, XXV, XXIX, XXX, XXXI, XXXIII and XXXIV. Called by
// fillDatabase inside its transaction.
void fillDigitacaoAnexos(platform::db::Connection& connection);

} // namespace demo
