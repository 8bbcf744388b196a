#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace platform::ui {
class DataSetTableModel;
}

namespace app {

// `TFrmLocEmpresa` (unit `ULocEmpresa`): picks an entity. The caller shows it
// modally and, on OK, reads the current row of CdsLocEmpresa (EMPRESA, NOME)
// before freeing it.
class TFrmLocEmpresa : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmLocEmpresa(QWidget* parent = nullptr);
    ~TFrmLocEmpresa() override;

    platform::ClientDataSet& CdsLocEmpresa() { return m_cdsLocEmpresa; }
    QLabel* LabTitulo() const { return m_titulo; }
    QTableView* DBGrid1() const { return m_grid; }
    QPushButton* BtnConfirmar() const { return m_btnConfirmar; }
    QPushButton* BtnCancelar() const { return m_btnCancelar; }

protected:
    // Every showing reads the entities again.
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_cdsLocEmpresa{QStringLiteral("CdsLocEmpresa")};
    QLabel* m_titulo;
    platform::ui::DataSetTableModel* m_model;
    QTableView* m_grid;
    QPushButton* m_btnConfirmar;
    QPushButton* m_btnCancelar;
};

} // namespace app
