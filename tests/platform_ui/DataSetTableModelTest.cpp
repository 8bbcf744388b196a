/*
 * Tests for DataSetTableModel, which shows a ClientDataSet as a Qt item model: each row is a
 * record in the dataset's current order and filter, and each column is a field or a configured
 * DataSetColumn. The tests drive the dataset directly (sorting, filtering, appending, editing,
 * moving the cursor) and check which model signals fire and what cells read. They also push
 * changes the other way through setData, toggleMark and a linked QTableView, and check that these
 * land in the dataset. fill builds the same four supplier records for most tests, and Signals
 * counts the model's resets, layout changes and data changes and records each reported current
 * row.
 */
#include "platform/ui/DataSetTableModel.h"

#include "platform/BgrColor.h"
#include "platform/data/ClientDataSet.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using platform::ui::DataSetColumn;
using platform::ui::DataSetTableModel;
using platform::ui::MarkKind;
using platform::ui::SortMark;

namespace {

// Suppliers as a search window lists them.
void fill(ClientDataSet& ds)
{
    // NOME holds at most 30 characters and is required (the test at 566 expects an empty name to
    // be refused). CK is a one-character field that starts as "N" on every row and serves as the
    // mark field in the mark tests.
    FieldDefs& d = ds.fieldDefs();
    d.add(QStringLiteral("CODIGO"), FieldType::Integer);
    d.add(QStringLiteral("NOME"), FieldType::String, 30, true);
    d.add(QStringLiteral("VALOR"), FieldType::Float);
    d.add(QStringLiteral("DATA"), FieldType::Date);
    d.add(QStringLiteral("CK"), FieldType::String, 1);
    ds.createDataSet();
    // The append order is the natural order, Dora, Bia, Caio, Ana, which the expected column lists
    // repeat whenever no index is set.
    ds.appendRecord({1, "Dora", 1234.5, QDate(2016, 3, 1), "N"});
    ds.appendRecord({2, "Bia", 10.0, QDate(2016, 1, 20), "N"});
    ds.appendRecord({3, "Caio", -2.25, QDate(2015, 12, 31), "N"});
    ds.appendRecord({4, "Ana", 0.0, QDate(2016, 2, 1), "N"});
    // As read from the database: nothing pending.
    ds.mergeChangeLog();
    // Puts the cursor on record 1, so the model's current row starts at 0.
    ds.first();
}

QString text(const DataSetTableModel& m, int row, int column)
{
    return m.data(m.index(row, column)).toString();
}

QStringList column(const DataSetTableModel& m, int c)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << text(m, r, c);
    return out;
}

// Each counter grows once per signal. currentRows keeps every row that currentRowChanged reports,
// in order, so a test can tell which cursor moves the model followed.
struct Signals
{
    int resets = 0;
    int layouts = 0;
    int changed = 0;
    std::vector<int> currentRows;

    explicit Signals(DataSetTableModel& m)
    {
        QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&m, &QAbstractItemModel::layoutChanged, [this] { ++layouts; });
        QObject::connect(&m, &QAbstractItemModel::dataChanged, [this] { ++changed; });
        QObject::connect(&m, &DataSetTableModel::currentRowChanged, [this](int r) { currentRows.push_back(r); });
    }
};

} // namespace

// With no columns set, the five fields give five columns, titled by field name. Display text uses
// a comma as the decimal separator and day/month/year dates: 1234.5 reads "1234,5" and 2016-03-01
// reads "01/03/2016". Numeric fields align right and strings align left.
TEST(DataSetTableModel, EveryFieldIsAColumnByDefaultWithItsTextForm)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    ASSERT_EQ(m.rowCount(), 4);
    ASSERT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    EXPECT_EQ(text(m, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(text(m, 0, 1), QStringLiteral("Dora"));
    EXPECT_EQ(text(m, 0, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(text(m, 0, 3), QStringLiteral("01/03/2016"));
    EXPECT_EQ(text(m, 2, 2), QStringLiteral("-2,25"));
    // Masks off the vertical flags so that only the horizontal alignment is compared.
    const auto align = [&](int c) {
        return m.data(m.index(0, c), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(0), Qt::AlignRight);
    EXPECT_EQ(align(2), Qt::AlignRight);
    EXPECT_EQ(align(1), Qt::AlignLeft);
}

// setColumns replaces the default columns. Field names match without regard to case: "valor" finds
// VALOR, and columnOfField("nome") gives 1. A column with no title shows its field name. The
// "#,0.00" format turns 1234.5 into "1.234,50". A column whose field does not exist reads as empty
// text, and fieldAt gives null for it.
TEST(DataSetTableModel, ColumnsGiveTitleFormatAlignmentAndMissingFieldsStayBlank)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    DataSetColumn valor;
    valor.fieldName = QStringLiteral("valor");
    valor.title = QStringLiteral("Valor (R$)");
    valor.displayFormat = QStringLiteral("#,0.00");
    valor.alignment = Qt::AlignCenter;
    DataSetColumn nome;
    nome.fieldName = QStringLiteral("NOME");
    DataSetColumn gone;
    gone.fieldName = QStringLiteral("SEM_CAMPO");
    m.setColumns({valor, nome, gone});
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Valor (R$)"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    EXPECT_EQ(column(m, 0), (QStringList{"1.234,50", "10,00", "-2,25", "0,00"}));
    EXPECT_EQ(text(m, 0, 1), QStringLiteral("Dora"));
    EXPECT_EQ(text(m, 0, 2), QString());
    EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(m.columnOfField(QStringLiteral("nome")), 1);
    EXPECT_EQ(m.fieldAt(2), nullptr);
}

// A new index keeps the same rows in a new order, so the model emits layoutChanged and no reset. A
// filter changes the row count from 4 to 3, which resets the model. After close there are no rows,
// but the five columns stay and the current row is -1.
TEST(DataSetTableModel, FilterAndOrderOfTheDatasetAreTheRows)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    Signals s(m);

    ds.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(column(m, 1), (QStringList{"Ana", "Bia", "Caio", "Dora"}));
    // Same rows in another order: the view keeps its place.
    EXPECT_EQ(s.resets, 0);
    EXPECT_EQ(s.layouts, 1);

    ds.setFilter(QStringLiteral("VALOR >= 0"));
    ds.setFiltered(true);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(column(m, 1), (QStringList{"Ana", "Bia", "Dora"}));
    EXPECT_EQ(s.resets, 1);

    ds.close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.currentRow(), -1);
}

// Posting a record appended at the end must arrive as a single rowsInserted covering row 4 only
// (the fifth row, zero-based). It must not reset the model, so a view that is already scrolled
// keeps its place.
TEST(DataSetTableModel, RowsPostedAtTheEndAreInsertedWithoutStartingTheViewAgain)
{
    ClientDataSet ds(QStringLiteral("CdsLog"));
    fill(ds);
    DataSetTableModel m(&ds);
    Signals s(m);
    int inserted = 0;
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        EXPECT_EQ(first, 4);
        EXPECT_EQ(last, 4);
        ++inserted;
    });

    // A log being filled while a run goes on: one posted row at a time.
    ds.append();
    ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(5);
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Eva"));
    ds.post();

    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(s.resets, 0);
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(column(m, 1), (QStringList{"Dora", "Bia", "Caio", "Ana", "Eva"}));
}

// column(m, 1) reads every row on each step of the loop, so any cursor move made by the model
// would break the walk. The expected rows {1,2,3,0} come from: next moves to rows 1, 2 and 3; the
// last next only sets eof; first() returns to row 0.
TEST(DataSetTableModel, ReadingRowsLeavesTheCursorAndItsFlagsAlone)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    Signals s(m);
    // A loop that walks the dataset while the window repaints.
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next()) {
        seen << ds.fieldByName(QStringLiteral("NOME")).asString();
        column(m, 1);
    }
    EXPECT_EQ(seen, (QStringList{"Dora", "Bia", "Caio", "Ana"}));
    EXPECT_TRUE(ds.eof());
    ds.first();
    column(m, 0);
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);
    // Only the loop's own moves were followed.
    EXPECT_EQ(s.currentRows, (std::vector<int>{1, 2, 3, 0}));

    // A long run with the controls disabled still gets its rows painted.
    ds.disableControls();
    ds.setRecNo(2);
    EXPECT_EQ(text(m, 3, 1), QStringLiteral("Ana"));
    EXPECT_EQ(ds.recNo(), 2);
    ds.enableControls();
    EXPECT_EQ(m.currentRow(), 1);
}

// Record numbers start at 1 and rows at 0. Setting recNo 3 selects row 2 in the view, and
// selecting row 1 in the view sets recNo 2 ("Bia"). Sorted by NOME, Bia is still record 2. Sorted
// by VALOR (-2.25, 0, 10, 1234.5), Bia becomes record 3, so the view moves to row 2 and keeps
// column 1.
TEST(DataSetTableModel, CurrentRowFollowsTheCursorBothWays)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    QTableView view;
    view.setModel(&m);
    m.linkView(&view);
    EXPECT_EQ(view.currentIndex().row(), 0);

    ds.setRecNo(3);
    EXPECT_EQ(m.currentRow(), 2);
    EXPECT_EQ(view.currentIndex().row(), 2);

    view.setCurrentIndex(m.index(1, 1));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Bia"));

    // Re-sorting keeps the record current; the view goes where it went.
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(ds.recNo(), 2);
    ds.setIndexFieldNames(QStringLiteral("VALOR"));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(m.currentRow(), 2);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(view.currentIndex().column(), 1);

    // Fewer rows: the view starts again and still shows the current record.
    ds.setFilter(QStringLiteral("CODIGO <> 3"));
    ds.setFiltered(true);
    EXPECT_EQ(view.currentIndex().row(), ds.recNo() - 1);
    EXPECT_EQ(text(m, view.currentIndex().row(), 1), ds.fieldByName(QStringLiteral("NOME")).asString());
}

// setData moves the cursor to the cell's record, writes the field and posts, which leaves the
// dataset browsing on record 3 with the row marked Modified. The edit text for a float uses the
// display form ("1234,5"), and "99,9" is read back with a comma decimal.
TEST(DataSetTableModel, EditsThroughTheModelLandInTheDataset)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    QString failure;
    QObject::connect(&m, &DataSetTableModel::editFailed, [&](const QString& msg) { failure = msg; });

    EXPECT_TRUE(m.flags(m.index(2, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.setData(m.index(2, 1), QStringLiteral("Caio Souza")));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Caio Souza"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(text(m, 2, 1), QStringLiteral("Caio Souza"));
    EXPECT_EQ(m.data(m.index(0, 2), Qt::EditRole).toString(), QStringLiteral("1234,5"));
    EXPECT_TRUE(m.setData(m.index(0, 2), QStringLiteral("99,9")));
    EXPECT_EQ(text(m, 0, 2), QStringLiteral("99,9"));

    // A value the dataset refuses: reported, nothing changed, back to browsing.
    EXPECT_FALSE(m.setData(m.index(1, 0), QStringLiteral("abc")));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(text(m, 1, 0), QStringLiteral("2"));
    failure.clear();
    EXPECT_FALSE(m.setData(m.index(1, 1), QString()));
    EXPECT_FALSE(failure.isEmpty()) << "NOME is required";
    EXPECT_EQ(text(m, 1, 1), QStringLiteral("Bia"));
}

// A read-only column drops ItemIsEditable and refuses setData. setReadOnly(true) does the same for
// every column. A changeCount of 0 proves that neither refusal reached the dataset.
TEST(DataSetTableModel, ReadOnlyColumnsAndModelsRefuseEdits)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    DataSetColumn codigo;
    codigo.fieldName = QStringLiteral("CODIGO");
    codigo.readOnly = true;
    DataSetColumn nome;
    nome.fieldName = QStringLiteral("NOME");
    m.setColumns({codigo, nome});
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("9")));
    EXPECT_EQ(text(m, 0, 0), QStringLiteral("1"));
    m.setReadOnly(true);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 1), QStringLiteral("X")));
    EXPECT_EQ(ds.changeCount(), 0);
}

// Shading follows record numbers in the current filter and order. Without CODIGO 1 and sorted by
// NOME, the rows are Ana, Bia, Caio, which are records 1, 2 and 3, so the colours run odd, even,
// odd. The current record's row takes the current colour instead of its own.
TEST(DataSetTableModel, RowsShadeByRecordNumberAndTheCurrentRowByItsColour)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    const QColor odd = bgrColor(15134703);
    const QColor even = bgrColor(15726583);
    const QColor current = bgrColor(10280695);
    const auto bg = [&](int row) { return m.data(m.index(row, 1), Qt::BackgroundRole).value<QColor>(); };

    // Record numbers count in the current order and filter.
    ds.setFilter(QStringLiteral("CODIGO <> 1"));
    ds.setFiltered(true);
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(bg(0), odd);
    EXPECT_EQ(bg(1), even);
    EXPECT_EQ(bg(2), odd);

    m.setCurrentRowColor(current);
    ds.setRecNo(2);
    EXPECT_EQ(bg(0), odd);
    EXPECT_EQ(bg(1), current);
    EXPECT_EQ(bg(2), odd);

    // The first argument colours odd records and the second colours even ones. After the swap, row
    // 1 (record 2) shows the odd colour and row 2 (record 3) shows the even colour.
    m.setRowColors(even, odd);
    ds.setRecNo(1);
    EXPECT_EQ(bg(0), current);
    EXPECT_EQ(bg(1), odd);
    EXPECT_EQ(bg(2), even);
}

// Row 1 shows the unposted edit buffer ("Beatriz"). Reading row 3 must not move the cursor,
// because a move would end the edit; the state stays Edit on record 2. cancel must emit
// dataChanged so that row 1 repaints as "Bia".
TEST(DataSetTableModel, TheRowBeingEditedShowsTheBufferAndOthersStayReadable)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    Signals s(m);
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Beatriz"));
    EXPECT_EQ(text(m, 1, 1), QStringLiteral("Beatriz"));
    // Other rows are read without moving the cursor, so the edit stays open.
    EXPECT_EQ(text(m, 3, 1), QStringLiteral("Ana"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.recNo(), 2);
    const int before = s.changed;
    ds.cancel();
    EXPECT_GT(s.changed, before);
    EXPECT_EQ(text(m, 3, 1), QStringLiteral("Ana"));
    EXPECT_EQ(text(m, 1, 1), QStringLiteral("Bia"));
}

// A single index field name marks that column ascending, whatever its case. Two names give no
// mark. For a current index, only its name decides: a name ending in "Asc" marks ascending and one
// ending in "Dec" marks descending. PORNOME, built the same way as idxNOMEDec, still marks
// ascending. An index that exists but is not current leaves the index field names in charge.
TEST(DataSetTableModel, SortMarkFollowsTheCurrentIndex)
{
    const struct
    {
        const char* name;
        std::function<void(ClientDataSet&)> order;
        SortMark nome;
        SortMark valor;
    } cases[] = {
        {"natural order", [](ClientDataSet&) {}, SortMark::None, SortMark::None},
        {"index field names", [](ClientDataSet& ds) { ds.setIndexFieldNames(QStringLiteral("nome")); },
         SortMark::Ascending, SortMark::None},
        {"two index field names", [](ClientDataSet& ds) { ds.setIndexFieldNames(QStringLiteral("NOME;VALOR")); },
         SortMark::None, SortMark::None},
        {"index named Asc",
         [](ClientDataSet& ds) {
             ds.addIndex(QStringLiteral("idxVALORAsc"), QStringLiteral("VALOR"));
             ds.setIndexName(QStringLiteral("idxVALORAsc"));
         },
         SortMark::None, SortMark::Ascending},
        {"index named Dec",
         [](ClientDataSet& ds) {
             ds.addIndex(QStringLiteral("idxNOMEDec"), QStringLiteral("NOME"), QStringLiteral("NOME"));
             ds.setIndexName(QStringLiteral("idxNOMEDec"));
         },
         SortMark::Descending, SortMark::None},
        // The name decides, as the grid always named its indexes.
        {"descending index without Dec in its name",
         [](ClientDataSet& ds) {
             ds.addIndex(QStringLiteral("PORNOME"), QStringLiteral("NOME"), QStringLiteral("NOME"));
             ds.setIndexName(QStringLiteral("PORNOME"));
         },
         SortMark::Ascending, SortMark::None},
        {"definitions without a current index use the index field names",
         [](ClientDataSet& ds) {
             ds.addIndex(QStringLiteral("idxNOMEDec"), QStringLiteral("NOME"), QStringLiteral("NOME"));
             ds.setIndexFieldNames(QStringLiteral("VALOR"));
         },
         SortMark::None, SortMark::Ascending},
    };
    // Each case gets a fresh dataset, so indexes added by one case cannot affect the next.
    for (const auto& c : cases) {
        ClientDataSet ds(QStringLiteral("CdsFornec"));
        fill(ds);
        DataSetTableModel m(&ds);
        c.order(ds);
        EXPECT_EQ(m.sortMark(1), c.nome) << c.name;
        EXPECT_EQ(m.sortMark(2), c.valor) << c.name;
    }
}

// Column 4 is CK. It shows no text, only a check state read from the field. With check boxes each
// toggle flips one row on its own: rows 1 and 2 go on, row 1 goes off again, and row 3 is set
// through CheckStateRole.
TEST(DataSetTableModel, CheckMarksToggleAndRadioMarksKeepOneRowAndOtherChanges)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    m.setMarkField(QStringLiteral("CK"));
    m.setMarkKind(MarkKind::CheckBox);
    const int ck = 4;
    EXPECT_EQ(text(m, 0, ck), QString()) << "the mark column shows no text";
    EXPECT_EQ(m.data(m.index(0, ck), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m.toggleMark(1));
    EXPECT_TRUE(m.toggleMark(2));
    EXPECT_TRUE(m.isMarked(1));
    EXPECT_TRUE(m.isMarked(2));
    EXPECT_TRUE(m.toggleMark(1));
    EXPECT_FALSE(m.isMarked(1));
    EXPECT_TRUE(m.setData(m.index(3, ck), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(m.data(m.index(3, ck), Qt::CheckStateRole).toInt(), Qt::Checked);

    // Switching to radio buttons: after the filter, row 1 is Bia and the marked Ana is hidden.
    // Toggling Bia must clear every other mark, including Caio's and the hidden Ana's. It must
    // keep the filter on, the cursor on record 2 and Dora's pending new name.
    m.setMarkKind(MarkKind::RadioButton);
    // A pending change of another field and a marked row hidden by the filter.
    EXPECT_TRUE(m.setData(m.index(0, 1), QStringLiteral("Dora Lima")));
    ds.setFilter(QStringLiteral("CODIGO <> 4"));
    ds.setFiltered(true);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_TRUE(m.toggleMark(1));
    EXPECT_TRUE(ds.isFiltered());
    EXPECT_EQ(ds.recNo(), 2);
    ds.setFiltered(false);
    QStringList marks;
    for (int r = 0; r < m.rowCount(); ++r)
        marks << (m.isMarked(r) ? "S" : "N");
    EXPECT_EQ(marks, (QStringList{"N", "S", "N", "N"}));
    EXPECT_EQ(text(m, 0, 1), QStringLiteral("Dora Lima"));

    // Ticking a radio mark that is already on keeps it on.
    EXPECT_TRUE(m.toggleMark(1));
    EXPECT_TRUE(m.isMarked(1));
    EXPECT_FALSE(m.setData(m.index(1, ck), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(m.isMarked(1));
}

// With marks not editable, the mark column loses ItemIsUserCheckable and a CheckStateRole setData
// is refused, so row 0 stays unmarked.
TEST(DataSetTableModel, MarksCannotChangeWhenNotEditable)
{
    ClientDataSet ds(QStringLiteral("CdsFornec"));
    fill(ds);
    DataSetTableModel m(&ds);
    m.setMarkField(QStringLiteral("CK"));
    m.setMarkKind(MarkKind::CheckBox);
    m.setMarksEditable(false);
    EXPECT_FALSE(m.flags(m.index(0, 4)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.setData(m.index(0, 4), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(m.isMarked(0));
}

// The 100000 records are appended with controls disabled, so the model sees no change until
// enableControls. Reading row 99999 and then row 0, and painting the view at the top, must leave
// the cursor where last() put it: record 100000 with eof set.
TEST(DataSetTableModel, AHundredThousandRowsOpenWithoutReadingThem)
{
    ClientDataSet ds(QStringLiteral("CdsGrande"));
    ds.fieldDefs().add(QStringLiteral("N"), FieldType::Integer);
    ds.createDataSet();
    ds.disableControls();
    for (int i = 1; i <= 100000; ++i)
        ds.appendRecord({i});
    ds.enableControls();
    ds.first();
    DataSetTableModel m(&ds);
    QTableView view;
    view.setModel(&m);
    m.linkView(&view);
    EXPECT_EQ(m.rowCount(), 100000);
    EXPECT_EQ(text(m, 99999, 0), QStringLiteral("100000"));
    ds.last();
    EXPECT_EQ(view.currentIndex().row(), 99999);
    EXPECT_EQ(text(m, 0, 0), QStringLiteral("1"));
    view.resize(400, 300);
    view.scrollToTop();
    (void)view.grab();
    EXPECT_EQ(ds.recNo(), 100000);
    EXPECT_TRUE(ds.eof());
}

// The header must be wider than the title text both for the column with no title (its long field
// name) and for the column whose given width of 40 is narrower than its title. The column given
// 250, which is wider than its title, keeps exactly 250.
TEST(DataSetTableModel, NoColumnIsNarrowerThanItsTitle)
{
    // A long field name with no title of its own, a given width narrower than
    // its title, and a given width wider than its title, kept.
    ClientDataSet ds(QStringLiteral("CdsFR"));
    FieldDefs& d = ds.fieldDefs();
    d.add(QStringLiteral("FONTERECURSO_DA_CONTA_CORRENTE"), FieldType::String, 6);
    d.add(QStringLiteral("DATA"), FieldType::Date);
    d.add(QStringLiteral("NOME"), FieldType::String, 30);
    ds.createDataSet();
    ds.appendRecord({"010000", QDate(2016, 6, 30), "Caixa"});
    DataSetTableModel m(&ds);
    DataSetColumn fonte;
    fonte.fieldName = QStringLiteral("FONTERECURSO_DA_CONTA_CORRENTE");
    DataSetColumn data;
    data.fieldName = QStringLiteral("DATA");
    data.title = QStringLiteral("Data de Geração da Conta Corrente");
    data.width = 40;
    DataSetColumn nome;
    nome.fieldName = QStringLiteral("NOME");
    nome.title = QStringLiteral("Nome");
    nome.width = 250;
    m.setColumns({fonte, data, nome});
    QTableView view;
    view.setModel(&m);
    m.linkView(&view);
    const QFontMetrics metrics(view.horizontalHeader()->font());
    for (int c = 0; c < 2; ++c) {
        const QString title = m.headerData(c, Qt::Horizontal).toString();
        EXPECT_GT(view.horizontalHeader()->sectionSize(c), metrics.horizontalAdvance(title)) << c;
    }
    EXPECT_EQ(view.horizontalHeader()->sectionSize(2), 250);
}
