#include "app/Gravacao.h"

#include "app/BaseDados.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"

namespace app {

namespace {

using platform::ClientDataSet;
using platform::DataSetState;

void desfazer(app::MainConnection& conexao)
{
    if (conexao.inTransaction())
        conexao.rollback();
}

// Applies with the first refusal stopping everything: the apply then leaves
// every change in the log, and the transaction is rolled back here, so the
// dataset and the database agree. The dataset's own reconcile handler still
// decides what each refused change looks like afterwards; without one, a
// refused delete comes back and any other change stays as the user left it.
Gravacao aplicar(ClientDataSet& ds, app::MainConnection& conexao, const AoRecusar& aoRecusar)
{
    Gravacao g;
    if (ds.changeCount() == 0)
        return g;

    const ClientDataSet::ReconcileHandler proprio = ds.onReconcileError();
    ds.setOnReconcileError([&](ClientDataSet& d, platform::ReconcileError& e) {
        ++g.recusadas;
        if (g.mensagem.isEmpty())
            g.mensagem = e.message;
        if (aoRecusar)
            aoRecusar(e.message);
        if (proprio)
            return proprio(d, e);
        return e.kind == platform::ChangeKind::Delete ? platform::ReconcileAction::Cancel
                                                      : platform::ReconcileAction::Skip;
    });
    try {
        if (!conexao.inTransaction())
            conexao.startTransaction();
        const int recusadas = ds.applyUpdates(0);
        ds.setOnReconcileError(proprio);
        if (recusadas > 0) {
            g.status = Gravacao::Status::Recusado;
            if (g.recusadas == 0)
                g.recusadas = recusadas;
            desfazer(conexao);
            return g;
        }
        conexao.commit();
        g.status = Gravacao::Status::Gravado;
    } catch (const platform::Error& e) {
        ds.setOnReconcileError(proprio);
        desfazer(conexao);
        g.status = Gravacao::Status::Recusado;
        g.mensagem = e.message();
        if (aoRecusar)
            aoRecusar(e.message());
    }
    return g;
}

} // namespace

Gravacao gravar(ClientDataSet& ds, app::MainConnection& conexao, const AoRecusar& aoRecusar)
{
    if (ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert) {
        try {
            ds.post();
        } catch (const platform::Error& e) {
            Gravacao g;
            g.status = Gravacao::Status::Recusado;
            g.mensagem = e.message();
            return g;
        }
    }
    return aplicar(ds, conexao, aoRecusar);
}

Gravacao excluir(ClientDataSet& ds, app::MainConnection& conexao, const AoRecusar& aoRecusar)
{
    if (ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert)
        ds.cancel();
    if (ds.isEmpty())
        return {};
    ds.deleteRecord();
    return aplicar(ds, conexao, aoRecusar);
}

void cancelar(ClientDataSet& ds, app::MainConnection& conexao)
{
    if (ds.isActive()) {
        if (ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert)
            ds.cancel();
        ds.cancelUpdates();
    }
    desfazer(conexao);
}

} // namespace app
