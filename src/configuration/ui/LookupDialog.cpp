/*
 * Assembles a picker inside a dialog that the caller owns: a bold title, a grid on `ds`, and
 * Confirmar/Cancelar buttons wired to accept and reject. It returns handles to the grid and the
 * buttons, so the caller can run the dialog and then read the dataset's current row as the choice.
 */
#include "configuration/ui/LookupDialog.h"

#include "app/OrdenaGrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataSetTableModel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace configuration::ui {

LookupParts montarPesquisa(QDialog& dialogo, const QString& titulo, platform::ClientDataSet& ds,
                           std::vector<platform::ui::DataSetColumn> colunas, bool ordena)
{
    dialogo.setWindowTitle(QStringLiteral("TCE - QV"));
    auto* rotulo = new QLabel(titulo, &dialogo);
    rotulo->setObjectName(QStringLiteral("LabTitulo"));
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    rotulo->setFont(negrito);

    LookupParts parts;
    parts.grid = app::lookup::makeGrid(&dialogo, ds, std::move(colunas), false);
    parts.grid.view->setObjectName(QStringLiteral("DBGrid1"));
    if (ordena) {
        // The lambda holds `ds` by reference, so the dataset must outlive the dialog. The
        // connection uses the dialog as its context, so it ends when the dialog is destroyed.
        platform::ui::DataSetTableModel* model = parts.grid.model;
        QObject::connect(parts.grid.view->horizontalHeader(), &QHeaderView::sectionClicked, &dialogo,
                         [model, &ds](int coluna) {
                             // A column with no field behind it returns null, and a click on its
                             // title does nothing.
                             if (platform::Field* f = model->fieldAt(coluna))
                                 app::ORDENA_GRID(ds, f->fieldName());
                         });
    }
    parts.confirmar = new QPushButton(QStringLiteral("Confirmar"), &dialogo);
    parts.confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    parts.cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    parts.cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    QObject::connect(parts.confirmar, &QPushButton::clicked, &dialogo, &QDialog::accept);
    QObject::connect(parts.cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    // The double click is forwarded to the button's click instead of straight to accept, so
    // anything else connected to Confirmar runs as well.
    QObject::connect(parts.grid.view, &QTableView::doubleClicked, parts.confirmar, &QPushButton::click);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(parts.confirmar);
    botoes->addWidget(parts.cancelar);
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addWidget(rotulo);
    layout->addWidget(parts.grid.view, 1);
    layout->addLayout(botoes);
    // This is only the starting size; the grid takes the stretch when the dialog grows.
    dialogo.resize(560, 420);
    return parts;
}

} // namespace configuration::ui
