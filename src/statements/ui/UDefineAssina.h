#pragma once

#include "statements/DefineAssina.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace statements {

// `TFDefineAssina` (unit `UDefineAssina`): the three signatories printed at the
// foot of every statement of one entity: left, centre and right, each shown or
// not, with a type that copies the signatory from the entity's registry row.
// The opener sets VarCodEMP (the entity as typed in the hub; empty for the
// consolidated and group prints) before showing it.
class TFDefineAssina : public QDialog
{
    Q_OBJECT

public:
    explicit TFDefineAssina(QWidget* parent = nullptr);

    QString VarCodEMP;

    QLabel* LabEMP() const { return m_labEmp; }
    QCheckBox* Check(Posicao p) const { return m_blocos[static_cast<int>(p)].check; }
    QComboBox* ComboTipo(Posicao p) const { return m_blocos[static_cast<int>(p)].tipo; }
    QLineEdit* EdtNome(Posicao p) const { return m_blocos[static_cast<int>(p)].nome; }
    QLineEdit* EdtCargo(Posicao p) const { return m_blocos[static_cast<int>(p)].cargo; }
    QLineEdit* EdtCpf(Posicao p) const { return m_blocos[static_cast<int>(p)].cpf; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* RzBitBtn3() const { return m_btnFechar; }

    // Fills one block (or all three, with their types, when `todos`) from the
    // entity's saved row, or ticked and empty when it has none.
    void AchaAssinaturaManual(std::optional<Posicao> posicao);
    void Retorna_Assinatura(Posicao posicao, int tipo);
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Bloco
    {
        QCheckBox* check = nullptr;
        QComboBox* tipo = nullptr;
        QLineEdit* nome = nullptr;
        QLineEdit* cargo = nullptr;
        QLineEdit* cpf = nullptr;
    };
    QWidget* painel(Posicao p, const QString& titulo);
    void FormShow();
    void ComboTipoChange(Posicao p);

    Bloco m_blocos[3];
    QLabel* m_labEmp;
    QPushButton* m_btnConfirma;
    QPushButton* m_btnFechar;
    bool m_shown = false;
    bool m_filling = false;
};

} // namespace statements
