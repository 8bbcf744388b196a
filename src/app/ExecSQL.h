#pragma once

#include <QString>
#include <QVariantList>

// The routines of the unit `Funcoes` that work through the data module (DM),
// which must exist when they are called.
namespace app {

// Runs one statement on DM.Conexao (connecting first when needed) with the
// values bound to its "?" placeholders in order. Any failure shows the box
// "Erro no processo de gravação do registro.\rTente Novamente!" titled
// "Atenção" and returns normally, so that the caller goes on with its next
// statement.
void ExecSQL(const QString& sql, const QVariantList& values = {});

// True when two or more entities (TABEMPRESA) share an organ code
// (CODAUDESP). Runs on DM.CdsAux, which is closed afterwards. Database errors
// reach the caller.
bool VerificaOrgaoDuplicado();

} // namespace app
