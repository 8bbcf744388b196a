#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the monthly balance statements print on the demo beyond the budget and
// commitments the other parts bring: the names of the powers, organs, units,
// economic categories and actions, the sheets' allocations, June's budget
// alterations, June's payments of the month's commitments, and a cash account
// of the prefecture with its movements.
void fillMensais(platform::db::Connection& connection);

} // namespace demo
