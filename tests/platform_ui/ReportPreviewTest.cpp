/*
 * Tests ReportPreview on a document laid out from a 120-row in-memory table, with a page number in
 * every footer. The tests check that every page is shown and that showPage moves the current page,
 * that page-width zoom sizes the page view to the scroll area's free width and that switching to
 * actual size resets the zoom to 1, and that export writes non-empty PDF and spreadsheet files.
 */
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/ReportPreviewPages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;
using platform::ui::ReportPreview;
using platform::ui::ReportPreviewPages;

namespace {

Document threePages(PreviewZoom zoom)
{
    // The table is static, so its rows are appended only on the first call, and the address given
    // to setMainSource remains valid after this function returns.
    static MemoryTable rows({"NUM"});
    if (rows.rowCount() == 0) {
        for (int i = 1; i <= 120; ++i)
            rows.appendRow({i});
    }
    Report report;
    report.documentTitle = "Relação de teste";
    report.previewZoom = zoom;
    report.setMainSource(&rows);
    report.detail().height = 6;
    report.detail().addField(QRectF(0, 0, 20, 5), "NUM");
    report.pageFooter().height = 6;
    report.pageFooter().addVariable(QRectF(0, 0, 60, 5), SystemVariable::PageNofM);
    return layoutReport(report);
}

TEST(ReportPreview, ShowsEveryPageAndNavigates)
{
    Document doc = threePages(PreviewZoom::Actual);
    const int pages = static_cast<int>(doc.pages.size());
    // The other checks assume exactly three pages: a six-unit detail for each of the 120 numbers,
    // plus a six-unit footer on each page.
    ASSERT_EQ(pages, 3);
    ReportPreview preview(std::move(doc), {});
    preview.resize(1000, 700);
    preview.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 0);
    auto* view = preview.findChild<ReportPreviewPages*>();
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->zoom(), 1.0);
    // Three A4 pages one under the other at the screen's real size.
    EXPECT_GT(view->height(), 3 * 297.0 / 25.4 * view->logicalDpiY());
    preview.showPage(2);
    EXPECT_EQ(preview.currentPage(), 2);
    preview.showPage(1);
    EXPECT_EQ(preview.currentPage(), 1);
}

TEST(ReportPreview, PageWidthZoomFillsTheWindow)
{
    ReportPreview preview(threePages(PreviewZoom::PageWidth), {});
    preview.show();
    QCoreApplication::processEvents();
    auto* view = preview.findChild<ReportPreviewPages*>();
    auto* scroll = preview.findChild<QScrollArea*>();
    ASSERT_TRUE(view && scroll);
    EXPECT_EQ(preview.zoomMode(), PreviewZoom::PageWidth);
    // The page and its margins take the width of the view, less the scroll bar.
    const int free = scroll->viewport()->width() - scroll->verticalScrollBar()->sizeHint().width();
    // A difference of up to two pixels is allowed for rounding of the zoom factor.
    EXPECT_NEAR(view->width(), free, 2);
    preview.setZoomMode(PreviewZoom::Actual);
    EXPECT_DOUBLE_EQ(view->zoom(), 1.0);
}

TEST(ReportPreview, ExportsPdfAndSpreadsheet)
{
    ReportPreview preview(threePages(PreviewZoom::Actual), {"Fornecedor", true, false, {}});
    QTemporaryDir dir;
    ASSERT_TRUE(preview.exportTo(dir.filePath("r.pdf")));
    ASSERT_TRUE(preview.exportTo(dir.filePath("r.xlsx")));
    EXPECT_GT(QFileInfo(dir.filePath("r.pdf")).size(), 0);
    EXPECT_GT(QFileInfo(dir.filePath("r.xlsx")).size(), 0);
}

} // namespace
