/*
 * A dialog listing the entity groups of TABEMPGRUPO, ordered by group code, for the user to pick
 * one. The query is set up at construction but runs only when the dialog is shown; a double-click
 * on a row acts as OK.
 */
#include "app/ui/LocalizaEmpGrupo.h"

#include "app/BaseDados.h"
#include "app/ui/LookupGrid.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    setWindowTitle(QStringLiteral("Entidades Contábeis Grupo"));
    // DM is dereferenced here, so the data module must exist before the dialog is built.
    m_cdsLocGrupo.setProvider(&DM->provider());
    m_cdsLocGrupo.setCommandText(QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO ORDER BY GRUPO"));

    const lookup::Grid grid =
        lookup::makeGrid(this, m_cdsLocGrupo,
                         {lookup::column(QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 70),
                          lookup::column(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360)},
                         true);
    m_grid = grid.view;
    m_model = grid.model;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));

    m_btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btnOk->setObjectName(QStringLiteral("BtnOk"));
    m_btnOk->setDefault(true);
    m_btnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    m_btnCancela->setObjectName(QStringLiteral("BtnCancela"));
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Routed through the OK button, so a double-click accepts exactly as OK does.
    connect(m_grid, &QTableView::doubleClicked, m_btnOk, &QPushButton::click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(500, 380);
}

TFLocalizaEmpGrupo::~TFLocalizaEmpGrupo()
{
    m_cdsLocGrupo.close();
    // The grid goes after the dataset, which is a member: it must let go first.
    m_model->setDataSet(nullptr);
}

void TFLocalizaEmpGrupo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened only when inactive, so showing the dialog again keeps the rows and position of the
    // first query.
    if (!m_cdsLocGrupo.isActive())
        m_cdsLocGrupo.open();
    // The grid takes focus, so the arrow keys move through the rows at once.
    m_grid->setFocus();
}

} // namespace app
