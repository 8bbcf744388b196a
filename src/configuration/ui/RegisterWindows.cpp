#include "configuration/ui/RegisterWindows.h"

#include "app/ui/NavigationItems.h"
#include "configuration/ui/UAltOrgUnid.h"
#include "configuration/ui/UCadExtra.h"
#include "configuration/ui/UCadDecretoPregao.h"
#include "configuration/ui/UCadLiqRestos.h"
#include "configuration/ui/UCadPublicLic.h"
#include "configuration/ui/UCadTceEnvio.h"
#include "configuration/ui/UControleDocumento.h"

namespace configuration {

namespace {

template <typename Window>
void registrar(const char* item)
{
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
}

} // namespace configuration
