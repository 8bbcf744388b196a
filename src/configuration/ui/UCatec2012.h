#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmCatec2012` (unit `UCatec2012`, "Correlação da Categoria Econômica dos
// Empenhos"): the old economic category, unit, sources and original value of
// each remainder (commitments of earlier exercises on 3211 sheets), typed in
// the grid or filled by "Zerar Sub Elementos" and "Valor Original" (from last
// year's database), saved all or none by "Gravar".
class TFrmCatec2012 : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCatec2012(QWidget* parent = nullptr);
    ~TFrmCatec2012() override;

    QComboBox* ComboTipoENT() const { return m_comboEntidade; }
    app::GradeRegistro* Dbxml() const { return m_grade; }
    QLabel* LbAviso() const { return m_aviso; }
    QPushButton* BtnZerar() const { return m_btnZerar; }
    QPushButton* BtnOriginal() const { return m_btnOriginal; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    platform::ClientDataSet& CdsRestos() { return m_restos; }

    void ComboTipoENTChange();
    void BtnZerarClick();
    void BtnOriginalClick();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_restos{QStringLiteral("CdsRestos")};
    int m_exercicio = 0;

    QComboBox* m_comboEntidade = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QLabel* m_aviso = nullptr;
    QPushButton* m_btnZerar = nullptr;
    QPushButton* m_btnOriginal = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
