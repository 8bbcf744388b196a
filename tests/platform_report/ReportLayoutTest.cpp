// Layout rules checked on the laid-out pages, without a renderer.
#include "ReportTestSupport.h"

#include "platform/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"

#include <QBuffer>

using namespace platform::report;

namespace {

// Collects the text of every non-empty run across all pages, in run order. Prints made blank
// therefore vanish from the list instead of appearing as empty strings.
QStringList texts(const Document& doc)
{
    QStringList out;
    for (const auto& r : reporttest::textRuns(doc)) {
        if (!r.run.text.isEmpty())
            out << r.run.text;
    }
    return out;
}

TEST(ReportLayout, DetailCallbackHidesLinesAndShadesAlternateRows)
{
    MemoryTable rows({"NOME", "VALOR"});
    rows.appendRow({"um", 1});
    rows.appendRow({"zero", 0});
    rows.appendRow({"dois", 2});
    rows.appendRow({"tres", 3});
    Report report;
    report.setMainSource(&rows);
    report.detail().height = 5;
    ShapeElement& quadro = report.detail().addRect(QRectF(0, 0, 100, 5));
    quadro.name = "PpQuadro";
    quadro.pen = QColor();
    report.detail().addField(QRectF(0, 0, 30, 5), "NOME");
    // The report callback runs before any row and sets the frame to white once. Changes made in
    // callbacks persist from one row to the next, which is what the toggle below relies on.
    report.beforePrint = [](PrintContext& ctx) { ctx.find<ShapeElement>("PpQuadro")->brush = Qt::white; };
    report.detail().beforePrint = [](PrintContext& ctx) {
        ctx.band()->visible = ctx.value("VALOR").toInt() != 0;
        if (!ctx.band()->visible)
            return;
        auto* q = ctx.find<ShapeElement>("PpQuadro");
        // The toggle runs only for rows that print, so the hidden row does not break the
        // alternation. Traced: white, then "um" turns it green, "zero" is hidden, "dois" turns it
        // white and "tres" turns it green.
        q->brush = q->brush == QColor(Qt::white) ? QColor(192, 220, 192) : QColor(Qt::white);
    };

    const Document doc = layoutReport(report);
    EXPECT_EQ(texts(doc), (QStringList{"um", "dois", "tres"}));
    std::vector<QColor> fills;
    // Only the first page is read, because four 5 mm rows fit on it. Each printed row adds one
    // RectItem.
    for (const auto& band : doc.pages[0].bands) {
        for (const auto& item : band.items) {
            if (const auto* r = std::get_if<RectItem>(&item))
                fills.push_back(r->brush);
        }
    }
    EXPECT_EQ(fills, (std::vector<QColor>{QColor(192, 220, 192), Qt::white, QColor(192, 220, 192)}));
}

TEST(ReportLayout, RepeatedValuesAndZerosCanPrintBlank)
{
    MemoryTable rows({"EMPENHO", "VALOR"});
    rows.appendRow({"10", 5.0});
    rows.appendRow({"10", 0.0});
    rows.appendRow({"11", 2.5});
    Report report;
    report.setMainSource(&rows);
    report.detail().height = 5;
    report.detail().addField(QRectF(0, 0, 20, 5), "EMPENHO").suppressRepeated = true;
    report.detail().addField(QRectF(30, 0, 20, 5), "VALOR", "#,0.00;-#,0.00").blankWhenZero = true;

    // The repeated "10" and the 0,00 value print blank, and the texts helper drops empty runs, so
    // four strings remain from six printed fields.
    EXPECT_EQ(texts(layoutReport(report)), (QStringList{"10", "5,00", "11", "2,50"}));
}

TEST(ReportLayout, ElementCallbackReplacesTheTextOfOnePrint)
{
    MemoryTable rows({"MES"});
    rows.appendRow({1});
    rows.appendRow({12});
    Report report;
    report.setMainSource(&rows);
    report.detail().height = 5;
    TextElement& month = report.detail().addField(QRectF(0, 0, 30, 5), "MES");
    month.beforePrint = [](PrintContext& ctx) {
        // ctx.text replaces the text for this one print only. The row's own value, read through
        // ctx.value, stays 1 or 12.
        ctx.text = ctx.value("MES").toInt() == 1 ? QStringLiteral("JANEIRO") : QStringLiteral("DEZEMBRO");
    };
    EXPECT_EQ(texts(layoutReport(report)), (QStringList{"JANEIRO", "DEZEMBRO"}));
}

TEST(ReportLayout, PageHeaderReadsTheFirstRowOfItsPage)
{
    MemoryTable rows({"NUM"});
    for (int i = 1; i <= 60; ++i)
        rows.appendRow({i});
    Report report;
    report.setMainSource(&rows);
    report.pageHeader().height = 6;
    report.pageHeader().addField(QRectF(0, 0, 20, 5), "NUM").name = "Primeira";
    report.detail().height = 6;
    report.detail().addField(QRectF(0, 0, 20, 5), "NUM");

    const Document doc = layoutReport(report);
    // The assertion fixes two pages for sixty 6 mm rows under a 6 mm header, a count that depends
    // on the default page size and margins.
    ASSERT_EQ(doc.pages.size(), 2u);
    const auto runs = reporttest::textRuns(doc);
    // Each page: its header, then its rows; the header repeats the page's first row.
    for (int page = 0; page < 2; ++page) {
        std::vector<QString> onPage;
        for (const auto& r : runs) {
            if (r.page == page)
                onPage.push_back(r.run.text);
        }
        ASSERT_GE(onPage.size(), 2u);
        // Runs come in page order with the header first, so index 0 is the header field and index
        // 1 is the page's first detail row; the two must show the same number.
        EXPECT_EQ(onPage[0], onPage[1]) << "page " << page + 1;
    }
    EXPECT_EQ(runs.front().run.text, "1");
}

TEST(ReportLayout, PageFooterCanSkipTheFirstPage)
{
    MemoryTable rows({"NUM"});
    for (int i = 0; i < 100; ++i)
        rows.appendRow({i});
    Report report;
    report.setMainSource(&rows);
    report.detail().height = 6;
    report.detail().addField(QRectF(0, 0, 20, 5), "NUM");
    report.pageFooter().height = 20;
    report.pageFooter().printOnFirstPage = false;
    report.pageFooter().addLabel(QRectF(0, 0, 50, 5), "Assinaturas");

    const Document doc = layoutReport(report);
    ASSERT_GE(doc.pages.size(), 2u);
    int footers = 0;
    for (const auto& r : reporttest::textRuns(doc)) {
        if (r.run.text == "Assinaturas") {
            EXPECT_GT(r.page, 0);
            ++footers;
        }
    }
    // With the footer skipped on the first page, every later page carries exactly one footer.
    EXPECT_EQ(footers, static_cast<int>(doc.pages.size()) - 1);
}

// A footer that skips the first page but asks to print on an only page: rows
// that fit one page with the footer, rows that fill the page so the footer
// has no room under them, and rows over two pages.
TEST(ReportLayout, PageFooterPrintsOnAnOnlyFirstPage)
{
    // footerPages lists the zero-based pages on which the footer label appears. The 40 mm footer
    // is tall enough that 40 rows leave it no room on the first page. That pushes the report to
    // two pages, so the first is no longer the only page and loses its footer.
    const struct
    {
        int rows;
        int pages;
        std::vector<int> footerPages;
    } cases[] = {{5, 1, {0}}, {40, 2, {1}}, {100, 3, {1, 2}}};
    for (const auto& c : cases) {
        MemoryTable rows({"NUM"});
        for (int i = 0; i < c.rows; ++i)
            rows.appendRow({i});
        Report report;
        report.setMainSource(&rows);
        report.detail().height = 6;
        report.detail().addField(QRectF(0, 0, 20, 5), "NUM");
        report.pageFooter().height = 40;
        report.pageFooter().printOnFirstPage = false;
        report.pageFooter().printOnOnlyPage = true;
        report.pageFooter().addLabel(QRectF(0, 0, 50, 5), "Assinaturas");

        const Document doc = layoutReport(report);
        EXPECT_EQ(static_cast<int>(doc.pages.size()), c.pages) << c.rows << " rows";
        std::vector<int> footers;
        for (const auto& r : reporttest::textRuns(doc))
            if (r.run.text == "Assinaturas")
                footers.push_back(r.page);
        EXPECT_EQ(footers, c.footerPages) << c.rows << " rows";
    }
}

TEST(ReportLayout, GroupKeptTogetherMovesWholeToTheNextPage)
{
    // The first group fills most of the page; the second (10 lines) would not
    // fit under it and moves whole to the next page.
    MemoryTable rows({"G", "NUM"});
    for (int i = 0; i < 40; ++i)
        rows.appendRow({"A", i});
    for (int i = 0; i < 10; ++i)
        rows.appendRow({"B", 100 + i});
    Report report;
    report.setMainSource(&rows);
    // Group A needs 6 + 40 x 6 = 246 mm and group B needs 6 + 10 x 6 = 66 mm. keepTogether moves
    // all of B to the second page rather than splitting it.
    Group& g = report.addGroup("G", "G");
    g.keepTogether = true;
    g.header().height = 6;
    g.header().addField(QRectF(0, 0, 20, 5), "G");
    report.detail().height = 6;
    report.detail().addField(QRectF(0, 0, 20, 5), "NUM");

    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 2u);
    for (const auto& r : reporttest::textRuns(doc)) {
        // The header text "A" converts to 0 with toInt, so only B's header and the numbers from
        // 100 up belong to the second page.
        if (r.run.text == "B" || r.run.text.toInt() >= 100)
            EXPECT_EQ(r.page, 1) << r.run.text.toStdString();
        else
            EXPECT_EQ(r.page, 0) << r.run.text.toStdString();
    }
}

TEST(ReportLayout, TotalFiltersRowsAndGroupHeaderPrintsItAhead)
{
    MemoryTable rows({"ORDEM", "CODIGO", "VALOR"});
    rows.appendRow({1, "11", 10.0});
    rows.appendRow({1, "1101", 4.0});
    rows.appendRow({1, "12", 20.0});
    rows.appendRow({2, "21", 7.0});
    Report report;
    report.setMainSource(&rows);
    Group& g = report.addGroup("ORDEM", "ORDEM");
    g.header().height = 5;
    TextElement& ahead = g.header().addSum(QRectF(0, 0, 30, 5), "VALOR", "#,0.00");
    // Only the two-character codes count, as the system totals do.
    ahead.aggregate.includeRow = [](const PrintContext& ctx) { return ctx.value("CODIGO").toString().size() == 2; };
    g.footer().height = 5;
    g.footer().addCount(QRectF(0, 0, 30, 5));

    EXPECT_EQ(texts(layoutReport(report)), (QStringList{"30,00", "3", "7,00", "1"}));
}

TEST(ReportLayout, SystemVariablesShowThePrintMoment)
{
    Report report;
    report.pageFooter().height = 5;
    report.pageFooter().addVariable(QRectF(0, 0, 30, 5), SystemVariable::PrintDate);
    report.pageFooter().addVariable(QRectF(40, 0, 30, 5), SystemVariable::PrintTime);
    report.pageFooter().addVariable(QRectF(80, 0, 60, 5), SystemVariable::PrintDateTime);
    report.pageFooter().addVariable(QRectF(150, 0, 30, 5), SystemVariable::PageNofM, "Pag. %1 de %2");
    LayoutOptions options;
    // A fixed printedAt makes the date and time texts independent of the clock. The page variable
    // with a pattern fills %1 and %2 with the page number and the page count.
    options.printedAt = QDateTime(QDate(2016, 3, 31), QTime(14, 5, 9));
    EXPECT_EQ(texts(layoutReport(report, options)),
              (QStringList{"31/03/2016", "14:05:09", "31/03/2016 14:05:09", "Pag. 1 de 1"}));
}

TEST(ReportLayout, ImageFromABlobFieldIsFittedAndCentred)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    MemoryTable images({"LOGO"});
    images.appendRow({png});
    Report report;
    report.addSource("ppLogo", &images);
    report.pageHeader().height = 30;
    // The image comes from a source added by name with no main source, so the page header prints
    // it once.
    report.pageHeader().addImage(QRectF(50, 0, 40, 40), {"ppLogo", "LOGO"});

    const Document doc = layoutReport(report);
    const ImageItem* image = nullptr;
    // image ends up holding the match for the band's last item only, so the assertion needs the
    // image to be that last item.
    for (const auto& item : doc.pages[0].bands[0].items)
        image = std::get_if<ImageItem>(&item);
    ASSERT_NE(image, nullptr);
    // The item keeps the decoded 200x100 pixels. Fitting that 2:1 picture into a 40x40 mm box
    // gives 40x20 mm, centred with (40 - 20) / 2 = 10 mm above it.
    EXPECT_EQ(image->image.size(), QSize(200, 100));
    const double left = report.page.marginsMm.left() + 50;
    const double top = report.page.marginsMm.top();
    EXPECT_NEAR(image->rect.left(), left, 1e-9);
    EXPECT_NEAR(image->rect.width(), 40, 1e-9);
    EXPECT_NEAR(image->rect.height(), 20, 1e-9);
    EXPECT_NEAR(image->rect.top(), top + 10, 1e-9);
}

TEST(ReportLayout, UnknownFieldIsReportedBeforeAnythingPrints)
{
    MemoryTable rows({"NOME"});
    Report report;
    report.setMainSource(&rows);
    report.detail().height = 5;
    // "NOEM" is not a column of the table. The second report names a source that was never added.
    report.detail().addField(QRectF(0, 0, 20, 5), "NOEM");
    EXPECT_THROW(layoutReport(report), platform::Error);

    Report other;
    other.detail().height = 5;
    other.detail().addField(QRectF(0, 0, 20, 5), {"Cabecalho", "NOME_ENTIDADE"});
    EXPECT_THROW(layoutReport(other), platform::Error);
}

TEST(ReportLayout, WithoutMainSourceTheDetailPrintsOnce)
{
    MemoryTable client({"CLNT1"});
    client.appendRow({"PREFEITURA MUNICIPAL"});
    Report report;
    report.addSource("DbpCliente", &client);
    report.detail().height = 5;
    report.detail().addField(QRectF(0, 0, 80, 5), {"DbpCliente", "CLNT1"});
    // With no main source, the detail band prints once and reads the first row of the named
    // source.
    EXPECT_EQ(texts(layoutReport(report)), (QStringList{"PREFEITURA MUNICIPAL"}));
}

TEST(ReportLayout, BandTallerThanAPageContinuesOnTheNext)
{
    QString text;
    for (int i = 1; i <= 120; ++i)
        text += QStringLiteral("Linha %1\n").arg(i);
    MemoryTable rows({"TEXTO"});
    rows.appendRow({text});
    Report report;
    report.setMainSource(&rows);
    // The band is 5 mm tall, but the memo holds 120 lines, so it must stretch and carry on across
    // pages.
    report.detail().height = 5;
    report.detail().addFieldMemo(QRectF(0, 0, 100, 5), "TEXTO");

    const Document doc = layoutReport(report);
    ASSERT_GE(doc.pages.size(), 2u);
    const QStringList all = texts(doc);
    ASSERT_EQ(all.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(all[i], QStringLiteral("Linha %1").arg(i + 1));
    for (const auto& page : doc.pages) {
        for (const auto& r : page.bands)
            EXPECT_LE(r.rect.bottom(), page.sizeMm.height() - report.page.marginsMm.bottom() + 0.01);
    }
}

} // namespace
