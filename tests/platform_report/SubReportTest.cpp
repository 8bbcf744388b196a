// Child sub-reports: per parent row, the child's bands inside the parent's band.
#include "ReportTestSupport.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "platform/report/XlsxExport.h"
#include "platform/text/Currency.h"

#include <QXmlStreamReader>

using namespace platform::report;
using platform::Currency;

namespace {

// One non-empty printed run: the name of the element that produced it, its text, its 1-based page
// number and the top of its box.
struct PrintedRun
{
    QString element;
    QString text;
    int page;
    double y;
};

std::vector<PrintedRun> runs(const Document& d)
{
    std::vector<PrintedRun> out;
    for (const Page& page : d.pages)
        for (const PlacedBand& band : page.bands)
            for (const DrawItem& item : band.items)
                if (const auto* t = std::get_if<TextRun>(&item); t && !t->text.isEmpty())
                    out.push_back({t->element, t->text, page.number, t->box.top()});
    return out;
}

// An empty element name keeps every run; otherwise only runs of the element with that name, in
// layout order.
QStringList textsOf(const Document& d, const QString& element = {})
{
    QStringList out;
    for (const PrintedRun& r : runs(d))
        if (element.isEmpty() || r.element == element)
            out << r.text;
    return out;
}

class SubReport : public ::testing::Test
{
protected:
    // Page header 8 mm and footer 6 mm. The 12 mm detail prints NOME at 0, the child element at
    // (20, 5) with height 2 linked ID to PAI, and ABAIXO at 8 mm. The child has a 4 mm detail and
    // a 5 mm summary with the sum of VALOR.
    SubReport() : m_parents({"ID", "NOME"}), m_children({"PAI", "ITEM", "VALOR"})
    {
        m_report.page = PageSetup::a4();
        auto& header = m_report.pageHeader();
        header.height = 8.0;
        header.addLabel(QRectF(0, 0, 100, 5), QStringLiteral("CABEÇALHO")).name = QStringLiteral("Cabecalho");
        auto& footer = m_report.pageFooter();
        footer.height = 6.0;
        footer.addVariable(QRectF(100, 1, 90, 4), SystemVariable::PageNofM).name = QStringLiteral("Pagina");

        Band& detail = m_report.detail();
        detail.height = 12.0;
        detail.addField(QRectF(0, 0, 60, 4), QStringLiteral("NOME")).name = QStringLiteral("NOME");
        SubReportElement& sub = detail.addSubReport(QRectF(20, 5, 150, 2), QStringLiteral("Filho"));
        sub.masterField = QStringLiteral("ID");
        sub.childField = QStringLiteral("PAI");
        // Below the child: pushed down by its growth.
        detail.addLabel(QRectF(0, 8, 60, 4), QStringLiteral("ABAIXO")).name = QStringLiteral("Abaixo");

        Report& child = *sub.report;
        child.setMainSource(&m_children);
        child.detail().height = 4.0;
        child.detail().addField(QRectF(0, 0, 50, 4), QStringLiteral("ITEM")).name = QStringLiteral("ITEM");
        // The format "#,0.00" with Currency values prints 100 cents as "1,00", as the expected
        // texts show.
        auto& value = child.detail().addField(QRectF(50, 0, 30, 4), QStringLiteral("VALOR"), QStringLiteral("#,0.00"));
        value.name = QStringLiteral("VALOR");
        value.align = HAlign::Right;
        child.summary().height = 5.0;
        // The sum restarts for each parent row: parent 3, which has no matching children, still
        // prints its summary as "0,00".
        auto& total = child.summary().addSum(QRectF(50, 0, 30, 4), QStringLiteral("VALOR"), QStringLiteral("#,0.00"));
        total.name = QStringLiteral("TotalFilho");
        total.align = HAlign::Right;

        m_report.setMainSource(&m_parents);
    }

    void parent(int id, const QString& name) { m_parents.appendRow({id, name}); }
    // The amount goes into the table as a Currency wrapped in a QVariant, built from cents.
    void child(int parentId, const QString& item, qint64 cents)
    {
        m_children.appendRow({parentId, item, QVariant::fromValue(Currency::fromCents(cents))});
    }

    Document layout()
    {
        LayoutOptions o;
        o.printedAt = QDateTime(QDate(2016, 4, 1), QTime(8, 0));
        return layoutReport(m_report, o);
    }

    MemoryTable m_parents;
    MemoryTable m_children;
    Report m_report;
};

} // namespace

// With no parent rows, no detail band prints, so the child row is never reached and only the
// header and footer remain.
TEST_F(SubReport, NoParentRowsPrintNoChild)
{
    child(1, QStringLiteral("A"), 100);
    const Document d = layout();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(textsOf(d), (QStringList{"CABEÇALHO", "Página 1 de 1"}));
}

// Child rows are appended out of parent order. The expected texts show each parent printing only
// rows whose PAI equals its ID, in table order.
TEST_F(SubReport, EachParentRowPrintsItsChildRowsAndTotalPushingDownWhatLiesBelow)
{
    parent(1, QStringLiteral("PRIMEIRO"));
    parent(2, QStringLiteral("SEGUNDO"));
    parent(3, QStringLiteral("SEM FILHOS"));
    child(2, QStringLiteral("C"), 300);
    child(1, QStringLiteral("A"), 100);
    child(1, QStringLiteral("B"), 250);
    const Document d = layout();
    EXPECT_EQ(textsOf(d),
              (QStringList{"CABEÇALHO", "PRIMEIRO", "A", "1,00", "B", "2,50", "3,50", "ABAIXO", "SEGUNDO", "C", "3,00",
                           "3,00", "ABAIXO", "SEM FILHOS", "0,00", "ABAIXO", "Página 1 de 1"}));
    // The child starts at the element's top and left; what lay below moved down
    // by the child's growth (4 + 4 + 5 = 13 mm instead of the element's 2 mm).
    const std::vector<PrintedRun> r = runs(d);
    auto find = [&](const QString& text) {
        for (const PrintedRun& run : r)
            if (run.text == text)
                return run;
        return PrintedRun{};
    };
    // Worked numbers: A sits at the element top (5 mm), B at 5 + 4 = 9, and the total at 9 + 4 =
    // 13. The child takes 13 mm instead of 2 mm, so it grew by 11 mm: ABAIXO moves from 8 to 19
    // and the band from 12 to 23 mm.
    const double top = find(QStringLiteral("PRIMEIRO")).y;
    EXPECT_NEAR(find(QStringLiteral("A")).y - top, 5.0, 0.01);
    EXPECT_NEAR(find(QStringLiteral("B")).y - top, 9.0, 0.01);
    EXPECT_NEAR(find(QStringLiteral("3,50")).y - top, 13.0, 0.01);
    EXPECT_NEAR(find(QStringLiteral("ABAIXO")).y - top, 8.0 + 11.0, 0.01);
    // The band grew by as much: the next parent row starts after it.
    EXPECT_NEAR(find(QStringLiteral("SEGUNDO")).y - top, 12.0 + 11.0, 0.01);
}

// With masterField cleared, no rows are filtered by parent. beforePrint runs once per parent row,
// and its choice of main source is what the child prints. Parent 1 gets m_children, whose only row
// is A; parent 2 gets the table holding OUTRO.
TEST_F(SubReport, TheCallbackMayPickTheChildRowsInstead)
{
    auto* sub = m_report.find<SubReportElement>(QStringLiteral("Filho"));
    ASSERT_TRUE(sub);
    sub->masterField.clear();
    MemoryTable other({"PAI", "ITEM", "VALOR"});
    other.appendRow({0, QStringLiteral("OUTRO"), QVariant::fromValue(Currency::fromCents(700))});
    int calls = 0;
    sub->beforePrint = [&](PrintContext& ctx) {
        ++calls;
        sub->report->setMainSource(ctx.value(QStringLiteral("ID")).toInt() == 2 ? &other : &m_children);
    };
    parent(1, QStringLiteral("PRIMEIRO"));
    parent(2, QStringLiteral("SEGUNDO"));
    child(1, QStringLiteral("A"), 100);
    const Document d = layout();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(textsOf(d, QStringLiteral("ITEM")), (QStringList{"A", "OUTRO"}));
    EXPECT_EQ(textsOf(d, QStringLiteral("TotalFilho")), (QStringList{"1,00", "7,00"}));
}

// Parent 1 has 150 children at 4 mm each, far more than one A4 body holds. Parent 2 has one child.
TEST_F(SubReport, ALongChildBreaksAcrossPagesUnderTheRepeatedHeader)
{
    parent(1, QStringLiteral("PRIMEIRO"));
    parent(2, QStringLiteral("SEGUNDO"));
    for (int i = 1; i <= 150; ++i)
        child(1, QStringLiteral("ITEM %1").arg(i), i);
    child(2, QStringLiteral("ÚLTIMO"), 1);
    const Document d = layout();
    ASSERT_GE(d.pages.size(), 3u);
    const int pages = static_cast<int>(d.pages.size());
    // Every page has its header and its "Página n de m".
    QStringList expectedPages;
    for (int n = 1; n <= pages; ++n)
        expectedPages << QStringLiteral("Página %1 de %2").arg(n).arg(pages);
    EXPECT_EQ(textsOf(d, QStringLiteral("Pagina")), expectedPages);
    EXPECT_EQ(textsOf(d, QStringLiteral("Cabecalho")).size(), pages);
    // Every child row once, in order, inside the page body, none cut.
    const QStringList items = textsOf(d, QStringLiteral("ITEM"));
    ASSERT_EQ(items.size(), 151);
    EXPECT_EQ(items.first(), QStringLiteral("ITEM 1"));
    EXPECT_EQ(items[149], QStringLiteral("ITEM 150"));
    // These bounds take A4 margins as 10 mm: the body runs from 10 + 8 = 18 mm to 297 - 10 - 6 =
    // 281 mm. Each ITEM or VALOR run, 4 mm tall, must lie wholly inside it.
    const double bodyTop = 10.0 + 8.0;
    const double bodyBottom = 297.0 - 10.0 - 6.0;
    for (const PrintedRun& r : runs(d)) {
        if (r.element != u"ITEM" && r.element != u"VALOR")
            continue;
        EXPECT_GE(r.y, bodyTop - 0.01) << r.text.toStdString();
        EXPECT_LE(r.y + 4.0, bodyBottom + 0.01) << r.text.toStdString();
    }
    // The child's total: 1 + 2 + ... + 150 cents.
    EXPECT_EQ(textsOf(d, QStringLiteral("TotalFilho")), (QStringList{"113,25", "0,01"}));
    // The first parent's band begins on the first page, right under the header.
    const std::vector<PrintedRun> r = runs(d);
    // r[0] is the first page's header, so r[1] is the first parent's NOME field.
    EXPECT_EQ(r[1].text, QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(r[1].page, 1);
    EXPECT_NEAR(r[1].y, bodyTop, 0.01);
}

// Reads the exported workbook through the unzip tool: first the shared strings in index order,
// then sheet1, whose cells with t="s" hold an index into that list while the other cells hold the
// raw value.
TEST_F(SubReport, EachChildLineIsASpreadsheetRow)
{
    parent(1, QStringLiteral("PRIMEIRO"));
    child(1, QStringLiteral("A"), 100);
    child(1, QStringLiteral("B"), 250);
    const Document d = layout();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("filho.xlsx"));
    writeXlsx(d, path, {});
    QProcess unzip;
    unzip.start(QStandardPaths::findExecutable(QStringLiteral("unzip")),
                {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    QStringList shared;
    QXmlStreamReader strings(unzip.readAllStandardOutput());
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    unzip.start(QStandardPaths::findExecutable(QStringLiteral("unzip")),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    // Row by row, the texts and numbers of each row.
    QStringList rows;
    QXmlStreamReader sheet(unzip.readAllStandardOutput());
    QString type;
    QStringList cells;
    while (!sheet.atEnd()) {
        sheet.readNext();
        // At each row's end, its cell values are joined with '|', giving one entry per spreadsheet
        // row.
        if (sheet.isEndElement() && sheet.name() == u"row") {
            rows << cells.join(u'|');
            cells.clear();
        } else if (sheet.isStartElement() && sheet.name() == u"c") {
            type = sheet.attributes().value("t").toString();
        } else if (sheet.isStartElement() && sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            cells << (type == u"s" ? shared.value(v.toInt()) : v);
        }
    }
    // The numbers come out unformatted (1, 2.5, 3.5), and each child line is a row of its own. The
    // expected list holds no row for the page footer.
    EXPECT_EQ(rows, (QStringList{"CABEÇALHO", "PRIMEIRO", "A|1", "B|2.5", "3.5", "ABAIXO"}));
}
