/*
 * Tests for TEvFocusColor, which paints the focused control's Base colour, and its font, with a
 * highlight and restores them when the focus leaves. highlighted() names the control currently
 * painted. The tests cover which controls qualify (Controls kinds, SpecialControls class names,
 * the skip tag), a veto through OnChangeControl, a deleted control, a colour changed while
 * highlighted, and item views with alternating rows. The fixture's window holds an edit, a memo, a
 * combo and a button. The focus is on the button before the TEvFocusColor is made, so nothing
 * starts highlighted.
 */
#include "EventWaits.h"
#include "components/ui/EFocCol.h"
#include "platform/ui/WidgetTag.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using components::TEvFocusColor;

using componentstest::settle;
using componentstest::waitFor;

namespace {

// The highlight colour set on every fixture's TEvFocusColor.
const QColor MoneyGreen(192, 220, 192);

QColor base(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

QColor alternate(const QWidget* w)
{
    return w->palette().color(QPalette::AlternateBase);
}

// A colour as a failure shows it.
std::string rgb(const QColor& colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).toStdString();
}

// The colour the view shows in the middle of a row's right end (clear of
// its text and of the current row's focus frame), from a fresh rendering.
std::string rowColour(QAbstractItemView* view, int row)
{
    // The point sits two pixels in from the row's right end at its vertical centre, scaled by
    // devicePixelRatio because the grabbed image is in device pixels.
    const QRect r = view->visualRect(view->model()->index(row, 0));
    const QImage shot = view->viewport()->grab().toImage();
    const QPointF at(r.right() - 2, r.center().y());
    return rgb(shot.pixelColor((at * shot.devicePixelRatio()).toPoint()));
}

// Kinds of item view with alternating rows, each made highlightable.
struct RowsCase
{
    // make builds a view parented to the window. select adjusts the TEvFocusColor so that this
    // kind qualifies: nothing for the list box, fcTreeView added for the tree, and the class name
    // for the table.
    const char* name;
    std::function<QAbstractItemView*(QWidget* parent)> make;
    std::function<void(TEvFocusColor&)> select;
};

const RowsCase RowsCases[] = {
    {"list box",
     [](QWidget* parent) -> QAbstractItemView* {
         auto* list = new QListWidget(parent);
         for (const char* t : {"I", "II", "III", "IV", "V"})
             list->addItem(QString::fromLatin1(t));
         return list;
     },
     [](TEvFocusColor&) {}},
    {"tree view",
     [](QWidget* parent) -> QAbstractItemView* {
         auto* tree = new QTreeWidget(parent);
         tree->setColumnCount(1);
         for (const char* t : {"I", "II", "III", "IV", "V"})
             new QTreeWidgetItem(tree, QStringList{QString::fromLatin1(t)});
         return tree;
     },
     [](TEvFocusColor& f) { f.setControls(f.Controls() + QSet{TEvFocusColor::fcTreeView}); }},
    {"grid by its class name",
     [](QWidget* parent) -> QAbstractItemView* {
         auto* grid = new QTableWidget(5, 2, parent);
         for (int r = 0; r < 5; ++r)
             grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
         return grid;
     },
     [](TEvFocusColor& f) { f.setSpecialControls({QStringLiteral("QTableWidget")}); }},
};

class FocusColor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_edit = new QLineEdit(&m_window);
        m_memo = new QPlainTextEdit(&m_window);
        m_combo = new QComboBox(&m_window);
        m_button = new QPushButton(QStringLiteral("OK"), &m_window);
        for (QWidget* w : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_memo),
                           static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_button)})
            layout->addWidget(w);
        // StrongFocus makes sure the button can take the focus that the setup and many tests move
        // to it.
        m_button->setFocusPolicy(Qt::StrongFocus);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(waitFor([this] { return m_window.isActiveWindow(); }));
        m_button->setFocus();
        ASSERT_TRUE(waitFor([this] { return m_button->hasFocus(); }));
        // Taken from the edit before any highlight exists, and used as the own Base colour of the
        // other controls too.
        m_own = base(m_edit);
        m_focus = std::make_unique<TEvFocusColor>(&m_window);
        m_focus->setColor(MoneyGreen);
        m_focus->setSkipTag(99);
    }

    // Waits for the focus to arrive, because the highlight follows the focus change.
    void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([w] { return w->hasFocus(); }));
    }

    QWidget m_window;
    QLineEdit* m_edit = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_combo = nullptr;
    QPushButton* m_button = nullptr;
    QColor m_own;
    std::unique_ptr<TEvFocusColor> m_focus;
};

} // namespace

// Moving to a button, which is not highlighted, puts the edit's own colour back and leaves
// highlighted() null.
TEST_F(FocusColor, EditToButtonRestoresTheEdit)
{
    focus(m_edit);
    EXPECT_EQ(base(m_edit), MoneyGreen);
    EXPECT_EQ(TEvFocusColor::highlighted(), m_edit);
    focus(m_button);
    EXPECT_EQ(base(m_edit), m_own);
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
}

TEST_F(FocusColor, MemoWithTheSkipTagKeepsItsColour)
{
    // A tag equal to the skip tag keeps the memo out. After the tag is cleared the memo needs a
    // fresh focus change, so the focus goes to the edit and back.
    platform::ui::setTag(m_memo, 99);
    focus(m_memo);
    EXPECT_EQ(base(m_memo), m_own);
    platform::ui::setTag(m_memo, 0);
    focus(m_edit);
    focus(m_memo);
    EXPECT_EQ(base(m_memo), MoneyGreen);
}

TEST_F(FocusColor, OtherKindsOnlyBySpecialControls)
{
    // With Controls limited to edits the combo is left alone; naming its class in SpecialControls
    // makes it qualify.
    m_focus->setControls({TEvFocusColor::fcEdit});
    focus(m_combo);
    EXPECT_EQ(base(m_combo), m_own);
    m_focus->setSpecialControls({QStringLiteral("QComboBox")});
    focus(m_edit);
    focus(m_combo);
    EXPECT_EQ(base(m_combo), MoneyGreen);
}

TEST_F(FocusColor, ChangeControlMayVetoTheHighlight)
{
    QWidget* asked = nullptr;
    // The handler gets the control about to be painted; setting allow to false leaves its colour
    // untouched.
    m_focus->OnChangeControl = [&asked](QObject*, QWidget* control, bool& allow) {
        asked = control;
        allow = false;
    };
    focus(m_edit);
    EXPECT_EQ(asked, m_edit);
    EXPECT_EQ(base(m_edit), m_own);
}

TEST_F(FocusColor, DeletedControlIsForgotten)
{
    focus(m_edit);
    // Deleting the highlighted control clears highlighted(), and the next focus change still
    // highlights normally.
    delete m_edit;
    m_edit = nullptr;
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
    focus(m_memo);
    EXPECT_EQ(base(m_memo), MoneyGreen);
}

// A colour set while the control was highlighted (the browse state greys the
// fields) stays when the focus leaves.
TEST_F(FocusColor, AColourSetMeanwhileStays)
{
    // Changed after the highlight, this colour must be kept on exit instead of being replaced by
    // the colour saved on entry.
    const QColor grey(232, 232, 232);
    focus(m_edit);
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, grey);
    m_edit->setPalette(p);
    focus(m_button);
    EXPECT_EQ(base(m_edit), grey);
}

TEST_F(FocusColor, FontFollowsTheHighlight)
{
    QFont tahoma = m_window.font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    tahoma.setItalic(true);
    // The highlight font is italic, so a change is visible; on exit the edit's font must equal its
    // own exactly.
    m_focus->setFont(tahoma);
    const QFont own = m_edit->font();
    focus(m_edit);
    EXPECT_TRUE(m_edit->font().italic());
    focus(m_button);
    EXPECT_EQ(m_edit->font(), own);
}

// A focused view with alternating rows is painted whole in the highlight
// colour, and gets back both its own colours when the focus leaves.
TEST_F(FocusColor, AFocusedViewWithAlternatingRowsIsPaintedWhole)
{
    // Each view is added to the window, checked and deleted before the next, so views do not pile
    // up in the layout.
    for (const RowsCase& c : RowsCases) {
        SCOPED_TRACE(c.name);
        QAbstractItemView* view = c.make(&m_window);
        view->setAlternatingRowColors(true);
        view->setMinimumHeight(200);
        m_window.layout()->addWidget(view);
        view->show();
        c.select(*m_focus);
        ASSERT_TRUE(waitFor([view] { return view->isVisible(); }));
        const QColor ownBase = base(view);
        const QColor ownAlternate = alternate(view);
        // The check only means something if the two row colours differ before the focus arrives.
        ASSERT_NE(rgb(ownBase), rgb(ownAlternate));
        ASSERT_EQ(rowColour(view, 1), rgb(ownAlternate));
        ASSERT_EQ(rowColour(view, 2), rgb(ownBase));

        focus(view);
        EXPECT_EQ(TEvFocusColor::highlighted(), view);
        // Both Base and AlternateBase take the highlight, so rows 1 and 2 paint alike.
        EXPECT_EQ(rgb(base(view)), rgb(MoneyGreen));
        EXPECT_EQ(rgb(alternate(view)), rgb(MoneyGreen));
        EXPECT_EQ(rowColour(view, 1), rgb(MoneyGreen));
        EXPECT_EQ(rowColour(view, 2), rgb(MoneyGreen));

        focus(m_button);
        // On exit both palette roles, and the painted rows, return to their own colours.
        EXPECT_EQ(rgb(base(view)), rgb(ownBase));
        EXPECT_EQ(rgb(alternate(view)), rgb(ownAlternate));
        EXPECT_EQ(rowColour(view, 1), rgb(ownAlternate));
        EXPECT_EQ(rowColour(view, 2), rgb(ownBase));
        delete view;
    }
}
