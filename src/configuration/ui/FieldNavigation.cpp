/*
 * Forwards to the application-wide key navigation, so configuration fields share its behaviour.
 */
#include "configuration/ui/FieldNavigation.h"

#include "app/ui/FieldNavigation.h"

namespace configuration::ui {

void navegarComTeclas(QWidget* campo)
{
    app::navegarComTeclas(campo);
}

} // namespace configuration::ui
