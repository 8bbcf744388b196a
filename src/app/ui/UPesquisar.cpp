/*
 * A general search dialog: each showing opens the SQL held in VarPesqSQL into an in-memory dataset
 * and lists every column. The grid's current cell chooses the field searched and whether it counts
 * as a number ("I") or as text ("S"). Each change to the filter text rebuilds the dataset filter
 * through FiltroPesquisa: an equality for whole numbers, a case-insensitive contains for anything
 * else. Typed text is turned into capitals. A double click or Confirmar accepts the dialog; the
 * caller reads the row it wants.
 */
#include "app/ui/UPesquisar.h"

#include "app/BaseDados.h"
#include "app/ui/LookupGrid.h"
#include "platform/Errors.h"
#include "platform/data/FieldDef.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

namespace {

// Every single quote is doubled so the text stays a single quoted literal. For example, D'AVILA
// gives 'D''AVILA'.
QString literal(const QString& texto)
{
    QString doubled = texto;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace

QString FiltroPesquisa(const QString& campo, const QString& tipoCampo, const QString& texto)
{
    // Only the emptiness check trims. A blank text or a missing field gives an empty filter, which
    // the caller reads as "show every row".
    if (texto.trimmed().isEmpty() || campo.isEmpty())
        return QString();
    const QString coluna = u'[' + campo + u']';
    // Example: field EMPRESA, type I, text 12 gives [EMPRESA] = '12'; field NOME, type S, text
    // SILVA gives [NOME] LIKE '%SILVA%'.
    if (tipoCampo == QStringLiteral("I"))
        return coluna + QStringLiteral(" = ") + literal(texto);
    return coluna + QStringLiteral(" LIKE ") + literal(u'%' + texto + u'%');
}

TFrmPesquisar::TFrmPesquisar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesquisar"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    m_cdsPesquisa.setProvider(&DM->provider());
    platform::FilterOptions semCaixa;
    semCaixa.caseInsensitive = true;
    // Case-insensitive matching makes the LIKE filter find mixed-case data even though the typed
    // text is in capitals.
    m_cdsPesquisa.setFilterOptions(semCaixa);

    m_titulo = new QLabel(QStringLiteral("Pesquisar "), this);
    QFont bold = m_titulo->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_titulo->setFont(bold);
    m_labCampo = new QLabel(this);
    m_labCampo->setObjectName(QStringLiteral("LabCampo"));
    m_edtFiltro = new QLineEdit(this);
    m_edtFiltro->setObjectName(QStringLiteral("EdtFiltro"));

    const lookup::Grid grid = lookup::makeGrid(this, m_cdsPesquisa, {}, true);
    m_grid = grid.view;
    m_model = grid.model;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // A cell, not a row, is current: its column is the one searched.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);

    m_btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_btnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    // With neither button auto-default, pressing Enter while typing in the filter neither confirms
    // nor cancels the dialog.
    m_btnConfirmar->setAutoDefault(false);
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_btnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    m_btnCancelar->setAutoDefault(false);
    connect(m_btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, m_btnConfirmar, &QPushButton::click);
    // Moving to another cell switches the field searched to that cell's column.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            escolheColuna(current.column());
    });
    // What is typed appears in capitals, as the field was designed.
    connect(m_edtFiltro, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString maiusculas = texto.toUpper();
        // setText emits textChanged but not textEdited, so the handler does not run again, and
        // EdtFiltroChange sees the capitalised text. Restoring the cursor stops setText from
        // moving it to the end.
        if (maiusculas != texto) {
            const int cursor = m_edtFiltro->cursorPosition();
            m_edtFiltro->setText(maiusculas);
            m_edtFiltro->setCursorPosition(cursor);
        }
    });
    connect(m_edtFiltro, &QLineEdit::textChanged, this, &TFrmPesquisar::EdtFiltroChange);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(m_labCampo);
    filtro->addWidget(m_edtFiltro, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnConfirmar);
    buttons->addWidget(m_btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addLayout(filtro);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 460);
}

TFrmPesquisar::~TFrmPesquisar()
{
    m_cdsPesquisa.close();
    // The grid goes after the dataset, which is a member: it must let go first.
    m_model->setDataSet(nullptr);
}

void TFrmPesquisar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_cdsPesquisa.close();
    m_cdsPesquisa.setCommandText(VarPesqSQL);
    m_cdsPesquisa.open();
    // Column 0 is chosen only when no field has been chosen yet; later showings keep the field
    // chosen earlier.
    if (m_campoFiltro.isEmpty() && m_model->columnCount() > 0)
        escolheColuna(0);
    m_edtFiltro->setFocus();
}

void TFrmPesquisar::escolheColuna(int column)
{
    const platform::Field* field = m_model->fieldAt(column);
    if (field == nullptr)
        return;
    m_campoFiltro = field->fieldName();
    // Only integer fields use equality; every other type, dates and decimals included, uses the
    // contains match.
    m_tipoCampo = platform::isIntegerType(field->dataType()) ? QStringLiteral("I") : QStringLiteral("S");
    m_labCampo->setText(QStringLiteral("Pesquisando por ") + m_campoFiltro);
}

void TFrmPesquisar::EdtFiltroChange(const QString& texto)
{
    // The filter is switched off first, so an empty text, a closed dataset or a failure below
    // leaves every row visible.
    m_cdsPesquisa.setFiltered(false);
    const QString filtro = FiltroPesquisa(m_campoFiltro, m_tipoCampo, texto);
    if (filtro.isEmpty() || !m_cdsPesquisa.isActive())
        return;
    try {
        m_cdsPesquisa.setFilter(filtro);
        m_cdsPesquisa.setFiltered(true);
    } catch (const platform::Error&) {
        // A text the column cannot hold (letters on a column of numbers) is
        // no filter: every row stays visible.
        m_cdsPesquisa.setFiltered(false);
    }
}

} // namespace app
