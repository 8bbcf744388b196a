#pragma once

class QWidget;

namespace configuration::ui {

// Enter and the Down arrow move the focus to the next control of the window,
// the Up arrow to the previous one; neither key reaches the field itself.
void navegarComTeclas(QWidget* campo);

} // namespace configuration::ui
