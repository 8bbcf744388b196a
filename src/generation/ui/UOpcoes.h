#pragma once

#include "generation/OpcoesGeracao.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace app {
class MainConnection;
}

namespace components {
class TEvCheckBox;
}

namespace generation {

// `TFrmOpcoes` (unit `UOpcoes`): the dialog "Opções" of the generation window
// ("+ Opções"), which edits the seven generation options kept in CADCLI. They
// hold for every workstation and every later run, which reads them anew.
class TFrmOpcoes : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmOpcoes(app::MainConnection& conexao, QWidget* parent = nullptr);

    // Creates the dialog in the unit global FrmOpcoes, shows it modally and
    // releases it when it closes.
    static void executar(app::MainConnection& conexao, QWidget* parent = nullptr);

    // The options as the widgets show them, and the widgets set to options.
    OpcoesGeracao opcoes() const;
    void mostrar(const OpcoesGeracao& opcoes);

    QComboBox* CbTCEQV_EXTRA;
    components::TEvCheckBox* CkTCEQV_ZIPAR;
    components::TEvCheckBox* CkTCEQV_PLANOCONTA;
    components::TEvCheckBox* CkTCEQV_DOTACAO;
    components::TEvCheckBox* CkTCEQV_REGAOC;
    components::TEvCheckBox* CkTCEQV_LICITACAO;
    components::TEvCheckBox* CkTCEQV_FORNCONTRATO;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

    // Reads the options from CADCLI into the widgets (done on every show).
    void FormShow();
    // Saves the widgets into CADCLI and closes. A failure reaches the user
    // through the application's exception box, and the dialog stays open
    // with what was typed.
    void BtnOkClick();
    // Closes without saving.
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    app::MainConnection& m_conexao;
};

// The dialog while it is shown, null otherwise.
extern TFrmOpcoes* FrmOpcoes;

} // namespace generation
