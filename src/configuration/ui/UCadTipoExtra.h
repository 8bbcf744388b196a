#pragma once

#include "app/ui/RegistryWindow.h"

class QLabel;
class QPlainTextEdit;

namespace configuration::ui {

// `TFrmCadTipoExtra` (unit `UCadTipoExtra`, "Cadastro de Tipo, Sub Tipo e
// Desdobramento de Ficha Extra-Orçamentária"): the registry TIPO_EXTRA of the
// court's types, subtypes and breakdowns, with the rules of the reserved
// subtypes. Opened for a sheet (`setFicha`), a double click attaches the
// chosen row to it ("link mode"); "Adicionar/Alterar" shows the registry's
// own buttons and fields.
class TFrmCadTipoExtra : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmCadTipoExtra(QWidget* parent = nullptr);

    // The sheet and its entity to attach to; empty `ficha`: registry mode.
    void setFicha(const QString& ficha, int empresa);
    const QString& ficha() const { return m_ficha; }
    QLabel* LabFicha() const { return m_labFicha; }
    QLabel* LabDica() const { return m_labDica; }
    QPushButton* btnAdicionar() const { return m_adicionar; }
    QPushButton* btnLocalizar() const { return m_localizar; }

    void btnAdicionarClick();
    void btnLocalizarClick();
    // The double click of link mode.
    void vincular();

private:
    static app::DeclaracaoRegistro declaracao();
    bool validar();
    void proporSubtipo();
    void proporDesdobramento();
    void descricaoPadrao();

    QString m_ficha;
    int m_empresa = 0;
    QLabel* m_labFicha = nullptr;
    QLabel* m_labDica = nullptr;
    QPushButton* m_adicionar = nullptr;
    QPushButton* m_localizar = nullptr;
};

} // namespace configuration::ui
