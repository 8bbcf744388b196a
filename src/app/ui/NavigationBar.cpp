/*
 * Builds a scrollable column of groups inside m_contents, each a checkable header button above a
 * body widget that lists flat item buttons. Groups and items are found by caption with a linear
 * search, so captions act as keys, and the first group with a given caption wins. A header's
 * toggled signal calls setGroupExpanded, which shows or hides the body, turns the arrow and keeps
 * the checked state in step. isGroupExpanded reports the header's checked state. The layout ends
 * in a stretch that keeps the groups packed at the top, and each new group is inserted above it.
 */
#include "app/ui/NavigationBar.h"

#include "platform/BgrColor.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Navy group headers over a pale ground, as the bar was designed.
constexpr quint32 kHeaderColour = platform::bgr::Navy;
constexpr quint32 kBodyColour = platform::bgr::EvenRow;

// Replaces one role of the widget's palette and keeps the others; the colour shows only on widgets
// that fill their background.
void paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent)
    : QScrollArea(parent), m_contents(new QWidget), m_layout(new QVBoxLayout(m_contents))
{
    setObjectName(QStringLiteral("RzGroupBar1"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(4);
    m_layout->addStretch(1);
    m_contents->setAutoFillBackground(true);
    paint(m_contents, QPalette::Window, platform::bgrColor(platform::bgr::ReadOnlyField));
    setWidget(m_contents);
    setMinimumWidth(200);
}

void NavigationBar::addGroup(const QString& name, const QString& caption)
{
    Group g;
    g.caption = caption;
    g.header = new QToolButton(m_contents);
    g.header->setObjectName(name);
    g.header->setText(caption);
    g.header->setCheckable(true);
    g.header->setChecked(true);
    g.header->setArrowType(Qt::DownArrow);
    g.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.header->setAutoRaise(false);
    QFont bold = g.header->font();
    bold.setBold(true);
    g.header->setFont(bold);
    g.header->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: none; padding: 5px; "
                                           "text-align: left; }")
                                .arg(platform::bgrColor(kHeaderColour).name()));

    g.body = new QWidget(m_contents);
    g.body->setAutoFillBackground(true);
    paint(g.body, QPalette::Window, platform::bgrColor(kBodyColour));
    g.items = new QVBoxLayout(g.body);
    g.items->setContentsMargins(8, 4, 4, 4);
    g.items->setSpacing(0);

    // The stretch is always the last layout item, so count()-1 puts the group above it; with one
    // group the layout holds header, body and stretch, and the next header goes in at index 2.
    const int at = m_layout->count() - 1; // before the closing stretch
    m_layout->insertWidget(at, g.header);
    m_layout->insertWidget(at + 1, g.body);

    // The lambda captures the caption, not the Group: m_groups is a vector whose elements may move
    // when it grows, so a pointer to a Group could be left dangling.
    connect(g.header, &QToolButton::toggled, this, [this, caption](bool open) { setGroupExpanded(caption, open); });
    m_groups.push_back(std::move(g));
}

QPushButton* NavigationBar::addItem(const QString& groupCaption, const QString& caption)
{
    Group* g = findGroup(groupCaption);
    // An unknown group caption adds nothing and returns nullptr.
    if (g == nullptr)
        return nullptr;
    // The body owns the button; the group's vector keeps only a pointer to it, in the order the
    // buttons were added.
    auto* button = new QPushButton(caption, g->body);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; border: none; }"
                                         "QPushButton:hover { color: %1; text-decoration: underline; }")
                              .arg(platform::bgrColor(kHeaderColour).name()));
    g->items->addWidget(button);
    g->buttons.push_back(button);
    return button;
}

QStringList NavigationBar::groupCaptions() const
{
    QStringList captions;
    for (const Group& g : m_groups)
        captions.append(g.caption);
    return captions;
}

QStringList NavigationBar::itemCaptions(const QString& groupCaption) const
{
    QStringList captions;
    if (const Group* g = findGroup(groupCaption)) {
        for (const QPushButton* b : g->buttons)
            captions.append(b->text());
    }
    return captions;
}

QPushButton* NavigationBar::item(const QString& caption) const
{
    // Searches every group in order and returns the first button with that text, whatever its
    // group.
    for (const Group& g : m_groups) {
        for (QPushButton* b : g.buttons) {
            if (b->text() == caption)
                return b;
        }
    }
    return nullptr;
}

QToolButton* NavigationBar::groupHeader(const QString& groupCaption) const
{
    const Group* g = findGroup(groupCaption);
    return g == nullptr ? nullptr : g->header;
}

void NavigationBar::setGroupExpanded(const QString& groupCaption, bool expanded)
{
    Group* g = findGroup(groupCaption);
    if (g == nullptr)
        return;
    g->body->setVisible(expanded);
    g->header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    // Called from the header's own toggled signal, the state already matches and nothing is
    // emitted. Called directly, setChecked emits toggled, which re-enters this method with the
    // same value and stops here.
    if (g->header->isChecked() != expanded)
        g->header->setChecked(expanded);
}

bool NavigationBar::isGroupExpanded(const QString& groupCaption) const
{
    const Group* g = findGroup(groupCaption);
    // An unknown caption reads as folded.
    return g != nullptr && g->header->isChecked();
}

const NavigationBar::Group* NavigationBar::findGroup(const QString& caption) const
{
    for (const Group& g : m_groups) {
        if (g.caption == caption)
            return &g;
    }
    return nullptr;
}

NavigationBar::Group* NavigationBar::findGroup(const QString& caption)
{
    for (Group& g : m_groups) {
        if (g.caption == caption)
            return &g;
    }
    return nullptr;
}

} // namespace app
