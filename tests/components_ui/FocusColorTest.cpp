#include "EventWaits.h"
#include "components/ui/EFocCol.h"
#include "platform/ui/WidgetTag.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using components::TEvFocusColor;

using componentstest::settle;
using componentstest::waitFor;

namespace {

const QColor MoneyGreen(192, 220, 192);

QColor base(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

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
        m_button->setFocusPolicy(Qt::StrongFocus);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(waitFor([this] { return m_window.isActiveWindow(); }));
        m_button->setFocus();
        ASSERT_TRUE(waitFor([this] { return m_button->hasFocus(); }));
        m_own = base(m_edit);
        m_focus = std::make_unique<TEvFocusColor>(&m_window);
        m_focus->setColor(MoneyGreen);
        m_focus->setSkipTag(99);
    }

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
    m_focus->setFont(tahoma);
    const QFont own = m_edit->font();
    focus(m_edit);
    EXPECT_TRUE(m_edit->font().italic());
    focus(m_button);
    EXPECT_EQ(m_edit->font(), own);
}
