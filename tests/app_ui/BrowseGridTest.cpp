/*
 * Tests drive the browse grid against a four-record ClientDataSet. The Grid fixture fills the
 * dataset, attaches it to the grid and shows the grid. The helpers build mouse and key events and
 * send them straight to the header viewport, the cell viewport or the grid. Each test then checks
 * the outcome through the dataset (current record, active index, mark column contents), through
 * the grid's data model, or through pixels from a grabbed image. Each test builds its own fixture,
 * so dataset state never carries from one test to the next.
 */
#include "app/ui/UKLAVDBGridConsulta.h"
#include "platform/BgrColor.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

using app::TKLAVDBGridConsulta;
using platform::bgrColor;
using platform::ClientDataSet;
using platform::FieldType;
using platform::ui::SortMark;

namespace {

// Commitments as the procurement search lists them; CK is the mark column.
void fill(ClientDataSet& ds)
{
    // CK holds one character per record, so the marks helper reads the whole column as a short
    // string. NUMERO is appended out of order (30, 10, 20, 40), so a sort on it visibly reorders
    // the rows.
    ds.fieldDefs().add(QStringLiteral("CK"), FieldType::String, 1);
    ds.fieldDefs().add(QStringLiteral("NUMERO"), FieldType::Integer);
    ds.fieldDefs().add(QStringLiteral("NOME"), FieldType::String, 30);
    // HISTORICO is the only Memo field; MemoTitlesDoNotSort clicks its title.
    ds.fieldDefs().add(QStringLiteral("HISTORICO"), FieldType::Memo);
    ds.createDataSet();
    ds.appendRecord({"N", 30, "Carla", "c"});
    ds.appendRecord({"N", 10, "Ana", "a"});
    ds.appendRecord({"N", 20, "Bruno", "b"});
    ds.appendRecord({"N", 40, "Davi", "d"});
    // Merging the change log makes the appended records the baseline, so any edit a test makes
    // later is the only pending change. first() leaves record 1 current.
    ds.mergeChangeLog();
    ds.first();
}

// These column numbers follow the order in which fill defines the fields, and the tests use them
// as model and header columns.
constexpr int Ck = 0;
constexpr int Numero = 1;
constexpr int Nome = 2;
constexpr int Historico = 3;

void mouse(QWidget* w, QEvent::Type type, const QPoint& pos)
{
    // A release carries no held button; a press or double click carries the left button as both
    // the acting button and the held one. Positions are in the coordinates of the target widget.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, const QPoint& pos)
{
    // A press followed by a release with no double-click event in between, so only the grid's
    // single-click handling runs.
    mouse(w, QEvent::MouseButtonPress, pos);
    mouse(w, QEvent::MouseButtonRelease, pos);
}

QPoint titleCentre(TKLAVDBGridConsulta& grid, int column)
{
    // sectionViewportPosition already accounts for horizontal scrolling, so the point is the
    // section's centre as the header viewport sees it.
    QHeaderView* h = grid.horizontalHeader();
    return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
}

void clickTitle(TKLAVDBGridConsulta& grid, int column)
{
    // The click goes to the header's viewport, because that is the widget where QHeaderView takes
    // its mouse events.
    click(grid.horizontalHeader()->viewport(), titleCentre(grid, column));
}

void clickCell(TKLAVDBGridConsulta& grid, int row, int column)
{
    // visualRect is in grid viewport coordinates, so the click lands on the centre of that cell as
    // drawn.
    click(grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center());
}

void key(QWidget* w, int k)
{
    // Only a key press is sent; the grid's handling of a key press alone is what the tests check.
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

QString marks(ClientDataSet& ds)
{
    // Builds one letter per record in record order; for example, "NSNN" means only record 2 is
    // marked. The current record is saved and restored, so walking the dataset does not move the
    // cursor the test relies on.
    QString out;
    const int keep = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next())
        out += ds.fieldByName(QStringLiteral("CK")).asString();
    ds.setRecNo(keep);
    return out;
}

struct Grid
{
    // The dataset is declared before the grid, so the grid is destroyed first while its dataset
    // still exists.
    ClientDataSet ds{QStringLiteral("CdsPesquisa")};
    TKLAVDBGridConsulta grid;

    Grid()
    {
        fill(ds);
        grid.setDataSet(&ds);
        // The size leaves every row and column on screen, so click positions and pixel samples
        // fall on real cells.
        grid.resize(500, 250);
        // Shown so that visualRect, section positions and grabs work on laid-out geometry.
        grid.show();
    }
};

} // namespace

TEST(BrowseGrid, StartsReadOnlyWithTheBrowseColours)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    // Colours are compared as BGR integers through toBgr, so the expected values are written in
    // that form.
    EXPECT_EQ(platform::toBgr(grid.CorImpar()), 15726583u);
    EXPECT_EQ(platform::toBgr(grid.CorPar()), 15134703u);
    EXPECT_EQ(platform::toBgr(grid.CorFoco()), 10280695u);
    EXPECT_EQ(platform::toBgr(grid.CorLinha()), 10280695u);
    EXPECT_FALSE(grid.CheckBox());
    EXPECT_FALSE(grid.RadioButton());
    EXPECT_FALSE(grid.AutoCheck());
    EXPECT_FALSE(grid.CampoCKEditar());
    EXPECT_TRUE(grid.CampoCK().isEmpty());
    // A browse grid opens read-only: no edit triggers and a read-only model, while tab navigation,
    // clickable titles and the row header stay on.
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid.dataModel()->isReadOnly());
    EXPECT_TRUE(grid.tabKeyNavigation());
    EXPECT_TRUE(grid.horizontalHeader()->sectionsClickable());
    EXPECT_TRUE(grid.verticalHeader()->isVisible());
    EXPECT_EQ(grid.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(platform::toBgr(TKLAVDBGridConsulta::fixedColor()), 10197760u);

    // Record 1 is odd: CorImpar; record 2 even: CorPar.
    const auto* m = grid.dataModel();
    // Clearing the current-row colour stops the current record (row 0) from reporting the
    // highlight, so row 0 shows its own record colour.
    grid.dataModel()->setCurrentRowColor(QColor());
    EXPECT_EQ(m->data(m->index(0, Nome), Qt::BackgroundRole).value<QColor>(), bgrColor(15726583));
    EXPECT_EQ(m->data(m->index(1, Nome), Qt::BackgroundRole).value<QColor>(), bgrColor(15134703));
}

TEST(BrowseGrid, CheckBoxAndRadioButtonExcludeEachOther)
{
    // No dataset is needed, because only the two properties are checked.
    TKLAVDBGridConsulta grid;
    grid.setCheckBox(true);
    EXPECT_TRUE(grid.CheckBox());
    EXPECT_FALSE(grid.RadioButton());
    grid.setRadioButton(true);
    EXPECT_FALSE(grid.CheckBox());
    EXPECT_TRUE(grid.RadioButton());
    // Turning the radio button off brings the check box back, so setting the radio button does not
    // erase the earlier CheckBox setting.
    grid.setRadioButton(false);
    EXPECT_TRUE(grid.CheckBox());
}

TEST(BrowseGrid, CellsAreDrawnInTheCurrentRowSelectedAndRecordColours)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    grid.setCorImpar(QColor(250, 240, 200));
    grid.setCorPar(QColor(200, 240, 250));
    grid.setCorLinha(QColor(255, 200, 200));
    grid.setCorFoco(QColor(100, 100, 255));
    // Record numbers start at 1 and rows at 0, so record 2 is row 1. The NUMERO cell of that row
    // becomes the selected cell.
    g.ds.setRecNo(2);
    grid.setCurrentIndex(grid.model()->index(1, Numero));
    const QImage shot = grid.viewport()->grab().toImage();
    const auto colourAt = [&](int row, int column) {
        const QRect r = grid.visualRect(grid.model()->index(row, column));
        // Samples 2 pixels in from the cell's top-left corner, to avoid the grid lines and any
        // border drawn on the edge.
        return shot.pixelColor(r.left() + 2, r.top() + 2);
    };
    EXPECT_EQ(colourAt(1, Numero), QColor(100, 100, 255)) << "selected cell";
    EXPECT_EQ(colourAt(1, Nome), QColor(255, 200, 200)) << "rest of the current row";
    // Records 1 and 3 are odd and take CorImpar; record 4 is even and takes CorPar. Record 2 shows
    // the focus and current-row colours instead of CorPar.
    EXPECT_EQ(colourAt(0, Nome), QColor(250, 240, 200)) << "record 1";
    EXPECT_EQ(colourAt(2, Nome), QColor(250, 240, 200)) << "record 3";
    EXPECT_EQ(colourAt(3, Nome), QColor(200, 240, 250)) << "record 4";
}

TEST(BrowseGrid, TitleClicksSortAscendingThenDescendingAndBackWithTheMark)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    const auto* m = grid.dataModel();
    const auto firstName = [&] { return m->data(m->index(0, Nome)).toString(); };

    // The clicks run in sequence on one grid, so each row depends on the one before it. The third
    // NOME click flips back to ascending. A click on NUMERO starts ascending and removes the NOME
    // mark. NUMERO ascending puts 10 first, and that record also has the alphabetically first
    // NOME.
    const struct
    {
        int column;
        QString index;
        SortMark nome;
        SortMark numero;
        QString first;
    } clicks[] = {
        {Nome, "idxNOMEAsc", SortMark::Ascending, SortMark::None, "Ana"},
        {Nome, "idxNOMEDec", SortMark::Descending, SortMark::None, "Davi"},
        {Nome, "idxNOMEAsc", SortMark::Ascending, SortMark::None, "Ana"},
        {Numero, "idxNUMEROAsc", SortMark::None, SortMark::Ascending, "Ana"},
        {Numero, "idxNUMERODec", SortMark::None, SortMark::Descending, "Davi"},
    };
    int step = 0;
    for (const auto& c : clicks) {
        ++step;
        clickTitle(grid, c.column);
        EXPECT_TRUE(grid.lastClickOnTitle()) << "click " << step;
        EXPECT_EQ(g.ds.indexName(), c.index) << "click " << step;
        EXPECT_EQ(m->sortMark(Nome), c.nome) << "click " << step;
        EXPECT_EQ(m->sortMark(Numero), c.numero) << "click " << step;
        EXPECT_EQ(firstName(), c.first) << "click " << step;
        // Every sort leaves the first row current.
        EXPECT_EQ(grid.currentIndex().row(), 0) << "click " << step;
    }
}

TEST(BrowseGrid, SortedTitleIsMoneyGreenAndWideEnoughForItsMark)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    QHeaderView* titles = grid.horizontalHeader();
    // The section is made too narrow for its caption, so the sort has to widen it. The checks
    // require more than caption width plus 16 pixels, and at most caption width plus 32 plus the
    // original 10.
    titles->resizeSection(Nome, 10);
    clickTitle(grid, Nome);
    const int caption = QFontMetrics(titles->font()).horizontalAdvance(QStringLiteral("NOME"));
    EXPECT_GT(titles->sectionSize(Nome), caption + 16);
    EXPECT_LE(titles->sectionSize(Nome), caption + 32 + 10);

    const QImage shot = titles->viewport()->grab().toImage();
    // Samples 3 pixels into each section and 2 from the top, inside the title background.
    const auto colourAt = [&](int column) { return shot.pixelColor(titles->sectionViewportPosition(column) + 3, 2); };
    EXPECT_EQ(colourAt(Nome), bgrColor(0xC0DCC0));
    // A title that is not sorted keeps the fixed colour checked in the first test.
    EXPECT_EQ(colourAt(Numero), bgrColor(10197760));
}

TEST(BrowseGrid, MemoTitlesDoNotSort)
{
    Grid g;
    clickTitle(g.grid, Historico);
    // No index definition is created at all, not just no active index.
    EXPECT_TRUE(g.ds.indexDefs().isEmpty());
    EXPECT_TRUE(g.ds.indexName().isEmpty());
    EXPECT_EQ(g.grid.dataModel()->sortMark(Historico), SortMark::None);
}

TEST(BrowseGrid, DoubleClickAfterATitleClickDoesNothing)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    int doubleClicks = 0;
    QObject::connect(&grid, &QAbstractItemView::doubleClicked, [&] { ++doubleClicks; });

    // A double click on a title sorts once and opens nothing.
    QWidget* titles = grid.horizontalHeader()->viewport();
    const QPoint t = titleCentre(grid, Nome);
    // A double click arrives as press, release, double click, release; the double-click event
    // stands in for the second press.
    mouse(titles, QEvent::MouseButtonPress, t);
    mouse(titles, QEvent::MouseButtonRelease, t);
    mouse(titles, QEvent::MouseButtonDblClick, t);
    mouse(titles, QEvent::MouseButtonRelease, t);
    // The title sorted once only: a second sort would have moved the index to idxNOMEDec.
    EXPECT_EQ(g.ds.indexName(), QStringLiteral("idxNOMEAsc"));

    // The second press of that double click landing on a cell is not passed on.
    const QPoint cell = grid.visualRect(grid.model()->index(1, Nome)).center();
    // The grid still remembers that the last click was on a title, so this press and double click
    // on a cell raise no doubleClicked signal.
    mouse(grid.viewport(), QEvent::MouseButtonPress, cell);
    mouse(grid.viewport(), QEvent::MouseButtonDblClick, cell);
    mouse(grid.viewport(), QEvent::MouseButtonRelease, cell);
    EXPECT_EQ(doubleClicks, 0);

    // After a click on a cell, a double click is a double click again.
    EXPECT_FALSE(grid.lastClickOnTitle());
    mouse(grid.viewport(), QEvent::MouseButtonPress, cell);
    mouse(grid.viewport(), QEvent::MouseButtonDblClick, cell);
    mouse(grid.viewport(), QEvent::MouseButtonRelease, cell);
    EXPECT_EQ(doubleClicks, 1);
}

TEST(BrowseGrid, RadioMarksLeaveOneRowMarkedAndKeepOtherChanges)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    grid.setCampoCK(QStringLiteral("CK"));
    grid.setRadioButton(true);
    grid.setCampoCKEditar(true);

    // A change the user made elsewhere, still pending.
    g.ds.setRecNo(4);
    // The posted but unmerged edit on record 4 must survive the radio marking, which rewrites CK
    // on other records.
    g.ds.edit();
    g.ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Davi Souza"));
    g.ds.post();

    // Row 1 is record 2, so it becomes the only S. Clicking row 2 moves the single mark to record
    // 3. Clicking row 2 again leaves it set.
    clickCell(grid, 1, Ck);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NSNN"));
    clickCell(grid, 2, Ck);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NNSN"));
    clickCell(grid, 2, Ck);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NNSN")) << "a radio button stays on";
    // The record that was last clicked remains current.
    EXPECT_EQ(g.ds.recNo(), 3);

    g.ds.setRecNo(4);
    EXPECT_EQ(g.ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Davi Souza"));
    const auto* m = grid.dataModel();
    // The model reports CK "S" as Checked and "N" as Unchecked.
    EXPECT_EQ(m->data(m->index(2, Ck), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->data(m->index(1, Ck), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST(BrowseGrid, CheckMarksToggleOnTheMarkColumnOrAnywhereWithAutoCheck)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    grid.setCampoCK(QStringLiteral("CK"));
    grid.setCheckBox(true);

    // With CampoCKEditar off, a click on the mark column changes nothing.
    clickCell(grid, 0, Ck);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NNNN")) << "CampoCKEditar off";

    grid.setCampoCKEditar(true);
    clickCell(grid, 0, Ck);
    clickCell(grid, 2, Ck);
    EXPECT_EQ(marks(g.ds), QStringLiteral("SNSN"));
    clickCell(grid, 0, Ck);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NNSN"));
    // Without AutoCheck, a click outside the mark column leaves the marks alone.
    clickCell(grid, 1, Nome);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NNSN")) << "not the mark column";

    grid.setAutoCheck(true);
    clickCell(grid, 1, Nome);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NSSN"));
    // Keys act as a click on the selected column of the row reached.
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(g.ds.recNo(), 3);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NSNN"));
    key(&grid, Qt::Key_Left);
    EXPECT_EQ(marks(g.ds), QStringLiteral("NSNN")) << "other keys toggle nothing";
}

TEST(BrowseGrid, MarkFieldIsClearedWhenTheDatasetNoLongerHasIt)
{
    Grid g;
    TKLAVDBGridConsulta& grid = g.grid;
    grid.setCampoCK(QStringLiteral("CK"));
    // Closing the dataset keeps the mark field name; it is cleared only once the dataset is
    // created again without a CK field.
    g.ds.close();
    EXPECT_EQ(grid.CampoCK(), QStringLiteral("CK"));
    g.ds.fieldDefs().clear();
    g.ds.fieldDefs().add(QStringLiteral("NOME"), FieldType::String, 30);
    g.ds.createDataSet();
    EXPECT_TRUE(grid.CampoCK().isEmpty());
}

TEST(BrowseGrid, ImageModuleComesBackWhenDrawingFindsItMissing)
{
    // The first fixture is heap-held so it can be destroyed while the second grid still exists.
    // Destroying it clears dmBPL even though another grid is alive. Drawing the second grid with a
    // mark field set brings dmBPL back.
    auto first = std::make_unique<Grid>();
    ASSERT_NE(app::dmBPL, nullptr);
    ASSERT_EQ(app::dmBPL->ImageListBPL.size(), 6);
    Grid second;
    first.reset();
    EXPECT_EQ(app::dmBPL, nullptr);
    second.grid.setCampoCK(QStringLiteral("CK"));
    (void)second.grid.viewport()->grab();
    EXPECT_NE(app::dmBPL, nullptr);
}

TEST(BrowseGrid, ASortTheDatasetRefusesIsReportedAndTheEditKept)
{
    Grid g;
    // For this scope the recording prompter answers message boxes instead of showing them, so the
    // error can be counted and read.
    platform::ui::ScopedMessageDialogHandler boxes(std::make_unique<platform::RecordingPrompter>());
    auto& prompter = static_cast<platform::RecordingPrompter&>(platform::ui::messageDialogHandler());
    ClientDataSet& ds = g.ds;
    ds.close();
    ds.fieldDefs().clear();
    // NOME is defined with a fourth argument of true, and the open edit clears it. The test
    // expects the sort that the title click requests to fail with one Error box.
    ds.fieldDefs().add(QStringLiteral("NOME"), FieldType::String, 30, true);
    ds.createDataSet();
    ds.appendRecord({"Ana"});
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).clear();
    clickTitle(g.grid, 0);
    ASSERT_EQ(prompter.count(), 1u);
    EXPECT_EQ(prompter.last().type, platform::MessageType::Error);
    EXPECT_FALSE(prompter.last().text.isEmpty());
    // After the failure the record is still in Edit state and controls are enabled again, so the
    // grid's error path leaves neither the edit nor disabled controls behind.
    EXPECT_EQ(ds.state(), platform::DataSetState::Edit);
    EXPECT_FALSE(ds.controlsDisabled());
}
