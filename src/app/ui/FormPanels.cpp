/*
 * Builds the raised title label and the button rows of the base windows, and tells whether a row's
 * button can be pressed.
 */
#include "app/ui/FormPanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace app::panels {

QLabel* titlePanel(QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(QStringLiteral("PnTitulo"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(32);
    QFont font = panel->font();
    font.setBold(true);
    // The title text is 1.3 times the inherited size, e.g. 9 pt becomes 11.7 pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    panel->setFont(font);
    return panel;
}

QFrame* buttonRow(QWidget* parent, const QString& name)
{
    auto* row = new QFrame(parent);
    row->setObjectName(name);
    row->setFrameShape(QFrame::Panel);
    row->setFrameShadow(QFrame::Raised);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 4, 6, 4);
    return row;
}

QPushButton* button(QFrame* row, const QString& name, const QString& caption)
{
    auto* pushButton = new QPushButton(caption, row);
    pushButton->setObjectName(name);
    pushButton->setAutoDefault(false);
    pushButton->setDefault(false);
    // This relies on the row carrying the horizontal layout that buttonRow installs; a frame
    // without a layout fails here.
    row->layout()->addWidget(pushButton);
    return pushButton;
}

bool canPress(const QPushButton* button)
{
    // isVisibleTo(window) treats the button as shown even while its window is hidden, e.g. before
    // the first show. A hidden ancestor inside the window still gives false.
    return button->isVisibleTo(button->window()) && button->isEnabled();
}

} // namespace app::panels
