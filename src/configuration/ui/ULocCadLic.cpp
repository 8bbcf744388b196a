/*
 * Builds a search dialog over CADLIC through montarPesquisa, which supplies the grid view, its
 * model and the confirm and cancel buttons. The query is opened only on the first show. The
 * destructor closes the query and detaches the model from m_cds.
 */
#include "configuration/ui/ULocCadLic.h"

#include "app/BaseDados.h"
#include "configuration/ui/LookupDialog.h"
#include "platform/ui/DataSetTableModel.h"

#include <QTableView>

namespace configuration::ui {

using app::lookup::column;

TFrmLocCadLic::TFrmLocCadLic(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocCadLic"));
    m_cds.setProvider(&app::DM->provider());
    m_cds.setCommandText(QStringLiteral("SELECT EMPRESA,NUMLIC,DATAE,DTPUB,DTENC FROM CADLIC"));
    const LookupParts parts = montarPesquisa(*this, QStringLiteral("Pesquisa Licitações"), m_cds,
                                             {column(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 70),
                                              column(QStringLiteral("NUMLIC"), QStringLiteral("NUMLIC"), 90),
                                              column(QStringLiteral("DATAE"), QStringLiteral("DATAE"), 90),
                                              column(QStringLiteral("DTPUB"), QStringLiteral("DTPUB"), 90),
                                              column(QStringLiteral("DTENC"), QStringLiteral("DTENC"), 90)},
                                             false);
    m_model = parts.grid.model;
    m_grid = parts.grid.view;
    m_btnConfirmar = parts.confirmar;
    m_btnCancelar = parts.cancelar;
}

TFrmLocCadLic::~TFrmLocCadLic()
{
    m_cds.close();
    // m_cds is a member and is destroyed before the base dialog's children, so the model is
    // detached from it here.
    m_model->setDataSet(nullptr);
}

void TFrmLocCadLic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened lazily, so creating the dialog runs no query, and a reshow keeps the rows already
    // loaded.
    if (!m_cds.isActive())
        m_cds.open();
    // Focus goes to the grid so the keyboard moves through the results at once.
    m_grid->setFocus();
}

} // namespace configuration::ui
