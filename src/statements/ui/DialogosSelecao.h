#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// The selection dialogs that statements open before they print (the contract
// and procurement ranges), by name: a statement asks its host for one
// (StatementHost::selecao), the hub opens the dialog registered under that
// name modally over itself.
namespace statements {

// Shows the dialog; true when the user confirmed, with the choices in `escolha`.
using DialogoSelecao = std::function<bool(QWidget* hub, QVariantMap& escolha)>;

void registraDialogoSelecao(const QString& nome, DialogoSelecao dialogo);
// False (nothing chosen) for a name without a dialog.
bool abreDialogoSelecao(QWidget* hub, const QString& nome, QVariantMap& escolha);

} // namespace statements
