/*
 * A supplier lookup dialog. The constructor points its dataset at the DESFOR query and lets
 * montarPesquisa build the grid and the two buttons, keeping the pieces it returns. The query
 * opens only when the dialog is shown, and the destructor closes the dataset and cuts the model
 * loose from it.
 */
#include "configuration/ui/ULocCodif.h"

#include "app/BaseDados.h"
#include "configuration/ui/LookupDialog.h"
#include "platform/ui/DataSetTableModel.h"

#include <QTableView>

namespace configuration::ui {

using app::lookup::column;

TFrmLocCodif::TFrmLocCodif(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocCodif"));
    m_cds.setProvider(&app::DM->provider());
    m_cds.setCommandText(QStringLiteral("SELECT CODIF,NOME,INSMF FROM DESFOR"));
    const LookupParts parts = montarPesquisa(*this, QStringLiteral("Pesquisa Fornecedores"), m_cds,
                                             {column(QStringLiteral("CODIF"), QStringLiteral("CODIF"), 70),
                                              column(QStringLiteral("NOME"), QStringLiteral("NOME"), 300),
                                              column(QStringLiteral("INSMF"), QStringLiteral("INSMF"), 130)},
                                             true);
    m_model = parts.grid.model;
    m_grid = parts.grid.view;
    m_btnConfirmar = parts.confirmar;
    m_btnCancelar = parts.cancelar;
}

TFrmLocCodif::~TFrmLocCodif()
{
    // m_cds is a member, so it is destroyed right after this body and ahead of the QDialog base.
    // Closing it and detaching the model here keeps the model from pointing at a destroyed
    // dataset.
    m_cds.close();
    m_model->setDataSet(nullptr);
}

void TFrmLocCodif::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The query opens only on the first show. A later show keeps the rows and the current row
    // already loaded.
    if (!m_cds.isActive())
        m_cds.open();
    m_grid->setFocus();
}

} // namespace configuration::ui
