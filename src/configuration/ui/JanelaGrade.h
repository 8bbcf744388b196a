#pragma once

#include "app/ui/GradeRegistro.h"

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// What the grid windows of the registries share: the heading above the grid,
// the buttons and their row, and the read-only columns.
namespace configuration::ui {

// The window's heading (`PnTitulo`): centred, bold, a quarter larger.
QLabel* tituloJanela(const QString& texto, QWidget* dono);
// A button that Enter does not press, with the pointing cursor.
QPushButton* botaoJanela(const QString& nome, const QString& legenda, QWidget* dono);
// The buttons on the left, a stretch, the buttons on the right.
QHBoxLayout* linhaBotoes(std::initializer_list<QWidget*> esquerda, std::initializer_list<QWidget*> direita);
// A column shown, never typed into.
app::ColunaGrade colunaLeitura(const char* campo, const char* titulo, int largura, const QString& formato = QString());

} // namespace configuration::ui
