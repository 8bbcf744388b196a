#pragma once

namespace platform::db {
class Connection;
}

namespace generation {

// The seven generation options kept in the single CADCLI row, which every run
// reads anew. The yes/no options are stored as "1" and "0".
struct OpcoesGeracao
{
    // TCEQV_EXTRA: which description the extra-budget file writes
    // (0 the subtype detail's, 1 the entry's history, 2 the sheet's).
    int descricaoExtra = 0;
    bool zipar = false;        // TCEQV_ZIPAR
    bool planoConta = false;   // TCEQV_PLANOCONTA
    bool dotacao = false;      // TCEQV_DOTACAO
    bool regAoc = false;       // TCEQV_REGAOC
    bool licitacao = false;    // TCEQV_LICITACAO
    bool fornContrato = false; // TCEQV_FORNCONTRATO

    friend bool operator==(const OpcoesGeracao&, const OpcoesGeracao&) = default;
};

// The options as the dialog shows them: a yes/no option is on exactly when
// its column holds "1"; the description is the number in TCEQV_EXTRA, the
// first one (0) when the column is empty or holds anything but 0, 1 or 2.
// Without a CADCLI row every option is off. Database errors propagate.
OpcoesGeracao lerOpcoesGeracao(platform::db::Connection& connection);

// Writes the seven options into the CADCLI row in one transaction (or in the
// one already open, which its owner commits). Throws
// platform::db::DatabaseError when the database refuses or when there is no
// CADCLI row to hold them, so that a save never reports success without one.
void gravarOpcoesGeracao(platform::db::Connection& connection, const OpcoesGeracao& opcoes);

} // namespace generation
