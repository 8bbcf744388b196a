#include "statements/ui/RegisterWindows.h"

#include "app/ui/NavigationItems.h"
#include "statements/ui/UAnexos.h"
#include "statements/ui/USelecaoContratos.h"

namespace statements {

void registerWindows()
{
    app::registerWorkWindow(QStringLiteral("Impressão dos Anexos"),
                            [](QWidget*) -> QWidget* { return new TFrmAnexos; });
    registraSelecaoContratos();
}

} // namespace statements
