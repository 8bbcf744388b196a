#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What "Licitação no Empenho" shows on the demo: the prefecture's July
// commitments made without bidding, one by its legal basis and two by their
// procurement text (one of them already linked), beside a reinforcement, a
// commitment of zero value and a waiver that the window leaves out; and the
// prefecture's non-requirement process to link them to. July keeps them out
// of the June return and statements the demo is made for. Called by
// fillDatabase inside its transaction.
void fillLicitacaoEmpenho(platform::db::Connection& connection);

} // namespace demo
