#pragma once

// The statements library's items of the main window's navigation bar.
namespace statements {

// Wires "Impressão dos Anexos" of "Relatórios" to the statements hub.
void registerWindows();

} // namespace statements
