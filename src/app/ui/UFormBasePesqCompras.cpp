/*
 * Search dialog that adds nothing to TFormBasePesq's layout or behaviour.
 */
#include "app/ui/UFormBasePesqCompras.h"

namespace app {

TFormBasePesqCompras::TFormBasePesqCompras(QWidget* parent) : TFormBasePesq(parent)
{
}

} // namespace app
