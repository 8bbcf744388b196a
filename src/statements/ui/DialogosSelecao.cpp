/*
 * Keeps a registry of selection dialogs by name in a function-local static hash. Registering a
 * name again replaces its dialog, and an unknown name or an empty function opens nothing and
 * returns false.
 */
#include "statements/ui/DialogosSelecao.h"

#include <QHash>

namespace statements {

namespace {

QHash<QString, DialogoSelecao>& dialogos()
{
    static QHash<QString, DialogoSelecao> registro;
    return registro;
}

} // namespace

void registraDialogoSelecao(const QString& nome, DialogoSelecao dialogo)
{
    dialogos().insert(nome, std::move(dialogo));
}

bool abreDialogoSelecao(QWidget* hub, const QString& nome, QVariantMap& escolha)
{
    const DialogoSelecao dialogo = dialogos().value(nome);
    return dialogo && dialogo(hub, escolha);
}

} // namespace statements
