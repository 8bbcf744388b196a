#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The parts that the grid windows of the configuration share.
namespace configuration::ui {

// A button as the windows make them: named, with the pointing cursor, not a
// default button, at least `largura` pixels wide.
QPushButton* botaoJanela(QWidget* dono, const char* nome, const QString& legenda, int largura = 90);
// The window's heading: bold and larger.
QLabel* tituloJanela(QWidget* dono, const QString& texto);

} // namespace configuration::ui
