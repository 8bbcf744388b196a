/*
 * Tests for TEvCheckCPF watching a line edit. When the focus moves from the edit to another
 * control of the same window, the check validates the text. An invalid number keeps the focus in
 * the edit with all its text selected and calls the error handler, or beeps when there is none. A
 * valid, empty or blank-mask text lets the focus go and calls the exit handler given to
 * setAssociate. Leaving for a popup menu or another window, dropping the association and deleting
 * the edit must all trigger nothing.
 */
#include "EventWaits.h"
#include "components/Beep.h"
#include "components/EChkCNPJ.h"
#include "components/EChkCPF.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using components::TEvCheckCNPJ;
using components::TEvCheckCPF;

using componentstest::settle;
using componentstest::waitFor;

namespace {

// A window with the watched CPF edit and one more edit to move the focus to.
class CheckCpfWatch : public ::testing::Test
{
protected:
    // Each wait is bounded by waitFor, so a window that never activates or an edit that never
    // takes focus fails the test instead of hanging it.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_cpfEdit = new QLineEdit(&m_window);
        m_otherEdit = new QLineEdit(&m_window);
        layout->addWidget(m_cpfEdit);
        layout->addWidget(m_otherEdit);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(waitFor([this] { return m_window.isActiveWindow(); }));
        m_cpfEdit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([this] { return m_cpfEdit->hasFocus(); }));

        // Both handlers record their sender, so tests can check that exactly one call came and
        // which edit it came from.
        m_check.setOnError([this](QObject* sender) { m_errors.push_back(sender); });
        m_check.setAssociate(m_cpfEdit, [this](QObject* sender) { m_exits.push_back(sender); });
    }

    // Restores the default beep handler, so a test's counting lambda, which captures a local by
    // reference, does not outlive the test.
    void TearDown() override { components::setBeepHandler({}); }

    // TabFocusReason mimics a user leaving the edit. settle lets the check's queued reaction run,
    // which may take the focus back.
    void tabToOtherEdit()
    {
        m_otherEdit->setFocus(Qt::TabFocusReason);
        settle();
    }

    QWidget m_window;
    QLineEdit* m_cpfEdit = nullptr;
    QLineEdit* m_otherEdit = nullptr;
    TEvCheckCPF m_check;
    std::vector<QObject*> m_errors;
    std::vector<QObject*> m_exits;
};

} // namespace

// This text differs from the valid number used below only in its last check digit. The whole text
// must end up selected even though the cursor was left in the middle.
TEST_F(CheckCpfWatch, InvalidNumberKeepsTheFocusWithTheTextSelected)
{
    m_cpfEdit->setText(QStringLiteral("111.444.777-36"));
    m_cpfEdit->setCursorPosition(3);
    tabToOtherEdit();

    EXPECT_TRUE(m_cpfEdit->hasFocus());
    EXPECT_EQ(m_cpfEdit->selectedText(), QStringLiteral("111.444.777-36"));
    EXPECT_EQ(m_errors, std::vector<QObject*>{m_cpfEdit});
    EXPECT_TRUE(m_exits.empty());
}

TEST_F(CheckCpfWatch, ValidNumberLetsTheFocusGoAndCallsTheEditsOwnExitHandler)
{
    // A valid number, an empty text and a mask with only placeholders all count as acceptable.
    // Each round refocuses the CPF edit and clears the exits first.
    for (const char* text : {"111.444.777-35", "", "___.___.___-__"}) {
        m_cpfEdit->setFocus(Qt::TabFocusReason);
        settle();
        m_exits.clear();
        m_cpfEdit->setText(QString::fromUtf8(text));
        tabToOtherEdit();

        EXPECT_TRUE(m_otherEdit->hasFocus()) << text;
        EXPECT_EQ(m_exits, std::vector<QObject*>{m_cpfEdit}) << text;
        EXPECT_TRUE(m_errors.empty()) << text;
    }
}

TEST_F(CheckCpfWatch, WithoutAnErrorHandlerTheUserHearsTheBeep)
{
    int beeps = 0;
    components::setBeepHandler([&beeps] { ++beeps; });
    // With the error handler cleared, the check beeps exactly once and still keeps the focus.
    m_check.setOnError({});
    m_cpfEdit->setText(QStringLiteral("123"));
    tabToOtherEdit();

    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(m_cpfEdit->hasFocus());
}

// The second edit is watched by a CNPJ check and holds a number that check rejects. When the CPF
// check pulls the focus back, the CNPJ edit must not validate its own exit, so the focus settles
// in the CPF edit after one error and none from CNPJ.
TEST_F(CheckCpfWatch, TwoWatchedEditsWithInvalidNumbersDoNotPassTheFocusBackAndForth)
{
    TEvCheckCNPJ cnpjCheck;
    std::vector<QObject*> cnpjErrors;
    cnpjCheck.setOnError([&cnpjErrors](QObject* sender) { cnpjErrors.push_back(sender); });
    m_otherEdit->setText(QStringLiteral("11.222.333/0001-82"));
    cnpjCheck.setAssociate(m_otherEdit);
    m_cpfEdit->setText(QStringLiteral("111.444.777-36"));
    tabToOtherEdit();
    // A second settle gives any back-and-forth focus moves time to appear.
    settle();

    EXPECT_TRUE(m_cpfEdit->hasFocus());
    EXPECT_EQ(m_errors.size(), 1u);
    EXPECT_TRUE(cnpjErrors.empty());
}

// The edit's own context menu takes the focus while open and returns it when closed; neither move
// counts as leaving the edit.
TEST_F(CheckCpfWatch, PopupMenuOfTheEditIsNoExit)
{
    m_cpfEdit->setText(QStringLiteral("123"));
    QMenu* menu = m_cpfEdit->createStandardContextMenu();
    menu->popup(m_cpfEdit->mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    settle();
    EXPECT_TRUE(m_errors.empty());
    menu->close();
    delete menu;
    settle();
    EXPECT_TRUE(m_errors.empty());
}

// Only a focus move inside the same window is an exit; activating another window triggers neither
// handler.
TEST_F(CheckCpfWatch, FocusLostToAnotherWindowIsNoExit)
{
    m_cpfEdit->setText(QStringLiteral("123"));
    QWidget otherWindow;
    new QLineEdit(&otherWindow);
    otherWindow.show();
    otherWindow.activateWindow();
    ASSERT_TRUE(waitFor([&otherWindow] { return otherWindow.isActiveWindow(); }));
    settle();
    EXPECT_TRUE(m_errors.empty());
    EXPECT_TRUE(m_exits.empty());
}

// After setAssociate(nullptr) the invalid text no longer blocks the focus and no handler runs.
TEST_F(CheckCpfWatch, EditNoLongerWatchedIsLeftAlone)
{
    m_check.setAssociate(nullptr);
    m_cpfEdit->setText(QStringLiteral("123"));
    tabToOtherEdit();

    EXPECT_TRUE(m_otherEdit->hasFocus());
    EXPECT_TRUE(m_errors.empty());
    EXPECT_TRUE(m_exits.empty());
}

// Deleting the edit clears Associate() without reporting an error for the focus loss that comes
// with it.
TEST_F(CheckCpfWatch, DestroyedEditIsForgotten)
{
    m_cpfEdit->setText(QStringLiteral("123"));
    delete m_cpfEdit;
    m_cpfEdit = nullptr;
    settle();
    EXPECT_EQ(m_check.Associate(), nullptr);
    EXPECT_TRUE(m_errors.empty());
}
