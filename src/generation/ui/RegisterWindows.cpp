/*
 * Adds the "Gerar TXT DUDOD 2016" work window, built on the process's shared generation engine.
 */
#include "generation/ui/RegisterWindows.h"

#include "app/ui/NavigationItems.h"
#include "generation/ui/UGeraDudod2016.h"

namespace generation {

void registerWindows()
{
    app::registerWorkWindow(QStringLiteral("Gerar TXT DUDOD 2016"), [](QWidget*) -> QWidget* {
        return new TFrmGeraDudod2016(TFrmGeraDudod2016::processEngine());
    });
}

} // namespace generation
