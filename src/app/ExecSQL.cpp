/*
 * Runs statements and a duplicate check through the global data module; dataModule throws
 * platform::Error when DM is null. ExecSQL turns any std::exception into an error box and returns,
 * while VerificaOrgaoDuplicado lets database errors reach its caller.
 */
#include "app/ExecSQL.h"

#include "app/BaseDados.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"

#include <exception>

namespace app {

namespace {

TDM& dataModule()
{
    if (!DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return *DM;
}

} // namespace

void ExecSQL(const QString& sql, const QVariantList& values)
{
    TDM& dm = dataModule();
    try {
        // connection() may connect first, so a failed connect also ends in the box.
        dm.Conexao.connection().execute(sql, values);
    } catch (const std::exception&) {
        platform::tell(dm.prompter(), platform::MessageType::Error, QStringLiteral("Atenção"),
                       QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"));
    }
}

bool VerificaOrgaoDuplicado()
{
    platform::ClientDataSet& aux = dataModule().CdsAux;
    aux.close();
    // A filter left on the shared dataset by an earlier caller would hide duplicates.
    aux.setFiltered(false);
    aux.setCommandText(QStringLiteral("SELECT   COUNT(*),   CODAUDESP  FROM   TABEMPRESA  GROUP BY   CODAUDESP  "
                                      "HAVING   COUNT(*) > 1 "));
    aux.open();
    // GROUP BY with HAVING gives one row per shared CODAUDESP, so any row means a duplicate; an
    // empty table gives none.
    const bool duplicated = !aux.isEmpty();
    aux.close();
    return duplicated;
}

} // namespace app
