#pragma once

#include "platform/report/Document.h"
#include "platform/report/PdfExport.h"
#include "platform/report/XlsxExport.h"

#include <QString>
#include <functional>

namespace platform::report {
class Report;
}

// The print service of the data module: every statement and the error-log
// report print through RBPrint with the same output settings.
namespace app {

// The software supplier: named in the footer of the error-log report and
// written as author into every exported file. "Suporte DUDOD" until the
// program sets another.
QString supplierName();
// An empty name brings the default back.
void setSupplierName(const QString& name);

// The output settings shared by every printed report.
struct PrintSettings
{
    // The preview shows the pages one below the other at 100 %.
    platform::report::PreviewZoom zoom = platform::report::PreviewZoom::Actual;
    // The file export: PDF by default (PDF/A, the supplier as author and creator).
    platform::report::PdfOptions pdf;
    // The spreadsheet export: the supplier as author.
    platform::report::XlsxOptions xlsx;
    // An exported spreadsheet is opened in its program afterwards.
    bool openSpreadsheetAfterExport = true;
};

// The shared settings, with the supplier of the moment.
PrintSettings printSettings();

// Shows the laid-out pages with the settings and returns when the user closes
// them: the window layer's modal preview (previewReport), a file writer in
// tests and tools.
using ShowReport = std::function<void(platform::report::Document document, const PrintSettings& settings)>;

// `RBPrint`: lays the report out over its data and hands the pages to `show`.
// While it runs, a main source that is a dataset with rows has its controls
// suspended, so that grids bound to it do not follow the report's walk; they
// are resumed afterwards, also when the layout fails. A report without rows
// prints blank (its headers and footers). Layout errors (a field the data does
// not have) reach the caller as platform::Error.
void RBPrint(platform::report::Report& report, const ShowReport& show);

// The report's own settings, for the two statements that print without the
// print service (the revenue comparison by bimester and annex VI): the preview
// opens at the page's width; PDF is the default file (plain PDF, the supplier
// as author); a report without rows prints blank.
PrintSettings ownPrintSettings();
// Lays the report out and hands it to `show` with its own settings.
void printWithOwnSettings(platform::report::Report& report, const ShowReport& show);

} // namespace app
