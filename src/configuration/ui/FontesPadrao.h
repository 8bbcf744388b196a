#pragma once

class QDialog;

namespace configuration::ui {

// "Padrão" (`BtnPadraoClick`) and the last start-up step: the wait dialog, the
// court's standard resource-source table of "2016" loaded in one transaction,
// and the dialog closed again on every path (a failure then reaches the
// application's handler with the previous rows intact). No question before,
// no message after. `aguarde` null: the program's wait dialog, or one of its
// own when the program has none.
void carregarFontesPadrao(QDialog* aguarde = nullptr);

// Registers the load as the start-up step that fills an empty table.
void registrarCargaFontesPadrao();

} // namespace configuration::ui
