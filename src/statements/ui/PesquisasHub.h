#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The look-ups that the statements hub and the dialogs it opens share: the
// entity, the entity group and the resource link, each filling its edits and
// name labels.
namespace statements {

// "Pesquisar Entidade": on OK the entity's number into `edit`, its name into
// `nome`; the focus goes back to the edit when it can take it.
void pesquisaEntidade(QWidget* parent, QLineEdit* edit, QLabel* nome);
// "Pesquisar Grupo de Entidade": the same with the group and its description.
void pesquisaGrupo(QWidget* parent, QLineEdit* edit, QLabel* nome);
// The link lookup: on OK its group and code into the edits and their names
// into the labels; the focus goes back to the group's edit.
void pesquisaVinculo(QWidget* parent, QLineEdit* grupo, QLineEdit* codigo, QLabel* nomeGrupo, QLabel* nomeCodigo);

// The typed link group (and code): its name into the label when one begins
// with the text; otherwise the warning "Não existem vinculos iniciando com …"
// (titled "Atenção") and false, for the caller to open the lookup.
bool confereVinGrupo(const QString& grupo, QLabel* nome);
bool confereVinCodigo(const QString& grupo, const QString& codigo, QLabel* nome);

} // namespace statements
