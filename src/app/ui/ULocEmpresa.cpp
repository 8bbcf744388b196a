/*
 * A modal dialog that lists every entity (code and name) read from tabempresa in a two-column grid
 * for the user to pick from. Each showing closes and reopens the dataset, so the list is read
 * again. A double click on a row acts as the Confirmar button and accepts the dialog. The
 * destructor detaches the grid's model from the member dataset.
 */
#include "app/ui/ULocEmpresa.h"

#include "app/BaseDados.h"
#include "app/ui/LookupGrid.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

TFrmLocEmpresa::TFrmLocEmpresa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocEmpresa"));
    setWindowTitle(QStringLiteral("TCE - ZN"));
    // The dataset reads through the data module's provider, so DM must exist before this dialog is
    // built.
    m_cdsLocEmpresa.setProvider(&DM->provider());
    m_cdsLocEmpresa.setCommandText(QStringLiteral("select empresa, nome from tabempresa"));

    m_titulo = new QLabel(QStringLiteral("Pesquisa Entidades"), this);
    QFont bold = m_titulo->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_titulo->setFont(bold);

    const lookup::Grid grid =
        lookup::makeGrid(this, m_cdsLocEmpresa,
                         {lookup::column(QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70),
                          lookup::column(QStringLiteral("NOME"), QStringLiteral("Nome"), 380)},
                         false);
    m_grid = grid.view;
    m_model = grid.model;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));

    m_btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_btnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_btnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(m_btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the button's click, so it takes the same accept path as
    // Confirmar.
    connect(m_grid, &QTableView::doubleClicked, m_btnConfirmar, &QPushButton::click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnConfirmar);
    buttons->addWidget(m_btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(520, 400);
}

TFrmLocEmpresa::~TFrmLocEmpresa()
{
    // The dataset is closed before the model is detached from it.
    m_cdsLocEmpresa.close();
    // The grid goes after the dataset, which is a member: it must let go first.
    m_model->setDataSet(nullptr);
}

void TFrmLocEmpresa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Closing first makes open run the query again even when the dataset is still open from an
    // earlier showing.
    m_cdsLocEmpresa.close();
    m_cdsLocEmpresa.open();
    // Focus goes to the grid so the user can move through the rows with the keyboard at once.
    m_grid->setFocus();
}

} // namespace app
