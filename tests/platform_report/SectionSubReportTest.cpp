// Section sub-reports: each child prints as a report of its own on the pages
// after its parent's band, counting its own pages.
#include "ReportTestSupport.h"
#include "platform/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"

using namespace platform::report;

namespace {

// Per page: its "n of m", then the texts of its runs.
QStringList pagesOf(const Document& d)
{
    QStringList out;
    for (const Page& page : d.pages) {
        QStringList texts;
        for (const PlacedBand& band : page.bands)
            for (const DrawItem& item : band.items)
                if (const auto* t = std::get_if<TextRun>(&item); t && !t->text.isEmpty())
                    texts << t->text;
        out << QStringLiteral("%1/%2: ").arg(page.number).arg(page.count) + texts.join(u',');
    }
    return out;
}

std::string j(const QStringList& l)
{
    return l.join(u'\n').toStdString();
}

class SectionSubReport : public ::testing::Test
{
protected:
    SectionSubReport() : m_first({"ITEM"}), m_second({"ITEM"})
    {
        m_report.page = PageSetup::a4();
        m_report.detail().height = 1.0;
        section(m_first, QStringLiteral("PRIMEIRA"));
        section(m_second, QStringLiteral("SEGUNDA"));
    }

    void section(MemoryTable& rows, const QString& caption)
    {
        SubReportElement& sub = m_report.detail().addSubReport(QRectF(0, 0, 100, 1), caption);
        sub.mode = SubReportMode::Section;
        Report& child = *sub.report;
        child.page = PageSetup::a4();
        child.setMainSource(&rows);
        child.pageHeader().height = 6.0;
        child.pageHeader().addLabel(QRectF(0, 0, 100, 5), caption);
        child.pageFooter().height = 6.0;
        child.pageFooter().addVariable(QRectF(100, 1, 90, 4), SystemVariable::PageNofM);
        child.detail().height = 100.0;
        child.detail().addField(QRectF(0, 0, 50, 4), QStringLiteral("ITEM"));
        child.summary().height = 5.0;
        child.summary().addLabel(QRectF(0, 0, 50, 4), QStringLiteral("FIM ") + caption);
    }

    Document layout() { return layoutReport(m_report, LayoutOptions()); }

    MemoryTable m_first;
    MemoryTable m_second;
    Report m_report;
};

TEST_F(SectionSubReport, EachSectionHasItsHeaderFooterAndPageCount)
{
    for (const char* item : {"a", "b", "c"})
        m_first.appendRow({QString::fromLatin1(item)});
    m_second.appendRow({QStringLiteral("x")});
    // A parent with nothing of its own leaves no page of its own.
    EXPECT_EQ(j(pagesOf(layout())), j({"1/2: PRIMEIRA,a,b,Página 1 de 2", "2/2: PRIMEIRA,c,FIM PRIMEIRA,Página 2 de 2",
                                        "1/1: SEGUNDA,x,FIM SEGUNDA,Página 1 de 1"}));
}

TEST_F(SectionSubReport, TheParentsOwnContentStaysAroundTheSections)
{
    m_first.appendRow({QStringLiteral("a")});
    m_report.titleBand().height = 5.0;
    m_report.titleBand().addLabel(QRectF(0, 0, 50, 4), QStringLiteral("TÍTULO"));
    m_report.summary().height = 5.0;
    m_report.summary().addLabel(QRectF(0, 0, 50, 4), QStringLiteral("RESUMO"));
    // The parent's title ends its page; its summary comes after the sections on
    // a page of its own. A section without rows still prints its header.
    EXPECT_EQ(j(pagesOf(layout())), j({"1/2: TÍTULO", "1/1: PRIMEIRA,a,FIM PRIMEIRA,Página 1 de 1",
                                        "1/1: SEGUNDA,FIM SEGUNDA,Página 1 de 1", "2/2: RESUMO"}));
}

TEST_F(SectionSubReport, NotInsideAChild)
{
    Report outer;
    MemoryTable one({"X"});
    one.appendRow({1});
    outer.setMainSource(&one);
    outer.detail().height = 5.0;
    SubReportElement& child = outer.detail().addSubReport(QRectF(0, 0, 100, 1), QStringLiteral("Filho"));
    child.report = std::make_unique<Report>();
    SubReportElement& inner = child.report->detail().addSubReport(QRectF(0, 0, 100, 1), QStringLiteral("Secao"));
    inner.mode = SubReportMode::Section;
    child.report->detail().height = 1.0;
    EXPECT_THROW(layoutReport(outer, LayoutOptions()), platform::Error);
}

} // namespace
