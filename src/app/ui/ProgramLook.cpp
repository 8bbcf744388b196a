/*
 * Hands a new TEvXPStyle to the application, which Qt then owns, and creates the focus colour
 * under `owner`; both pointers are returned so the caller can adjust them later.
 */
#include "app/ui/ProgramLook.h"

#include "components/ui/EFocCol.h"
#include "components/ui/EXPStyle.h"

#include <QApplication>

namespace app {

ProgramLook installProgramLook(QObject* owner)
{
    ProgramLook look;
    look.style = new components::TEvXPStyle;
    look.style->setObjectName(QStringLiteral("EvXPStyle1"));
    look.style->setSkipTag(99);
    QApplication::setStyle(look.style);
    look.focusColor = new components::TEvFocusColor(owner);
    look.focusColor->setObjectName(QStringLiteral("EvFocusColor1"));
    look.focusColor->setColor(QColor(192, 220, 192));
    return look;
}

} // namespace app
