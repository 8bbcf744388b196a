#pragma once

#include <QString>
#include <functional>

namespace platform {
class ClientDataSet;
}

// How the registries write their rows: every pending change of a dataset in
// one transaction on the main connection, all or none.
namespace app {

class MainConnection;

// What became of a save or a delete.
struct Gravacao
{
    enum class Status
    {
        Gravado,      // every change written and committed
        NadaPendente, // nothing to write: counts as a successful save
        Recusado,     // rolled back: nothing written, every change still pending
    };
    Status status = Status::NadaPendente;
    // Recusado: the database's (or the dataset's) message of the first refusal.
    QString mensagem;
    // How many changes the database refused.
    int recusadas = 0;

    bool ok() const { return status != Status::Recusado; }
};

// Called with the message of each change the database refused.
using AoRecusar = std::function<void(const QString& mensagem)>;

// Posts the record being edited, then applies every pending change of `ds` in
// one transaction on `conexao` (the one already open, if any) and commits only
// when the database took every change; the first refusal stops the apply and
// rolls back, so that nothing is written and every change stays pending with
// the user's values for correction (a refused delete brings its row back).
// A post that fails (a required field, a value the dataset refuses) is a
// refusal too and leaves the record in edit.
Gravacao gravar(platform::ClientDataSet& ds, app::MainConnection& conexao, const AoRecusar& aoRecusar = {});

// Deletes the current record and applies the deletion the same way; a refused
// deletion brings the row back.
Gravacao excluir(platform::ClientDataSet& ds, app::MainConnection& conexao, const AoRecusar& aoRecusar = {});

// Drops the record being edited and every pending change, and rolls back the
// transaction open on `conexao`.
void cancelar(platform::ClientDataSet& ds, app::MainConnection& conexao);

} // namespace app
