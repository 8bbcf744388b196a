// The spreadsheet export written and read back (an .xlsx is a zip of XML parts).
#include "ReportTestSupport.h"

#include "platform/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/XlsxExport.h"
#include "platform/text/Currency.h"
#include "platform/text/Decimal.h"

#include <QMap>
#include <QXmlStreamReader>

using namespace platform::report;
using platform::Currency;

namespace {

// A part of the workbook, through `unzip -p` (the test program does not link
// the zip library); a missing tool fails the test.
QByteArray zipEntry(const QString& zipPath, const char* entry)
{
    // Looks for unzip on the search path. When it is absent, a failure is recorded and an empty
    // array is returned, so the XML readers see no elements and the checks that follow fail.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "unzip is not installed";
        return {};
    }
    QProcess process;
    // With -p, unzip writes the entry's bytes to standard output and extracts nothing to disk.
    process.start(tool, {QStringLiteral("-p"), zipPath, QString::fromUtf8(entry)});
    // Waits up to 30 seconds. A nonzero exit code, as for an entry missing from the archive,
    // counts as a failure.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "no " << entry << " in " << zipPath.toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// number is true when the cell's value was written directly rather than as an index into the
// shared strings; text is that value or the resolved string.
struct SheetCell
{
    bool number = false;
    QString text;
};

// Cells by reference ("B3"): shared strings resolved, numbers as written.
QMap<QString, SheetCell> readSheet(const QString& path)
{
    // Shared strings are collected in document order, so the index stored in a cell is its
    // position in this list.
    QStringList shared;
    QXmlStreamReader strings(zipEntry(path, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        // IncludeChildElements joins the text of any child elements inside an si entry into one
        // string.
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QMap<QString, SheetCell> cells;
    QXmlStreamReader sheet(zipEntry(path, "xl/worksheets/sheet1.xml"));
    // ref and type carry over from the latest c element to the v that follows it. A cell with no v
    // never enters the map.
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            // Only t="s" is resolved as a shared string, and an index outside the list gives an
            // empty string. Any other t, or none, is stored as a number.
            if (type == u"s")
                cells[ref] = {false, shared.value(v.toInt())};
            else
                cells[ref] = {true, v};
        }
    }
    return cells;
}

// Band lines become sheet rows in order, and item x positions become columns: labels and fields at
// x 0, 30 and 100 fall in A, B and C. The title starts at x 0, so it lands in A1.
TEST(XlsxExport, WritesOneRowPerBandLineWithNumbersAsNumbers)
{
    MemoryTable rows({"CODIGO", "NOME", "VALOR"});
    // 1050 cents is 10.50 and must be stored as "10.5", and -25 cents as "-0.25". Their sum,
    // 10.25, is the summary's value in C5.
    rows.appendRow({"001", "Material de consumo", QVariant::fromValue(Currency::fromCents(1050))});
    rows.appendRow({"002", "Serviços de terceiros", QVariant::fromValue(Currency::fromCents(-25))});
    Report report;
    report.documentTitle = "Relação de despesas";
    report.setMainSource(&rows);
    report.pageHeader().height = 12;
    report.pageHeader().addLabel(QRectF(0, 0, 120, 5), "TCE QV - RELAÇÃO").font.bold = true;
    report.pageHeader().addLabel(QRectF(0, 6, 20, 5), "Código");
    report.pageHeader().addLabel(QRectF(30, 6, 60, 5), "Descrição");
    report.pageHeader().addLabel(QRectF(100, 6, 30, 5), "Valor").align = HAlign::Right;
    report.detail().height = 5;
    report.detail().addField(QRectF(0, 0, 20, 5), "CODIGO");
    report.detail().addField(QRectF(30, 0, 60, 5), "NOME");
    // The display format goes into styles.xml as a formatCode (checked at 176) and does not change
    // the stored value.
    report.detail().addField(QRectF(100, 0, 30, 5), "VALOR", "#,0.00;-#,0.00").align = HAlign::Right;
    report.summary().height = 5;
    report.summary().addLabel(QRectF(30, 0, 60, 5), "Total Geral");
    report.summary().addSum(QRectF(100, 0, 30, 5), "VALOR", "#,0.00;-#,0.00");
    report.pageFooter().height = 6;
    report.pageFooter().addVariable(QRectF(0, 0, 60, 5), SystemVariable::PageNofM);

    QTemporaryDir dir;
    const QString path = dir.filePath("relacao.xlsx");
    XlsxOptions options;
    options.author = "Fornecedor do Sistema";
    // layoutReport produces the paged Document, and writeXlsx writes the workbook from that
    // Document.
    writeXlsx(layoutReport(report), path, options);

    const auto cells = readSheet(path);
    struct Expected
    {
        const char* ref;
        bool number;
        QString text;
    };
    const Expected expected[] = {
        {"A1", false, "TCE QV - RELAÇÃO"},
        {"A2", false, "Código"},
        {"B2", false, "Descrição"},
        {"C2", false, "Valor"},
        {"A3", false, "001"},
        {"B3", false, "Material de consumo"},
        {"C3", true, "10.5"},
        {"A4", false, "002"},
        {"B4", false, "Serviços de terceiros"},
        {"C4", true, "-0.25"},
        {"B5", false, "Total Geral"},
        {"C5", true, "10.25"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.ref);
        // ASSERT ends the test at the first missing reference, before the value lookups below.
        ASSERT_TRUE(cells.contains(e.ref));
        EXPECT_EQ(cells[e.ref].number, e.number);
        EXPECT_EQ(cells[e.ref].text, e.text);
    }
    // Twelve cells and no more: the page footer's page-number text must not reach the sheet by
    // default.
    EXPECT_EQ(cells.size(), static_cast<qsizetype>(std::size(expected))) << "the page footer is not exported";

    // The author option becomes dc:creator and the report's documentTitle becomes dc:title in the
    // document properties.
    const QString core = QString::fromUtf8(zipEntry(path, "docProps/core.xml"));
    EXPECT_TRUE(core.contains("<dc:creator>Fornecedor do Sistema</dc:creator>")) << core.toStdString();
    EXPECT_TRUE(core.contains("<dc:title>Relação de despesas</dc:title>")) << core.toStdString();
    const QString styles = QString::fromUtf8(zipEntry(path, "xl/styles.xml"));
    EXPECT_TRUE(styles.contains("formatCode=\"#,0.00;-#,0.00\"")) << styles.toStdString();
}

// Each amount is stored as its decimal reads ("8830.64", not the sixteen
// digits "8830.639999999999" of the nearest double), so that the sheet's own
// sums give the printed totals.
TEST(XlsxExport, AmountsAreStoredAsTheirExactDecimals)
{
    // Each value and the exact text expected in its v element. Currency and Decimal keep their own
    // digits ("0.0001", "4.35"). Plain doubles come out with at most 15 significant digits, so 0.1
    // + 0.2 reads "0.3" and 1/3 reads "0.333333333333333".
    const struct
    {
        QVariant valor;
        const char* texto;
    } casos[] = {
        {QVariant::fromValue(Currency::fromCents(883064)), "8830.64"},
        {QVariant::fromValue(Currency::fromCents(7)), "0.07"},
        {QVariant::fromValue(Currency::fromCents(123456789012)), "1234567890.12"},
        {QVariant::fromValue(Currency::fromCents(-7633)), "-76.33"},
        {QVariant::fromValue(*Currency::parse("0,0001")), "0.0001"},
        {QVariant::fromValue(*platform::Decimal::parse("4,35")), "4.35"},
        {QVariant(0.1 + 0.2), "0.3"},
        {QVariant(1.0 / 3.0), "0.333333333333333"},
    };
    // A single column with one case per row, so the cases fill A1 to A8 in order.
    MemoryTable rows({"VALOR"});
    for (const auto& c : casos)
        rows.appendRow({c.valor});
    Report report;
    report.setMainSource(&rows);
    report.detail().height = 5;
    report.detail().addField(QRectF(0, 0, 40, 5), "VALOR", "#,0.00;-#,0.00").align = HAlign::Right;
    report.summary().height = 5;
    report.summary().addLabel(QRectF(0, 0, 40, 5), "Fim");
    QTemporaryDir dir;
    const QString path = dir.filePath("valores.xlsx");
    writeXlsx(layoutReport(report), path, {});
    const auto cells = readSheet(path);
    // linha ends at 8 after the loop, so the summary label "Fim" is expected at A9 (checked at
    // 222).
    int linha = 0;
    for (const auto& c : casos) {
        const QString ref = QStringLiteral("A%1").arg(++linha);
        SCOPED_TRACE(ref.toStdString());
        EXPECT_TRUE(cells.value(ref).number);
        EXPECT_EQ(cells.value(ref).text.toStdString(), c.texto);
    }
    // The rest of the sheet's part is left as the library wrote it.
    const QString sheet = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
    // Checks the raw XML: the value text is followed directly by the cell's end tag, and the part
    // ends with the worksheet's closing tag.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>8830.64</v></c>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.trimmed().endsWith(QStringLiteral("</worksheet>"))) << sheet.toStdString();
    EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(linha + 1)).text, QStringLiteral("Fim"));
}

// One hundred rows of a single unit at 6 mm per line fill several pages, and reprintHeader repeats
// the group header on each page. The ASSERT makes sure there are at least three pages, so the
// repetition being tested actually occurs.
TEST(XlsxExport, PageHeadersAndRepeatedGroupHeadersAppearOnce)
{
    MemoryTable rows({"UNIDADE", "NUM"});
    for (int i = 1; i <= 100; ++i)
        rows.appendRow({"U1", i});
    Report report;
    report.setMainSource(&rows);
    report.pageHeader().height = 6;
    report.pageHeader().addLabel(QRectF(0, 0, 60, 5), "CABEÇALHO");
    Group& g = report.addGroup("UNIDADE", "UNIDADE");
    g.reprintHeader = true;
    g.header().height = 6;
    g.header().addField(QRectF(0, 0, 20, 5), "UNIDADE");
    report.detail().height = 6;
    report.detail().addField(QRectF(20, 0, 20, 5), "NUM");
    report.pageFooter().height = 6;
    report.pageFooter().addVariable(QRectF(0, 0, 60, 5), SystemVariable::PageNofM);
    const Document doc = layoutReport(report);
    ASSERT_GE(doc.pages.size(), 3u);

    QTemporaryDir dir;
    writeXlsx(doc, dir.filePath("a.xlsx"), {});
    const auto cells = readSheet(dir.filePath("a.xlsx"));
    // By default the page header appears once (row 1) and the group header once (row 2), and the
    // 100 numbers fill B3 to B102. NUM sits at x 20, right of the unit at x 0, so it lands in
    // column B. 1 + 1 + 100 gives 102 cells.
    EXPECT_EQ(cells.value("A1").text, "CABEÇALHO");
    EXPECT_EQ(cells.value("A2").text, "U1");
    for (int row = 3; row <= 102; ++row) {
        const QString ref = QStringLiteral("B%1").arg(row);
        SCOPED_TRACE(ref.toStdString());
        EXPECT_TRUE(cells.value(ref).number);
        EXPECT_EQ(cells.value(ref).text, QString::number(row - 2));
    }
    EXPECT_EQ(cells.size(), 102);

    // everyPageBand keeps the page header, group header and footer of every page, each holding one
    // item. With three pages that gives 100 + 3 × 3 = 109 cells.
    XlsxOptions every;
    every.everyPageBand = true;
    writeXlsx(doc, dir.filePath("b.xlsx"), every);
    const auto all = readSheet(dir.filePath("b.xlsx"));
    // Per page: header, group header, footer; the rows once.
    EXPECT_EQ(all.size(), 100 + 3 * static_cast<qsizetype>(doc.pages.size()));
}

// The report has no rows, only a summary label to write. The target folder does not exist, so
// writeXlsx must throw platform::FileError.
TEST(XlsxExport, UnwritableFolderIsAnError)
{
    MemoryTable rows({"A"});
    Report report;
    report.setMainSource(&rows);
    report.summary().height = 5;
    report.summary().addLabel(QRectF(0, 0, 20, 5), "x");
    EXPECT_THROW(writeXlsx(layoutReport(report), "/nonexistent-folder/x.xlsx", {}), platform::FileError);
}

} // namespace
