#pragma once

#include "app/RBPrint.h"

namespace app {

// The screen end of RBPrint: shows the pages in the modal preview, maximised
// over the active window, with print and export (PDF by default, or
// spreadsheet) under the shared settings, and returns when the user closes it.
// Pass it as the ShowReport of RBPrint and of the report routines, e.g.
// ImprimirLogErros(prompter, previewReport).
void previewReport(platform::report::Document document, const PrintSettings& settings);

} // namespace app
