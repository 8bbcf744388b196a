#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace platform::ui {
class DataSetTableModel;
}

namespace app {

// `TFLocalizaEmpGrupo` (unit `LocalizaEmpGrupo`): picks an entity group. On OK
// the caller reads the current row of CdsLocGrupo (GRUPO, DESCRICAO).
class TFLocalizaEmpGrupo : public QDialog
{
    Q_OBJECT

public:
    explicit TFLocalizaEmpGrupo(QWidget* parent = nullptr);
    ~TFLocalizaEmpGrupo() override;

    platform::ClientDataSet& CdsLocGrupo() { return m_cdsLocGrupo; }
    QTableView* DBGrid1() const { return m_grid; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancela() const { return m_btnCancela; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_cdsLocGrupo{QStringLiteral("CdsLocGrupo")};
    platform::ui::DataSetTableModel* m_model;
    QTableView* m_grid;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancela;
};

} // namespace app
