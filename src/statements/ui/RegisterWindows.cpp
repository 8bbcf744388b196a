#include "statements/ui/RegisterWindows.h"

#include "app/ui/NavigationItems.h"
#include "statements/StatementRegistry.h"
#include "statements/ui/TFrmAcompOrc.h"
#include "statements/ui/TFrmFinanceiro.h"
#include "statements/ui/UAnexos.h"
#include "statements/ui/UDigAnexos.h"
#include "statements/ui/USelecaoContratos.h"

namespace statements {

void registerWindows()
{
    app::registerWorkWindow(QStringLiteral("Impressão dos Anexos"),
                            [](QWidget*) -> QWidget* { return new TFrmAnexos; });
    registraSelecaoContratos();
    // "OUTROS - Balancete Financeiro KLAV" opens its own dialog.
    registerStatement(Aba::Balancetes, 17, Balancete_Financeiro);
    // "Digitação" of the typed annexes.
    registraDigitacaoAnexos();
    // "OUTROS - Acompanhamento Orçamentário" opens its own dialog.
    registerStatement(Aba::Balancetes, 18, Acompanhamento_Orcamentario);
}

} // namespace statements
