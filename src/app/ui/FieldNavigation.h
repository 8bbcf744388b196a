#pragma once

class QWidget;

namespace app {

// Enter and the Down arrow move the focus to the next control of the window,
// the Up arrow to the previous one; neither key reaches the field itself.
// With `soEnter` (drop-down lists, whose arrows choose an item) only Enter
// moves on.
void navegarComTeclas(QWidget* campo, bool soEnter = false);

} // namespace app
