#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace platform::ui {
class DataSetTableModel;
}

namespace configuration::ui {

// `TFrmLocCadLic` (unit `ULocCadLic`): "Pesquisa Licitações". Shows every row of its query, of all
// entities; "Confirmar" or a double click closes it with OK, "Cancelar" with
// Cancel. The caller reads the current row of CdsLocCadLic.
class TFrmLocCadLic : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmLocCadLic(QWidget* parent = nullptr);
    ~TFrmLocCadLic() override;

    platform::ClientDataSet& CdsLocCadLic() { return m_cds; }
    QTableView* DBGrid1() const { return m_grid; }
    QPushButton* BtnConfirmar() const { return m_btnConfirmar; }
    QPushButton* BtnCancelar() const { return m_btnCancelar; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_cds{QStringLiteral("CdsLocCadLic")};
    platform::ui::DataSetTableModel* m_model;
    QTableView* m_grid;
    QPushButton* m_btnConfirmar;
    QPushButton* m_btnCancelar;
};

} // namespace configuration::ui
