#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class QAbstractItemView;

namespace platform {
class ClientDataSet;
class Field;
enum class DataSetEvent;
} // namespace platform

namespace platform::ui {

// One column of a data grid: the field it shows and how.
struct DataSetColumn
{
    QString fieldName;
    // Caption of the title; empty: the field name.
    QString title;
    // Pixels; 0 leaves the view's width.
    int width = 0;
    // Empty: numbers to the right, everything else to the left.
    Qt::Alignment alignment = {};
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    bool readOnly = false;
    // A display format in the forms the reports use ("#,0.00", "dd/mm/yyyy");
    // empty: the field's own text form.
    QString displayFormat;
};

// How the mark column of a grid behaves.
enum class MarkKind
{
    None,
    CheckBox,    // every row marked on its own
    RadioButton, // one marked row
};

// What a title shows of the dataset's order.
enum class SortMark
{
    None,
    Ascending,
    Descending,
};

// The rows of an in-memory dataset as a Qt table: one row per record that
// passes the filter, in the dataset's current order (row r is record number
// r + 1), one column per DataSetColumn (every field when none are given).
// Cells show the field's text form; editable columns write through the
// dataset (edit, set, post). The model follows the dataset's notifications
// and keeps the view's current row and the dataset's cursor together.
//
// Rows are read on demand, only those the view paints, so that a query of
// a hundred thousand rows opens at once. While the dataset is being edited,
// rows other than the current one show what was last read of them and are
// refreshed when it returns to browsing. A record being inserted becomes a
// row when it is posted.
//
// Backgrounds (BackgroundRole): the current row in its own colour when one is
// set; the others shade by record number, odd and even.
//
// The dataset is not owned; it must outlive the model or be detached first
// (setDataSet(nullptr)).
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetTableModel(QObject* parent = nullptr);
    explicit DataSetTableModel(ClientDataSet* dataSet, QObject* parent = nullptr);
    ~DataSetTableModel() override;

    void setDataSet(ClientDataSet* dataSet);
    ClientDataSet* dataSet() const { return m_dataSet; }

    // Empty: one column per field of the dataset, as it is opened.
    void setColumns(std::vector<DataSetColumn> columns);
    // The columns shown now (the fields' own when none were given).
    const std::vector<DataSetColumn>& columns() const { return m_shown; }
    // The first column showing the field (ignoring case), or -1.
    int columnOfField(const QString& fieldName) const;
    // The field of a column, or nullptr when the dataset is closed or lacks it.
    Field* fieldAt(int column) const;

    // A read-only model refuses every edit but the marks.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    void setRowColors(const QColor& odd, const QColor& even);
    const QColor& oddRowColor() const { return m_oddColor; }
    const QColor& evenRowColor() const { return m_evenColor; }
    // An invalid colour: the current row shades like the others.
    void setCurrentRowColor(const QColor& color);
    const QColor& currentRowColor() const { return m_currentColor; }

    // ---- mark column: a field holding "S" (marked) or anything else
    void setMarkField(const QString& fieldName);
    const QString& markField() const { return m_markField; }
    void setMarkKind(MarkKind kind);
    MarkKind markKind() const { return m_markKind; }
    // Marks may be changed through the model (CheckStateRole, toggleMark).
    void setMarksEditable(bool editable) { m_marksEditable = editable; }
    bool marksEditable() const { return m_marksEditable; }
    bool isMarkColumn(int column) const;
    bool isMarked(int row) const;
    // A check box turns from "S" to "N" and back; a radio button marks the
    // row and unmarks every other record (filtered out ones too), keeping
    // every other pending change. Returns false when nothing could change.
    bool toggleMark(int row);

    // The sort state of a column's field in the dataset's current order:
    // with index definitions and a current index, the column is sorted when
    // its field is the index's fields, descending when the index name holds
    // "Dec"; otherwise when its field is the index field names, ascending.
    SortMark sortMark(int column) const;

    // The dataset's current record as a row; -1 when there is none.
    int currentRow() const { return m_currentRow; }
    // Moves the dataset's cursor (posting a pending edit, as any move does).
    void setCurrentRow(int row);
    // Keeps the view's current cell on the dataset's current record both
    // ways, and gives the view the columns' widths. Call after view->setModel.
    void linkView(QAbstractItemView* view);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    void currentRowChanged(int row);
    // A change the dataset refused (a required field, a wrong value); the
    // dataset is back in browse state without it.
    void editFailed(const QString& message);

private:
    void onDataSetEvent(DataSetEvent event);
    struct ColumnLayout
    {
        std::vector<DataSetColumn> shown;
        std::vector<int> fieldIndexes;
    };

    void refreshLayout();
    ColumnLayout layoutColumns(bool active) const;
    void applyColumns(ColumnLayout layout);
    void syncCurrentRow();
    void emitRowChanged(int row);
    // The values of a row's columns; nullptr when the row cannot be read now.
    const std::vector<QVariant>* rowValues(int row) const;
    QString displayText(int column, const QVariant& value) const;
    bool editable(int column) const;
    // Makes the row the dataset's current record, in browse state when asked;
    // false (editFailed sent) when a pending edit could not be posted.
    bool moveTo(int row, bool browse = false);
    bool writeField(int row, int fieldIndex, const QVariant& value);
    bool setMark(int row, bool marked);
    bool markOnly(int row);
    void applyWidths(QAbstractItemView* view) const;

    ClientDataSet* m_dataSet = nullptr;
    int m_listenerId = 0;
    std::vector<DataSetColumn> m_columns;
    std::vector<DataSetColumn> m_shown;
    std::vector<int> m_fieldIndexes; // per shown column; -1 when the dataset lacks it
    bool m_active = false;
    int m_rowCount = 0;
    int m_currentRow = -1;
    bool m_readOnly = false;

    QColor m_oddColor;
    QColor m_evenColor;
    QColor m_currentColor;

    QString m_markField;
    MarkKind m_markKind = MarkKind::None;
    bool m_marksEditable = true;

    mutable QHash<int, std::vector<QVariant>> m_cache;
    mutable std::vector<QVariant> m_scratch;
    // Some row was painted blank while it could not be read.
};

// Gives a view the colour of its selected or focused cells, with black text,
// whether or not the view has the focus.
void setSelectionColor(QAbstractItemView& view, const QColor& color);

} // namespace platform::ui
