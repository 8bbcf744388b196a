/*
 * Registers each configuration work window under the label of its navigation item, so that
 * choosing the item creates the window with its owner as parent. The same call also registers the
 * start-up load of standard resource sources and the link registry that the link lookup's
 * "&Incluir" opens. The window classes themselves are reached only through these factories.
 */
#include "configuration/ui/RegisterWindows.h"

#include "app/ui/NavigationItems.h"
#include "app/ui/DialogRunner.h"
#include "configuration/ui/FontesPadrao.h"
#include "configuration/ui/UAltOrgUnid.h"
#include "configuration/ui/UCadDecretoPregao.h"
#include "configuration/ui/UCadExtra.h"
#include "configuration/ui/UCadLiqRestos.h"
#include "configuration/ui/UCadPublicLic.h"
#include "configuration/ui/UCadResponsavel.h"
#include "configuration/ui/UCatec2012.h"
#include "configuration/ui/UCompararContaBancaria.h"
#include "configuration/ui/UCadTceEnvio.h"
#include "configuration/ui/UCadVinculo.h"
#include "configuration/ui/UConfigDevolucaoDuodecimo.h"
#include "configuration/ui/UConfigFonteRecurso.h"
#include "configuration/ui/UControleDocumento.h"
#include "configuration/ui/UPesqVinculo.h"
#include "configuration/ui/UVerificarContaCorrente.h"
#include "configuration/ui/UEntidade.h"
#include "configuration/ui/UMunicipio.h"
#include "configuration/ui/UConfigReceita.h"
#include "configuration/ui/UPcasp.h"
#include "configuration/ui/UConfigVinculo.h"
#include "configuration/ui/UDotacao.h"
#include "configuration/ui/UExtraConfig.h"
#include "configuration/ui/UCompletarLicitacao.h"

namespace configuration {

namespace {

// Each instantiation produces a lambda with no captures that creates a new Window, parented to the
// owner, each time the item is chosen.
template <typename Window> void registrar(const char* item)
{
    // The label is read as UTF-8 so that accented items, such as "Município/Órgão", register with
    // their letters intact.
    app::registerWorkWindow(QString::fromUtf8(item), [](QWidget* owner) -> QWidget* { return new Window(owner); });
}

} // namespace

void registerWindows()
{
    registrar<ui::TFrmCadDecretoPregao>("Decreto Pregão");
    registrar<ui::TFrmCadLiqRestos>("Liq.Restos");
    registrar<ui::TFrmCadPublicLic>("Publicações Lic.");
    registrar<ui::TFrmAltOrgUnid>("Alterar Órgão/Unidade");
    registrar<ui::TFrmCadTceEnvio>("Controle de Envios");
    registrar<ui::TFrmControleDocumento>("Controle de Documentos");
    registrar<ui::TFrmCadExtra>("Extra Inválido");
    registrar<ui::TFrmConfigFonteRecurso>("Fonte de Recurso");
    registrar<ui::TFrmCadResponsavel>("Responsáveis");
    registrar<ui::TFrmCatec2012>("Categ.Econ.de Restos a Pagar");
    registrar<ui::TFrmCompararContaBancaria>("Comparar Contas");
    registrar<ui::TFrmVerificarContaCorrente>("Verificar Contas");
    registrar<ui::TFrmConfigDevolucaoDuodecimo>("Devolução Duod./Transf.");
    ui::registrarCargaFontesPadrao();
    registrar<ui::TFrmMunicipio>("Município/Órgão");
    registrar<ui::TFrmEntidade>("Entidades");
    registrar<ui::TFrmConfigReceita>("Config.Receitas");
    registrar<ui::TFrmPcasp>("PCASP");
    registrar<ui::TFrmConfigVinculo>("Vínculo com o Balanço Geral");
    registrar<ui::TFrmDotacao>("Dotações");
    registrar<ui::TFrmExtraConfig>("Ficha Extra");
    registrar<ui::TFrmCompletarLicitacao>("Licitação no Empenho");
    // "&Incluir" of the link lookup opens the link registry.
    ui::TFrmPesqVinculo::setAbrirCadastro([](QWidget* dono) {
        // The registry lives on the stack: runDialog runs it, and it is destroyed when the lambda
        // returns.
        ui::TFrmCadVinculo cadastro(dono);
        app::runDialog(cadastro);
    });
}

} // namespace configuration
