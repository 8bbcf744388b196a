#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform::ui {
class DataSetTableModel;
}

namespace app {

// `TFrmPesquisar` (unit `UPesquisar`): picks a row of any query. The caller
// sets VarPesqSQL (a query of its own, never text typed by the user), shows
// the dialog modally and, on OK, reads the current row of CdsPesquisa.
//
// The user narrows the rows by typing in EdtFiltro: on a column of integers
// the rows equal to the number typed stay, on any other column the rows whose
// text holds what was typed, in any case. The column searched is the one of
// the grid's current cell (the first column at the start).
class TFrmPesquisar : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPesquisar(QWidget* parent = nullptr);
    ~TFrmPesquisar() override;

    QString VarPesqSQL;

    platform::ClientDataSet& CdsPesquisa() { return m_cdsPesquisa; }
    // The field searched and its kind: "I" integer, "S" anything else.
    const QString& VarCampoFiltro() const { return m_campoFiltro; }
    const QString& VarTipoCampo() const { return m_tipoCampo; }

    QLabel* LabTitulo() const { return m_titulo; }
    QLabel* LabCampo() const { return m_labCampo; }
    QLineEdit* EdtFiltro() const { return m_edtFiltro; }
    QTableView* DBGrid1() const { return m_grid; }
    QPushButton* BtnConfirmar() const { return m_btnConfirmar; }
    QPushButton* BtnCancelar() const { return m_btnCancelar; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void escolheColuna(int column);
    void EdtFiltroChange(const QString& texto);

    platform::ClientDataSet m_cdsPesquisa{QStringLiteral("CdsPesquisa")};
    platform::ui::DataSetTableModel* m_model;
    QString m_campoFiltro;
    QString m_tipoCampo;
    QLabel* m_titulo;
    QLabel* m_labCampo;
    QLineEdit* m_edtFiltro;
    QTableView* m_grid;
    QPushButton* m_btnConfirmar;
    QPushButton* m_btnCancelar;
};

// The dataset filter that keeps the rows of `campo` matching what was typed
// (see TFrmPesquisar); an empty text when nothing but blanks was typed. The
// typed text is a quoted literal of the filter, so an apostrophe in it is
// doubled and never ends the literal.
QString FiltroPesquisa(const QString& campo, const QString& tipoCampo, const QString& texto);

} // namespace app
