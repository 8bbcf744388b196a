#pragma once

// The generation library's items of the main window's navigation bar.
namespace generation {

// Wires "Gerar TXT DUDOD 2016" to the generation window, on the process's
// run engine.
void registerWindows();

} // namespace generation
