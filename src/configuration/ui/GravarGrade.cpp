/*
 * Saves a grid's pending changes, reports the outcome in a message box, and reopens the dataset on
 * the row the user was on.
 */
#include "configuration/ui/GravarGrade.h"

#include "app/BaseDados.h"
#include "app/Gravacao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/MessageDialogs.h"

namespace configuration::ui {

bool gravarGrade(platform::ClientDataSet& ds, const MensagensGravar& mensagens)
{
    app::TDM& dm = *app::DM;
    const app::Gravacao g = gravar(ds, dm.Conexao, [&dm](const QString& mensagem) { dm.Tratar_Erro(mensagem); });
    // Erros takes the refused rows on every save, a successful one included.
    dm.Erros = g.recusadas;
    if (!g.ok()) {
        platform::ui::messageBox(platform::MessageType::Error, QStringLiteral("Erro"), mensagens.erro,
                                 platform::MessageButton::Ok);
        return false;
    }
    // The record number is kept before the reopen. It is restored only if it is still in range:
    // with record 5 kept and 3 rows after the reopen, the position is left where the reopen put
    // it.
    const int linha = ds.recNo();
    ds.close();
    ds.open();
    if (linha > 0 && linha <= ds.recordCount())
        ds.setRecNo(linha);
    if (!mensagens.sucesso.isEmpty())
        platform::ui::messageBox(platform::MessageType::Information, QStringLiteral("Informação"), mensagens.sucesso,
                                 platform::MessageButton::Ok);
    return true;
}

} // namespace configuration::ui
