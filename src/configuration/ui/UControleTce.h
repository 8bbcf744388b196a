#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmControleTce` (unit `UControleTce`, "Controle TCE"): the entity's
// document counters (TCE_CONTROLE), from which the pre-generation corrections
// number the settlement documents of each kind, edited in the grid and saved
// all or none.
class TFrmControleTce : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmControleTce(QWidget* parent = nullptr);
    ~TFrmControleTce() override;

    QComboBox* ComboTipoEnt() const { return m_comboEntidade; }
    app::GradeRegistro* Grade() const { return m_grade; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    platform::ClientDataSet& CdsControle() { return m_controle; }

    void ComboTipoEntChange();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_controle{QStringLiteral("CdsControle")};
    QComboBox* m_comboEntidade = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
