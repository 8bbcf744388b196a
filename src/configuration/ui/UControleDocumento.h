#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmControleDocumento` (unit `UControleDocumento`, "Controle de Documentos
// da Liquidação"): the document number and series that the court's settlement
// records carry, corrected month by month in the grid, for the settlements
// (VIEWLIQ) or for the annulled fiscal notes ("NF ANULADA", NOTA), saved all
// or none; "Controle" opens the counters (`TFrmControleTce`).
class TFrmControleDocumento : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmControleDocumento(QWidget* parent = nullptr);
    ~TFrmControleDocumento() override;

    QComboBox* ComboTipoEnt() const { return m_comboEntidade; }
    QComboBox* ComboTipoDoc() const { return m_comboTipo; }
    QComboBox* ComboMes() const { return m_comboMes; }
    QPushButton* btnBuscar() const { return m_btnBuscar; }
    app::GradeRegistro* Grade() const { return m_grade; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* SpeedButton1() const { return m_btnControle; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    // The documents last searched.
    platform::ClientDataSet& CdsDocumentos() { return m_documentos; }

    void btnBuscarClick();
    void BtnConfirmaClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_documentos{QStringLiteral("CdsDocumentos")};
    bool m_notas = false;
    int m_exercicio = 0;

    QComboBox* m_comboEntidade = nullptr;
    QComboBox* m_comboTipo = nullptr;
    QComboBox* m_comboMes = nullptr;
    QPushButton* m_btnBuscar = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnControle = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
