#pragma once

#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Pieces shared by the base windows: the title panel, the button rows and the
// buttons themselves, named as the windows' code refers to them.
namespace app::panels {

QLabel* titlePanel(QWidget* parent);
QFrame* buttonRow(QWidget* parent, const QString& name);
// A button of a row. Enter never presses a button by itself: only the
// windows' own keys and clicks do.
QPushButton* button(QFrame* row, const QString& name, const QString& caption);
// True when the button is there to be pressed (shown and enabled), as a key
// that stands for it requires.
bool canPress(const QPushButton* button);

} // namespace app::panels
