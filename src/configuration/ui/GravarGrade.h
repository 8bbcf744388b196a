#pragma once

#include <QString>

namespace platform {
class ClientDataSet;
}

namespace configuration::ui {

struct MensagensGravar
{
    // Empty: a save that succeeds shows nothing.
    QString sucesso = QStringLiteral("Salvo com sucesso!");
    QString erro = QStringLiteral("Erro ao Gravar o Registro!");
};

// `Gravar` of the grid windows: applies every pending change of the grid's
// dataset in one transaction on the main connection, tolerating no refusal.
// A refused row goes to Tratar_Erro, everything is rolled back and the error
// box ("Erro") shown, the edits staying pending in the grid; otherwise the
// transaction is committed, the rows read again and the success box shown.
// Nothing pending is a successful save. True when saved.
bool gravarGrade(platform::ClientDataSet& ds, const MensagensGravar& mensagens = {});

} // namespace configuration::ui
