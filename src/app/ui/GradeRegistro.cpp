/*
 * Shows one dataset in a table view through a platform DataSetTableModel that the grid owns.
 * configurar turns each ColunaGrade into a DataSetColumn, applies the palette and edit mode, then
 * binds the dataset; the delegate reads the grid's columns and cell-colour hook live on every
 * paint and edit. A header click sorts through ORDENA_GRID; a double-click either edits or emits
 * duploClique. The destructor detaches the dataset through soltar.
 */
#include "app/ui/GradeRegistro.h"

#include "app/OrdenaGrid.h"
#include "platform/BgrColor.h"
#include "platform/data/ClientDataSet.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace app {

namespace {

// Pick-list editors, fixed column colours and the cell-colour hook.
class Delegado : public QStyledItemDelegate
{
public:
    explicit Delegado(GradeRegistro* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // An editable combo with NoInsert keeps a typed value out of the list, while the typed
        // text is still saved to the model.
        if (const ColunaGrade* c = coluna(index.column()); c != nullptr && !c->opcoes.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItems(c->opcoes);
            combo->setInsertPolicy(QComboBox::NoInsert);
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // setEditText shows the stored value even when it is none of the options.
            combo->setEditText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const ColunaGrade* c = coluna(index.column());
        // The column colour comes first; the hook may override it per cell, and std::nullopt keeps
        // the column or palette colour.
        if (c != nullptr && c->cor.isValid())
            option->backgroundBrush = c->cor;
        if (m_grade->corCelula()) {
            // The hook gets the view row and the name of the field at this column; a column with
            // no field gets no hook call.
            platform::Field* f = m_grade->modelo()->fieldAt(index.column());
            if (f != nullptr) {
                if (const std::optional<QColor> cor = m_grade->corCelula()(index.row(), f->fieldName()))
                    option->backgroundBrush = *cor;
            }
        }
    }

private:
    const ColunaGrade* coluna(int column) const
    {
        const auto& colunas = m_grade->colunas();
        // Out of range gives nullptr, as when every field is shown without ColunaGrade entries:
        // those columns have no colour and no options.
        return column >= 0 && column < static_cast<int>(colunas.size()) ? &colunas[static_cast<std::size_t>(column)]
                                                                        : nullptr;
    }

    GradeRegistro* m_grade;
};

} // namespace

ColunaGrade coluna(const QString& campo, const QString& titulo, int largura)
{
    ColunaGrade c;
    c.campo = campo;
    c.titulo = titulo;
    c.largura = largura;
    return c;
}

CoresPaleta cores(Paleta paleta)
{
    using platform::bgrColor;
    switch (paleta) {
    // Odd and even stay invalid, so configurar leaves row colours to the model.
    case Paleta::SoSelecionada:
        return {QColor(), QColor(), bgrColor(platform::bgr::SelectedRow)};
    case Paleta::Zebrada:
        return {bgrColor(platform::bgr::OddRow), bgrColor(platform::bgr::EvenRow),
                bgrColor(platform::bgr::SelectedRow)};
    case Paleta::Lista:
        return {bgrColor(12966618), bgrColor(16251385), bgrColor(7124735)};
    }
    return {};
}

GradeRegistro::GradeRegistro(QWidget* parent) : QTableView(parent), m_model(new platform::ui::DataSetTableModel(this))
{
    setObjectName(QStringLiteral("DBGrid1"));
    setItemDelegate(new Delegado(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // With a 13-pixel font height, rows are 19 pixels high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradeRegistro::ordenarPor);
}

GradeRegistro::~GradeRegistro()
{
    soltar();
}

void GradeRegistro::configurar(platform::ClientDataSet* ds, std::vector<ColunaGrade> colunas, Paleta paleta,
                               bool editavel)
{
    // Stored first, since the delegate and ordenarPor index m_colunas by view column.
    m_colunas = std::move(colunas);
    std::vector<platform::ui::DataSetColumn> columns;
    for (const ColunaGrade& c : m_colunas) {
        platform::ui::DataSetColumn column;
        column.fieldName = c.campo;
        column.title = c.titulo;
        column.width = c.largura;
        column.readOnly = c.somenteLeitura;
        column.displayFormat = c.formato;
        columns.push_back(column);
    }
    m_model->setColumns(std::move(columns));
    const CoresPaleta p = cores(paleta);
    if (p.impar.isValid())
        m_model->setRowColors(p.impar, p.par);
    m_model->setReadOnly(!editavel);
    setEditTriggers(editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    // Editing works cell by cell, so single cells are selected instead of rows.
    if (editavel)
        setSelectionBehavior(QAbstractItemView::SelectItems);
    m_model->setDataSet(ds);
    // Installed and linked only the first time; later calls reuse the model with new columns and
    // dataset.
    if (model() != m_model) {
        setModel(m_model);
        m_model->linkView(this);
    }
    platform::ui::setSelectionColor(*this, p.selecionada);
}

void GradeRegistro::soltar()
{
    m_model->setDataSet(nullptr);
}

void GradeRegistro::ordenarPor(int coluna)
{
    // A column marked not sortable stops here; a column past m_colunas, as when every field is
    // shown, is sortable.
    if (coluna >= 0 && static_cast<std::size_t>(coluna) < m_colunas.size() &&
        !m_colunas[static_cast<std::size_t>(coluna)].ordenavel)
        return;
    platform::Field* f = m_model->fieldAt(coluna);
    // Without a field, or for a memo or blob field, nothing is sorted.
    if (f == nullptr || f->dataType() == platform::FieldType::Memo || f->dataType() == platform::FieldType::Blob)
        return;
    app::ORDENA_GRID(f->dataSet(), f->fieldName());
}

void GradeRegistro::mouseDoubleClickEvent(QMouseEvent* event)
{
    // When a double-click opens the editor, the base class handles it and no signal goes out.
    if (editTriggers() & QAbstractItemView::DoubleClicked) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // A left double-click on the empty area below the rows emits nothing.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT duploClique();
}

} // namespace app
