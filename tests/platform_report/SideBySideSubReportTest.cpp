// Side-by-side sub-reports: two children laid out in columns, placed line by
// line and going on together on the next page.
#include "ReportTestSupport.h"
#include "platform/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"

using namespace platform::report;

namespace {

// One printed text as the side-by-side tests read it: the 1-based page number taken from
// Page::number (not the page index), the run's text, and the top-left corner of its box.
struct Texto
{
    int page;
    QString text;
    double x;
    double y;
};

// Walks pages, then bands, then items in that order, and keeps only TextRuns with non-empty text,
// so the result is in layout order.
std::vector<Texto> textos(const Document& d)
{
    std::vector<Texto> out;
    for (const Page& page : d.pages)
        for (const PlacedBand& band : page.bands)
            for (const DrawItem& item : band.items)
                if (const auto* t = std::get_if<TextRun>(&item); t && !t->text.isEmpty())
                    out.push_back({page.number, t->text, t->box.left(), t->box.top()});
    return out;
}

// Returns the first entry whose text matches exactly, or nullptr; the pointer points into t and is
// valid only while that vector lives.
const Texto* acha(const std::vector<Texto>& t, const QString& text)
{
    for (const Texto& x : t)
        if (x.text == text)
            return &x;
    return nullptr;
}

class SideBySide : public ::testing::Test
{
protected:
    // The parent prints its header (10 mm), its footer with "n of m" (6 mm), and one detail band
    // (6 mm) whose ACIMA label spans 0 to 5 mm. Both children start at 6 mm, below that label. The
    // summary follows the band.
    SideBySide() : m_left({"ITEM"}), m_right({"ITEM"})
    {
        m_report.page = PageSetup::a4();
        m_report.pageHeader().height = 10.0;
        m_report.pageHeader().addLabel(QRectF(0, 0, 100, 5), QStringLiteral("CABEÇALHO"));
        m_report.pageFooter().height = 6.0;
        m_report.pageFooter().addVariable(QRectF(100, 1, 90, 4), SystemVariable::PageNofM);
        m_report.detail().height = 6.0;
        m_report.detail().addLabel(QRectF(0, 0, 100, 5), QStringLiteral("ACIMA"));
        column(m_left, 0.0, QStringLiteral("ESQUERDA"));
        column(m_right, 95.0, QStringLiteral("DIREITA"));
        m_report.summary().height = 5.0;
        m_report.summary().addLabel(QRectF(0, 0, 50, 4), QStringLiteral("RESUMO"));
    }

    // Each child is 90 mm wide at the given x and has no page setup, header or footer of its own.
    // It has a 5 mm title with its caption and a 60 mm detail per row, so its rows fill whole
    // pages quickly.
    void column(MemoryTable& rows, double x, const QString& caption)
    {
        SubReportElement& sub = m_report.detail().addSubReport(QRectF(x, 6, 90, 1), caption);
        sub.mode = SubReportMode::SideBySide;
        Report& child = *sub.report;
        child.setMainSource(&rows);
        child.titleBand().height = 5.0;
        child.titleBand().addLabel(QRectF(0, 0, 50, 4), caption);
        child.detail().height = 60.0;
        child.detail().addField(QRectF(0, 0, 50, 4), QStringLiteral("ITEM"));
    }

    MemoryTable m_left;
    MemoryTable m_right;
    Report m_report;
};

// The left column has six rows and the right column two, so only the left one runs onto a second
// page.
TEST_F(SideBySide, ColumnsStartTogetherAndGoOnTogether)
{
    for (const char* i : {"a1", "a2", "a3", "a4", "a5", "a6"})
        m_left.appendRow({QString::fromLatin1(i)});
    for (const char* i : {"b1", "b2"})
        m_right.appendRow({QString::fromLatin1(i)});
    const Document d = layoutReport(m_report, LayoutOptions());
    const auto t = textos(d);
    ASSERT_EQ(d.pages.size(), 2u);
    // Both columns begin on the same line, below what the band prints, each
    // from its element's left edge.
    const Texto* esquerda = acha(t, QStringLiteral("ESQUERDA"));
    const Texto* direita = acha(t, QStringLiteral("DIREITA"));
    const Texto* acima = acha(t, QStringLiteral("ACIMA"));
    ASSERT_TRUE(esquerda && direita && acima);
    EXPECT_DOUBLE_EQ(esquerda->y, direita->y);
    EXPECT_GT(esquerda->y, acima->y);
    // The 95 mm gap is the difference between the two elements' x offsets (95 and 0).
    EXPECT_NEAR(direita->x - esquerda->x, 95.0, 0.01);
    // Four lines of 60 mm fit on the first page; the left column goes on
    // under the repeated header, from the top of the next page.
    for (const char* i : {"a1", "a2", "a3", "a4", "b1", "b2"})
        EXPECT_EQ(acha(t, QString::fromLatin1(i))->page, 1) << i;
    const Texto* a5 = acha(t, QStringLiteral("a5"));
    EXPECT_EQ(a5->page, 2);
    // acha returns the first CABEÇALHO, the one on page 1, so this compares that header's y with
    // a5's y on page 2.
    EXPECT_LT(acha(t, QStringLiteral("CABEÇALHO"))->y, a5->y);
    EXPECT_EQ(acha(t, QStringLiteral("a6"))->page, 2);
    // What follows the band comes below the longer column.
    const Texto* resumo = acha(t, QStringLiteral("RESUMO"));
    EXPECT_EQ(resumo->page, 2);
    // The summary lands on page 2 below a6, the last row of the longer column, not below b2.
    EXPECT_GT(resumo->y, acha(t, QStringLiteral("a6"))->y);
    // The footer prints one "Página" run per page, so two pages give m = 2 on both.
    QStringList paginas;
    for (const Texto& x : t)
        if (x.text.startsWith(QStringLiteral("Página")))
            paginas << x.text;
    EXPECT_EQ(paginas.join(u',').toStdString(), "Página 1 de 2,Página 2 de 2");
}

} // namespace
