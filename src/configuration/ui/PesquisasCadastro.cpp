/*
 * Describes two code fields for the registries. Each one states how to open its picker and which
 * columns of the picker's dataset give the chosen code and name. The supplier also gives a query
 * that looks up the name of a code that was typed in.
 */
#include "configuration/ui/PesquisasCadastro.h"

#include "configuration/ui/ULocCadLic.h"
#include "configuration/ui/ULocCodif.h"
#include "platform/data/ClientDataSet.h"

#include <QDialog>

namespace configuration::ui {

app::Pesquisa pesquisaFornecedor()
{
    app::Pesquisa p;
    // :CODIGO is bound to the typed code, and NOME comes back as the supplier's name.
    p.sqlNome = QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = :CODIGO");
    p.criarDialogo = [](QWidget* dono) -> QDialog* { return new TFrmLocCodif(dono); };
    p.escolha = [](QDialog& d) {
        // The static_cast holds only because criarDialogo creates a TFrmLocCodif. Changing one of
        // them requires changing the other.
        platform::ClientDataSet& ds = static_cast<TFrmLocCodif&>(d).CdsLocCodif();
        return std::make_pair(app::campoEscolhido(ds, "CODIF"), app::campoEscolhido(ds, "NOME"));
    };
    return p;
}

app::Pesquisa pesquisaLicitacao()
{
    app::Pesquisa p;
    p.criarDialogo = [](QWidget* dono) -> QDialog* { return new TFrmLocCadLic(dono); };
    p.escolha = [](QDialog& d) {
        platform::ClientDataSet& ds = static_cast<TFrmLocCadLic&>(d).CdsLocCadLic();
        // A procurement process has no name to show, so the second value is empty.
        return std::make_pair(app::campoEscolhido(ds, "NUMLIC"), QString());
    };
    p.abreQuandoDesconhecido = false;
    return p;
}

} // namespace configuration::ui
