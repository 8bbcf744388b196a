/*
 * Copies the zoom into the document and the PDF author, PDF/A flag and spreadsheet option into a
 * modal preview over the active window, returning when it closes.
 */
#include "app/ui/PreviewReport.h"

#include "platform/ui/ReportPreview.h"

#include <QApplication>

namespace app {

void previewReport(platform::report::Document document, const PrintSettings& settings)
{
    document.previewZoom = settings.zoom;
    platform::ui::ReportPreviewSettings preview;
    preview.supplier = settings.pdf.author;
    preview.pdfA = settings.pdf.pdfA;
    preview.openSpreadsheetAfterExport = settings.openSpreadsheetAfterExport;
    platform::ui::ReportPreview window(std::move(document), std::move(preview), QApplication::activeWindow());
    window.exec();
}

} // namespace app
