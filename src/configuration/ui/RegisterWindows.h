#pragma once

// The configuration library's items of the main window's navigation bar.
namespace configuration {

// Wires each registry window of the library to its item (group "Cadastros";
// "Alterar Órgão/Unidade" in "Configurações").
void registerWindows();

} // namespace configuration
