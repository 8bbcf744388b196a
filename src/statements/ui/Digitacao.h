#pragma once

#include <functional>

class QDialog;
class QWidget;

// The data-entry windows that the hub's "Digitação" opens, by the index of
// their item in the list of "Anexos (I.N. 35/2011)".
namespace statements {

using JanelaDigitacao = std::function<QDialog*(QWidget* hub)>;

void registraDigitacao(int item, JanelaDigitacao janela);
// The item's window, created over the hub (nullptr for an item without one).
QDialog* criaDigitacao(QWidget* hub, int item);
// Creates the item's window over the hub, shows it modally and frees it;
// false (nothing opened) for an item without one.
bool abreDigitacao(QWidget* hub, int item);

} // namespace statements
