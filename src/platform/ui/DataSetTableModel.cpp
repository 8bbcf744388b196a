/*
 * Presents a ClientDataSet to Qt item views as a flat table in which row r is record r + 1. A
 * listener registered in setDataSet routes the dataset's events to refreshLayout, syncCurrentRow
 * and single-row repaints. Row values are read through rowValues into a bounded cache that every
 * layout change empties. layoutColumns builds the shown columns and their field indexes without
 * touching state, so refreshLayout can compare them before applyColumns installs them.
 * m_currentRow follows the dataset's cursor, linkView keeps a view's current cell in step both
 * ways, and edits and marks go back through moveTo and writeField, with failures raised as
 * editFailed.
 */
#include "platform/ui/DataSetTableModel.h"

#include "platform/BgrColor.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldValue.h"
#include "platform/report/DisplayFormat.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace platform::ui {

namespace {

// The text the mark field holds for a marked record; any other text, Unmarked included, counts as
// not marked.
const QString Marked = QStringLiteral("S");
const QString Unmarked = QStringLiteral("N");

// Enough rows for a few screens of scrolling back and forth; beyond it the
// cache starts again rather than growing with the dataset.
constexpr int CacheRows = 2048;

// Holds back the dataset's notifications during a change of several steps;
// the grids hear one layout change at the end.
class ControlsDisabled
{
public:
    // As a local in markOnly's try block, it is destroyed during unwinding before the catch runs,
    // so controls are enabled again even when a step throws.
    explicit ControlsDisabled(ClientDataSet& ds) : m_ds(ds) { m_ds.disableControls(); }
    ~ControlsDisabled() { m_ds.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    ClientDataSet& m_ds;
};

// Blanks around the name and letter case are ignored: " Valor" matches "valor". A string naming
// several fields is compared as a whole.
bool sameFields(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

DataSetTableModel::DataSetTableModel(QObject* parent)
    : QAbstractTableModel(parent), m_oddColor(bgrColor(bgr::OddRow)), m_evenColor(bgrColor(bgr::EvenRow))
{
}

DataSetTableModel::DataSetTableModel(ClientDataSet* dataSet, QObject* parent) : DataSetTableModel(parent)
{
    setDataSet(dataSet);
}

// Unregisters so the dataset never calls the listener lambda, which captures this, after the model
// is gone.
DataSetTableModel::~DataSetTableModel()
{
    if (m_dataSet)
        m_dataSet->removeListener(m_listenerId);
}

void DataSetTableModel::setDataSet(ClientDataSet* dataSet)
{
    // With the same dataset there is no reset, so views keep their state.
    if (dataSet == m_dataSet)
        return;
    beginResetModel();
    if (m_dataSet)
        m_dataSet->removeListener(m_listenerId);
    m_dataSet = dataSet;
    m_listenerId = 0;
    if (m_dataSet)
        m_listenerId = m_dataSet->addListener([this](DataSetEvent event) { onDataSetEvent(event); });
    m_cache.clear();
    m_active = m_dataSet && m_dataSet->isActive();
    applyColumns(layoutColumns(m_active));
    m_rowCount = m_active ? m_dataSet->recordCount() : 0;
    // Set to -1 so that syncCurrentRow treats the dataset's cursor as a change and repaints that
    // row.
    m_currentRow = -1;
    endResetModel();
    syncCurrentRow();
    // Emitted even when syncCurrentRow found no change, so linked views, whose current index the
    // reset cleared, follow again.
    Q_EMIT currentRowChanged(m_currentRow);
}

void DataSetTableModel::setColumns(std::vector<DataSetColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_cache.clear();
    applyColumns(layoutColumns(m_active));
    endResetModel();
    // The reset cleared the views' current index; this signal lets linkView's follow put it back
    // on the same row.
    Q_EMIT currentRowChanged(m_currentRow);
}

DataSetTableModel::ColumnLayout DataSetTableModel::layoutColumns(bool active) const
{
    ColumnLayout out;
    out.shown = m_columns;
    // With no configured columns there is one column per dataset field, in the dataset's field
    // order, each titled by its field name.
    if (out.shown.empty() && m_dataSet) {
        for (const QString& name : m_dataSet->fieldNames()) {
            DataSetColumn c;
            c.fieldName = name;
            out.shown.push_back(std::move(c));
        }
    }
    out.fieldIndexes.assign(out.shown.size(), -1);
    for (std::size_t i = 0; i < out.shown.size(); ++i) {
        DataSetColumn& c = out.shown[i];
        // A closed dataset or an unknown field name leaves index -1; such columns show empty text
        // and cannot be edited.
        const Field* f = active ? m_dataSet->findField(c.fieldName) : nullptr;
        if (f)
            out.fieldIndexes[i] = f->index();
        if (c.title.isEmpty())
            c.title = c.fieldName;
        // An explicit horizontal alignment wins; otherwise numeric fields go right and everything
        // else, unmatched columns included, goes left.
        if (!(c.alignment & Qt::AlignHorizontal_Mask))
            c.alignment |= (f && isNumericType(f->dataType())) ? Qt::AlignRight : Qt::AlignLeft;
    }
    return out;
}

void DataSetTableModel::applyColumns(ColumnLayout layout)
{
    m_shown = std::move(layout.shown);
    m_fieldIndexes = std::move(layout.fieldIndexes);
}

int DataSetTableModel::columnOfField(const QString& fieldName) const
{
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        if (sameFields(m_shown[i].fieldName, fieldName))
            return static_cast<int>(i);
    }
    return -1;
}

Field* DataSetTableModel::fieldAt(int column) const
{
    if (!m_active || column < 0 || column >= static_cast<int>(m_fieldIndexes.size()))
        return nullptr;
    const int fi = m_fieldIndexes[static_cast<std::size_t>(column)];
    // A column whose name matched no field gives null.
    return fi < 0 ? nullptr : &m_dataSet->field(fi);
}

void DataSetTableModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void DataSetTableModel::setRowColors(const QColor& odd, const QColor& even)
{
    m_oddColor = odd;
    m_evenColor = even;
    // Only the background role changes, so views need not read the values again.
    if (m_rowCount > 0 && !m_shown.empty())
        Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void DataSetTableModel::setCurrentRowColor(const QColor& color)
{
    m_currentColor = color;
    emitRowChanged(m_currentRow);
}

void DataSetTableModel::setMarkField(const QString& fieldName)
{
    m_markField = fieldName;
    // All roles are repainted, since the mark decides both the check state and whether the column
    // shows text.
    if (m_rowCount > 0 && !m_shown.empty())
        Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

void DataSetTableModel::setMarkKind(MarkKind kind)
{
    m_markKind = kind;
    if (m_rowCount > 0 && !m_shown.empty())
        Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

bool DataSetTableModel::isMarkColumn(int column) const
{
    return m_markKind != MarkKind::None && !m_markField.isEmpty() && column >= 0 &&
           column < static_cast<int>(m_shown.size()) &&
           sameFields(m_shown[static_cast<std::size_t>(column)].fieldName, m_markField);
}

bool DataSetTableModel::isMarked(int row) const
{
    const Field* mark = m_active && !m_markField.isEmpty() ? m_dataSet->findField(m_markField) : nullptr;
    if (!mark)
        return false;
    // Goes through rowValues, so the row being edited shows its unposted mark.
    const std::vector<QVariant>* values = rowValues(row);
    if (!values)
        return false;
    return fieldvalue::toText((*values)[static_cast<std::size_t>(mark->index())], mark->dataType()) == Marked;
}

bool DataSetTableModel::toggleMark(int row)
{
    if (m_markKind == MarkKind::None || !m_active || row < 0 || row >= m_rowCount || !m_dataSet->findField(m_markField))
        return false;
    // Radio marks are only ever set: choosing a row marks it and clears the others.
    if (m_markKind == MarkKind::RadioButton)
        return markOnly(row);
    // Read on the record itself: the row may not be readable from here while
    // the dataset is being edited.
    if (!moveTo(row))
        return false;
    // "S" becomes "N"; any other text, blanks included, becomes "S".
    return setMark(row, m_dataSet->fieldByName(m_markField).asString() != Marked);
}

SortMark DataSetTableModel::sortMark(int column) const
{
    if (!m_active || column < 0 || column >= static_cast<int>(m_shown.size()))
        return SortMark::None;
    const QString& field = m_shown[static_cast<std::size_t>(column)].fieldName;
    // With a named index chosen, its definition decides, and a name containing "Dec" counts as
    // descending. Otherwise the plain index field list must equal the column's field as a whole
    // string, so a list of several fields matches no single column.
    if (!m_dataSet->indexDefs().isEmpty() && !m_dataSet->indexName().isEmpty()) {
        const IndexDef* def = m_dataSet->indexDefs().find(m_dataSet->indexName());
        if (!def || !sameFields(def->fields, field))
            return SortMark::None;
        return def->name.contains(QStringLiteral("Dec")) ? SortMark::Descending : SortMark::Ascending;
    }
    return sameFields(m_dataSet->indexFieldNames(), field) ? SortMark::Ascending : SortMark::None;
}

// ------------------------------------------------------------------ cursor

void DataSetTableModel::setCurrentRow(int row)
{
    // Checks both counts, since the dataset can already hold fewer records than the model shows
    // before refreshLayout runs.
    if (!m_active || row < 0 || row >= m_rowCount || row >= m_dataSet->recordCount())
        return;
    // When already on the record no move is made; during an insert the move is always attempted.
    if (m_dataSet->state() != DataSetState::Insert && row == m_dataSet->recNo() - 1)
        return;
    try {
        // m_currentRow is not changed here; syncCurrentRow sets it from the dataset's cursor.
        m_dataSet->setRecNo(row + 1);
    } catch (const Error& e) {
        // The edit being left could not be posted: the cursor stays on it.
        Q_EMIT editFailed(e.message());
        // Resends the unchanged row so linked views move their current cell back to the record
        // still being edited.
        Q_EMIT currentRowChanged(m_currentRow);
    }
}

void DataSetTableModel::syncCurrentRow()
{
    int row = -1;
    // Clamped to the model's rows: recNo 10 with 8 rows gives row 7, and with no rows the result
    // is -1.
    if (m_active && !m_dataSet->isEmpty()) {
        // A record being inserted is not a row yet; the grid stays where it was.
        if (m_dataSet->state() == DataSetState::Insert)
            row = std::min(m_currentRow, m_rowCount - 1);
        else
            row = std::min(m_dataSet->recNo() - 1, m_rowCount - 1);
    }
    if (row == m_currentRow)
        return;
    const int old = m_currentRow;
    m_currentRow = row;
    // Both rows repaint, as the current-row color moves from one to the other.
    emitRowChanged(old);
    emitRowChanged(row);
    Q_EMIT currentRowChanged(row);
}

void DataSetTableModel::emitRowChanged(int row)
{
    if (row >= 0 && row < m_rowCount && !m_shown.empty())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetTableModel::linkView(QAbstractItemView* view)
{
    // Widths are applied now and again after every reset, which can bring other columns.
    applyWidths(view);
    connect(this, &QAbstractItemModel::modelReset, view, [this, view] { applyWidths(view); });

    // Shared by both lambdas so the last column the user was on survives a reset that clears the
    // current index.
    auto lastColumn = std::make_shared<int>(0);
    if (QItemSelectionModel* sm = view->selectionModel()) {
        connect(sm, &QItemSelectionModel::currentChanged, this,
                [this, lastColumn](const QModelIndex& current, const QModelIndex&) {
                    if (!current.isValid())
                        return;
                    *lastColumn = current.column();
                    // This check stops the loop back from follow, which sets the current index to
                    // m_currentRow.
                    if (current.row() != m_currentRow)
                        setCurrentRow(current.row());
                });
    }
    auto follow = [this, view, lastColumn](int row) {
        QItemSelectionModel* sm = view->selectionModel();
        // The view may have been given another model since it was linked.
        if (!sm || sm->model() != this)
            return;
        if (row < 0) {
            sm->clearCurrentIndex();
            return;
        }
        const QModelIndex current = sm->currentIndex();
        // When the view is already on the row there is no reselect, so the user's column and
        // selection stay.
        if (current.isValid() && current.row() == row)
            return;
        // After a reset, the remembered column is used, clamped to the current column count; the
        // result is -1 when there are no columns.
        const int column = current.isValid() ? current.column() : std::min(*lastColumn, columnCount() - 1);
        if (column < 0)
            return;
        const QModelIndex target = index(row, column);
        sm->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(target);
    };
    // Connected with the view as context, so the connection ends when the view is destroyed.
    connect(this, &DataSetTableModel::currentRowChanged, view, follow);
    follow(m_currentRow);
}

void DataSetTableModel::applyWidths(QAbstractItemView* view) const
{
    auto* table = qobject_cast<QTableView*>(view);
    if (!table)
        return;
    // A column is never narrower than its title, so no title is read cut
    // ("Data de Geração", a field's own name where no title is given).
    QHeaderView* titles = table->horizontalHeader();
    const QFontMetrics metrics(titles->font());
    // Room around the text: twice the style's header margin plus 6 pixels.
    const int margin = 2 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles) + 6;
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        const int column = static_cast<int>(i);
        const int title = metrics.horizontalAdvance(headerData(column, Qt::Horizontal).toString()) + margin;
        const int given = m_shown[i].width > 0 ? m_shown[i].width : titles->sectionSize(column);
        // A configured width, or else the present section size, but never below the title: a
        // 60-pixel column whose title needs 94 pixels gets 94.
        titles->resizeSection(column, std::max(given, title));
    }
}

// ------------------------------------------------------------------ notifications

void DataSetTableModel::onDataSetEvent(DataSetEvent event)
{
    switch (event) {
    case DataSetEvent::LayoutChanged:
        refreshLayout();
        break;
    case DataSetEvent::DataChanged:
        // Only the current row's cached values are dropped and repainted.
        if (m_currentRow >= 0)
            m_cache.remove(m_currentRow);
        emitRowChanged(m_currentRow);
        break;
    case DataSetEvent::CursorMoved:
        syncCurrentRow();
        break;
    case DataSetEvent::StateChanged:
        // The edit buffer of the current row is gone or has just begun.
        if (m_currentRow >= 0)
            m_cache.remove(m_currentRow);
        emitRowChanged(m_currentRow);
        break;
    }
}

// Order, filter, rows or structure changed. No row is read here: the view asks
// again for the rows it shows.
void DataSetTableModel::refreshLayout()
{
    const bool active = m_dataSet && m_dataSet->isActive();
    // Nothing is applied yet: the new layout is compared with the old one first.
    const int rows = active ? m_dataSet->recordCount() : 0;
    ColumnLayout columns = layoutColumns(active);
    m_cache.clear();

    // The same rows in another order or with other values: the view keeps its
    // scroll position and any open editor. More rows (a log that grows while
    // a run fills it): they are added at the end and the rows before them
    // read again, and the view keeps its place too. Fewer rows, or other
    // columns: the view starts again.
    const bool sameColumns = columns.fieldIndexes == m_fieldIndexes && columns.shown.size() == m_shown.size();
    // Same row count and same columns: persistent indexes survive, and titles are refreshed in
    // case they changed.
    if (active == m_active && rows == m_rowCount && sameColumns) {
        Q_EMIT layoutAboutToBeChanged();
        applyColumns(std::move(columns));
        Q_EMIT layoutChanged();
        if (!m_shown.empty())
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    } else if (active && m_active && rows > m_rowCount && sameColumns) {
        const int before = m_rowCount;
        applyColumns(std::move(columns));
        beginInsertRows(QModelIndex(), before, rows - 1);
        m_rowCount = rows;
        endInsertRows();
        if (before > 0 && !m_shown.empty())
            Q_EMIT dataChanged(index(0, 0), index(before - 1, columnCount() - 1));
    } else {
        beginResetModel();
        applyColumns(std::move(columns));
        m_active = active;
        m_rowCount = rows;
        endResetModel();
    }
    const int before = m_currentRow;
    syncCurrentRow();
    // The view lost or may have moved its current cell: give it back.
    if (m_currentRow == before)
        Q_EMIT currentRowChanged(m_currentRow);
}

// ------------------------------------------------------------------ reading


const std::vector<QVariant>* DataSetTableModel::rowValues(int row) const
{
    // Null when the dataset is closed, the row is out of range, or the row lies past the dataset's
    // own count before the model has caught up.
    if (!m_active || row < 0 || row >= m_rowCount || row >= m_dataSet->recordCount())
        return nullptr;
    const DataSetState state = m_dataSet->state();
    if (state == DataSetState::Edit && row == m_dataSet->recNo() - 1) {
        // The edit buffer, as it is being typed.
        m_scratch = m_dataSet->rowAt(row + 1);
        return &m_scratch;
    }
    if (const auto it = m_cache.constFind(row); it != m_cache.constEnd())
        return &*it;
    // A full cache is dropped whole rather than evicting single rows; any pointer returned earlier
    // is invalid after this.
    if (m_cache.size() >= CacheRows)
        m_cache.clear();
    // rowAt takes the 1-based record number.
    return &*m_cache.insert(row, m_dataSet->rowAt(row + 1));
}

QString DataSetTableModel::displayText(int column, const QVariant& value) const
{
    const DataSetColumn& c = m_shown[static_cast<std::size_t>(column)];
    // A column's display format takes precedence over the field's own text conversion.
    if (!c.displayFormat.isEmpty())
        return report::formatValue(value, c.displayFormat);
    const Field* f = fieldAt(column);
    return f ? fieldvalue::toText(value, f->dataType()) : QString();
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    const DataSetColumn& c = m_shown[static_cast<std::size_t>(column)];

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::CheckStateRole: {
        const bool mark = isMarkColumn(column);
        // The mark column shows its mark, not its text; the others have no mark.
        if ((role == Qt::CheckStateRole && !mark) || (role == Qt::DisplayRole && mark))
            return {};
        const Field* f = fieldAt(column);
        const std::vector<QVariant>* values = f ? rowValues(row) : nullptr;
        // With no matching field or no readable row, the text roles return empty text and the
        // check role returns no state at all.
        if (!values)
            return role == Qt::CheckStateRole ? QVariant() : QVariant(QString());
        const QVariant& v = (*values)[static_cast<std::size_t>(f->index())];
        // Checked exactly when the field's text is "S".
        if (role == Qt::CheckStateRole)
            return fieldvalue::toText(v, f->dataType()) == Marked ? Qt::Checked : Qt::Unchecked;
        // Editors get the field's plain text, never the column's display format.
        if (role == Qt::EditRole)
            return fieldvalue::toText(v, f->dataType());
        return displayText(column, v);
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(c.alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (row == m_currentRow && m_currentColor.isValid())
            return m_currentColor;
        // Shaded by record number: row r is record r + 1.
        return (row + 1) % 2 == 1 ? m_oddColor : m_evenColor;
    default:
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const DataSetColumn& c = m_shown[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.title;
    case Qt::TextAlignmentRole:
        return static_cast<int>(c.titleAlignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DataSetTableModel::editable(int column) const
{
    // The mark column changes only through its check state, never as text; Blob fields are never
    // editable.
    if (m_readOnly || isMarkColumn(column))
        return false;
    const Field* f = fieldAt(column);
    return f && !m_shown[static_cast<std::size_t>(column)].readOnly && f->dataType() != FieldType::Blob;
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Checkable only while m_marksEditable is set.
    if (isMarkColumn(index.column()) && m_marksEditable)
        f |= Qt::ItemIsUserCheckable;
    if (editable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_rowCount || !m_active)
        return false;
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::CheckStateRole) {
        if (!isMarkColumn(column) || !m_marksEditable)
            return false;
        const bool marked = value.toInt() == Qt::Checked;
        // A radio mark cannot be cleared by unchecking: that returns false and changes nothing.
        if (m_markKind == MarkKind::RadioButton)
            return marked && markOnly(row);
        return setMark(row, marked);
    }
    if (role != Qt::EditRole || !editable(column))
        return false;
    // editable already proved the column has a field, so the index here is not -1.
    return writeField(row, m_fieldIndexes[static_cast<std::size_t>(column)], value);
}

// ------------------------------------------------------------------ writing

bool DataSetTableModel::moveTo(int row, bool browse)
{
    // In Insert state setRecNo is always called, even for the same number; browse also posts an
    // edit pending on this very row.
    try {
        // Moving posts the pending edit of the record left, as any move does.
        if (m_dataSet->state() == DataSetState::Insert || row != m_dataSet->recNo() - 1)
            m_dataSet->setRecNo(row + 1);
        else if (browse && m_dataSet->state() == DataSetState::Edit)
            m_dataSet->post();
        return true;
    } catch (const Error& e) {
        // The user's pending edit stays, to be corrected.
        Q_EMIT editFailed(e.message());
        return false;
    }
}

bool DataSetTableModel::writeField(int row, int fieldIndex, const QVariant& value)
{
    if (!moveTo(row))
        return false;
    try {
        m_dataSet->edit();
        Field& f = m_dataSet->field(fieldIndex);
        // Text goes through setAsString so the field's own text conversion applies; other values
        // are set as they are.
        if (value.metaType().id() == QMetaType::QString)
            f.setAsString(value.toString());
        else
            f.setValue(value);
        m_dataSet->post();
        return true;
    } catch (const Error& e) {
        // Cancels the half-done edit so the dataset is back in Browse before the error is
        // reported.
        if (m_dataSet->state() != DataSetState::Browse)
            m_dataSet->cancel();
        Q_EMIT editFailed(e.message());
        return false;
    }
}

bool DataSetTableModel::setMark(int row, bool marked)
{
    const Field* f = m_dataSet->findField(m_markField);
    return f && writeField(row, f->index(), marked ? Marked : Unmarked);
}

// Unmarks every other marked record one by one instead of backing out the
// dataset's pending changes: the marks of a search live beside the user's
// other changes, which must survive the choice of a row.
bool DataSetTableModel::markOnly(int row)
{
    ClientDataSet& ds = *m_dataSet;
    Field& mark = ds.fieldByName(m_markField);
    // Moving with browse posts any pending edit first, so a failure to post is reported before any
    // mark changes.
    if (!moveTo(row, true))
        return false;
    bool filterOff = false;
    try {
        ControlsDisabled quiet(ds);
        const Bookmark target = ds.bookmark();
        if (ds.isFiltered()) {
            // Records hidden by the filter are unmarked too; filterOff lets the catch restore the
            // filter.
            ds.setFiltered(false);
            filterOff = true;
        }
        std::vector<Bookmark> others;
        // Marked records are gathered in one pass and changed in a second, so no record is edited
        // while the scan walks the dataset.
        for (ds.first(); !ds.eof(); ds.next()) {
            if (mark.asString() == Marked && ds.bookmark().record != target.record)
                others.push_back(ds.bookmark());
        }
        auto setTo = [&](const QString& text) {
            ds.edit();
            mark.setAsString(text);
            ds.post();
        };
        for (const Bookmark& b : others) {
            ds.gotoBookmark(b);
            setTo(Unmarked);
        }
        ds.gotoBookmark(target);
        // The chosen record is written only when it is not already marked.
        if (mark.asString() != Marked)
            setTo(Marked);
        if (filterOff) {
            // Cleared first so the catch does not turn the filter on a second time if re-enabling
            // throws.
            filterOff = false;
            ds.setFiltered(true);
        }
        ds.gotoBookmark(target);
        return true;
    } catch (const Error& e) {
        // Cancels only when an edit or insert is open; the unmarks already posted stay.
        if (ds.state() != DataSetState::Browse)
            ds.cancel();
        if (filterOff)
            ds.setFiltered(true);
        Q_EMIT editFailed(e.message());
        return false;
    }
}

// Sets the same color for the Active and Inactive groups, so the selection keeps it when the view
// loses focus; selected text is black.
void setSelectionColor(QAbstractItemView& view, const QColor& color)
{
    QPalette palette = view.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, color);
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    view.setPalette(palette);
}

} // namespace platform::ui
