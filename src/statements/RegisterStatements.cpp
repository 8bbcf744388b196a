// Every statement of the hub, one line each: tab, item index, print routine.
#include "statements/StatementRegistry.h"
#include "statements/annexes/PrestAnexoIV.h"

namespace statements {

void registerStatements()
{
    registerStatement(Aba::Anexos, 3, Prest_Anexo_IV);
}

} // namespace statements
