// The report engine end to end: laid out, written as PDF and read back as text.
#include "ReportTestSupport.h"

#include "platform/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "platform/text/Currency.h"

#include <QRegularExpression>

using namespace platform::report;
using platform::Currency;
using reporttest::allLines;
using reporttest::renderedPages;
using reporttest::simpleLines;

namespace {

// A fixed print moment keeps the rendered page text independent of the clock.
const QDateTime PrintedAt(QDate(2016, 3, 31), QTime(14, 5, 9));

Document layout(Report& report)
{
    LayoutOptions options;
    options.printedAt = PrintedAt;
    return layoutReport(report, options);
}

// A page footer with the page line, as the statements have it.
void addPageFooter(Report& report)
{
    report.pageFooter().height = 8.0;
    // No pattern is given, so the variable prints its default text, which the long report expects
    // as "Página N de M".
    report.pageFooter().addVariable(QRectF(0, 2, 60, 5), SystemVariable::PageNofM);
}

TEST(ReportPdf, GroupHeadersAndFootersOfThreeLevelsPrintInOrder)
{
    MemoryTable rows({"ORGAO", "UNIDADE", "FICHA", "NUM"});
    rows.appendRow({"O1", "U1", "F1", 1});
    rows.appendRow({"O1", "U1", "F2", 2});
    rows.appendRow({"O1", "U2", "F1", 3});
    rows.appendRow({"O2", "U1", "F1", 4});

    Report report;
    report.setMainSource(&rows);
    const char* fields[] = {"ORGAO", "UNIDADE", "FICHA"};
    for (int level = 0; level < 3; ++level) {
        Group& g = report.addGroup(QStringLiteral("G%1").arg(level + 1), fields[level]);
        g.header().height = 6;
        g.header().addLabel(QRectF(0, 0, 30, 5), QStringLiteral("Inicio%1").arg(level + 1));
        g.header().addField(QRectF(40, 0, 30, 5), fields[level]);
        g.footer().height = 6;
        g.footer().addLabel(QRectF(0, 0, 30, 5), QStringLiteral("Fim%1").arg(level + 1));
        g.footer().addField(QRectF(40, 0, 30, 5), fields[level]);
    }
    report.detail().height = 6;
    report.detail().addLabel(QRectF(0, 0, 30, 5), "Linha");
    report.detail().addField(QRectF(40, 0, 30, 5), "NUM");

    const QStringList lines = allLines(renderedPages(layout(report)));
    // Each footer shows the value of the group it closes, so the first footer reads "Fim3 F1" even
    // though the next row holds F2. Inner footers close before outer ones, and headers open from
    // the outside in.
    const QStringList expected{
        "Inicio1 O1", "Inicio2 U1", "Inicio3 F1", "Linha 1", "Fim3 F1",    "Inicio3 F2", "Linha 2", "Fim3 F2",
        "Fim2 U1",    "Inicio2 U2", "Inicio3 F1", "Linha 3", "Fim3 F1",    "Fim2 U2",    "Fim1 O1", "Inicio1 O2",
        "Inicio2 U1", "Inicio3 F1", "Linha 4",    "Fim3 F1", "Fim2 U1",    "Fim1 O2"};
    EXPECT_EQ(lines, expected);
}

TEST(ReportPdf, LongReportNumbersEveryPageOfTheTotal)
{
    MemoryTable rows({"NUM"});
    for (int i = 1; i <= 150; ++i)
        rows.appendRow({i});
    Report report;
    report.setMainSource(&rows);
    report.pageHeader().height = 10;
    report.pageHeader().addLabel(QRectF(0, 0, 100, 5), "RELATÓRIO LONGO");
    report.detail().height = 6;
    report.detail().addLabel(QRectF(0, 0, 20, 5), "Linha");
    report.detail().addField(QRectF(30, 0, 20, 5), "NUM");
    addPageFooter(report);

    const QStringList pages = renderedPages(layout(report));
    ASSERT_GE(pages.size(), 3);
    QStringList details;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = simpleLines(pages[p]);
        // Pages are traced one-based, as the footer numbers them.
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(lines.first(), "RELATÓRIO LONGO");
        EXPECT_EQ(lines.last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size()));
        for (const QString& line : lines) {
            if (line.startsWith("Linha"))
                details << line;
        }
    }
    // No row lost or repeated at the page breaks.
    ASSERT_EQ(details.size(), 150);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(details[i], QStringLiteral("Linha %1").arg(i + 1));
}

TEST(ReportPdf, GroupAndReportTotalsAreExact)
{
    MemoryTable rows({"GRUPO", "VALOR", "VALOR_FLOAT"});
    for (int i = 0; i < 1000; ++i) {
        const char* group = i < 700 ? "A" : "B";
        // Each row holds ten cents twice: once as a Currency and once as the double 0.1. Group A
        // gets 700 rows and group B 300, so the sums are 70,00, 30,00 and 100,00.
        rows.appendRow({group, QVariant::fromValue(Currency::fromCents(10)), 0.1});
    }
    Report report;
    report.setMainSource(&rows);
    Group& g = report.addGroup("GRUPO", "GRUPO");
    g.header().height = 6;
    g.header().addField(QRectF(0, 0, 20, 5), "GRUPO");
    g.header().addLabel(QRectF(30, 0, 40, 5), "Previsto:");
    g.header().addSum(QRectF(80, 0, 40, 5), "VALOR", "#,0.00");
    g.footer().height = 6;
    g.footer().addLabel(QRectF(0, 0, 40, 5), "Total do grupo:");
    g.footer().addSum(QRectF(80, 0, 40, 5), "VALOR", "#,0.00");
    g.footer().addCount(QRectF(130, 0, 30, 5), "#,0");
    report.summary().height = 12;
    report.summary().addLabel(QRectF(0, 0, 40, 5), "Total Geral:");
    report.summary().addSum(QRectF(80, 0, 40, 5), "VALOR", "#,0.00").name = "TotalGeral";
    report.summary().addCount(QRectF(130, 0, 30, 5), "#,0");
    report.summary().addLabel(QRectF(0, 6, 40, 5), "Soma em dinheiro:");
    TextElement& money = report.summary().addSum(QRectF(80, 6, 40, 5), "VALOR_FLOAT", "#,0.0000000000");
    // SumType::Money adds the doubles as money. Adding 0.1 as binary doubles a thousand times does
    // not land exactly on 100, which the ten printed places would reveal.
    money.aggregate.type = SumType::Money;
    money.name = "TotalFloat";

    QVariant exactTotal;
    QVariant floatTotal;
    // The lambda captures by reference, and both variables outlive the layout call below.
    // ctx.total looks the totals up by element name.
    report.summary().beforePrint = [&](PrintContext& ctx) {
        exactTotal = ctx.total("TotalGeral");
        floatTotal = ctx.total("TotalFloat");
    };

    const QStringList lines = allLines(renderedPages(layout(report)));
    EXPECT_EQ(lines, (QStringList{"A Previsto: 70,00", "Total do grupo: 70,00 700", "B Previsto: 30,00",
                                  "Total do grupo: 30,00 300", "Total Geral: 100,00 1.000",
                                  "Soma em dinheiro: 100,0000000000"}));
    ASSERT_TRUE(exactTotal.canConvert<Currency>());
    EXPECT_EQ(exactTotal.value<Currency>(), Currency::fromInt(100));
    // Both totals come back as Currency, including the one summed from doubles.
    EXPECT_EQ(floatTotal.value<Currency>(), Currency::fromInt(100));
}

TEST(ReportPdf, ReportWithoutRowsPrintsHeaderSummaryAndFooter)
{
    MemoryTable rows({"GRUPO", "VALOR"});
    MemoryTable signatures({"NOME_ESQUERDA"});
    signatures.appendRow({"Maria da Silva"});
    Report report;
    report.setMainSource(&rows);
    report.addSource("DBPAssinatura", &signatures);
    report.pageHeader().height = 10;
    report.pageHeader().addLabel(QRectF(0, 0, 120, 5), "TCE QV - ANEXO DE TESTE");
    Group& g = report.addGroup("GRUPO", "GRUPO");
    g.header().height = 6;
    g.header().addLabel(QRectF(0, 0, 40, 5), "Cabeçalho do grupo");
    report.detail().height = 6;
    report.detail().addField(QRectF(0, 0, 40, 5), "VALOR");
    report.summary().height = 30;
    report.summary().addLabel(QRectF(0, 0, 30, 5), "Total:");
    report.summary().addSum(QRectF(40, 0, 40, 5), "VALOR", "#,0.00");
    Region& left = report.summary().addRegion(QRectF(0, 10, 60, 15), "PpRegionESQ");
    left.addLine(QRectF(0, 5, 60, 0));
    left.addField(QRectF(0, 6, 60, 5), {"DBPAssinatura", "NOME_ESQUERDA"}).align = HAlign::Center;
    addPageFooter(report);

    const QStringList pages = renderedPages(layout(report));
    ASSERT_EQ(pages.size(), 1);
    // With no rows, neither the group header nor the detail prints. The summary still shows a sum
    // of 0,00, and the region reads its field from the other source.
    EXPECT_EQ(simpleLines(pages[0]),
              (QStringList{"TCE QV - ANEXO DE TESTE", "Total: 0,00", "Maria da Silva", "Página 1 de 1"}));
}

// Three signature blocks side by side; the centre one switched off.
Document signatureReport(bool centre)
{
    MemoryTable signatures({"NOME_ESQUERDA", "NOME_CENTRO", "NOME_DIREITA"});
    signatures.appendRow({"Ana Esquerda", "Bruno Centro", "Carla Direita"});
    Report report;
    report.addSource("DBPAssinatura", &signatures);
    report.summary().height = 20;
    const char* names[] = {"PpRegionESQ", "PpRegionCEN", "PpRegionDIR"};
    const char* fields[] = {"NOME_ESQUERDA", "NOME_CENTRO", "NOME_DIREITA"};
    for (int i = 0; i < 3; ++i) {
        // Regions start at 0, 65 and 130 mm, each 60 mm wide. The report callback hides the centre
        // one by name before anything prints.
        Region& r = report.summary().addRegion(QRectF(i * 65.0, 0, 60, 15), names[i]);
        r.addLine(QRectF(0, 4, 60, 0));
        r.addField(QRectF(0, 5, 60, 5), {"DBPAssinatura", fields[i]}).align = HAlign::Center;
    }
    report.summary().addLabel(QRectF(0, 15, 60, 5), "Local e data");
    report.beforePrint = [centre](PrintContext& ctx) { ctx.find<Region>("PpRegionCEN")->visible = centre; };
    // report and signatures are locals, so the layout runs here while both still exist.
    return layout(report);
}

TEST(ReportPdf, HiddenRegionLeavesTheOthersInPlace)
{
    const Document all = signatureReport(true);
    const Document withoutCentre = signatureReport(false);

    QTemporaryDir dir;
    writePdf(all, dir.filePath("all.pdf"), {});
    writePdf(withoutCentre, dir.filePath("part.pdf"), {});
    const QStringList allText = reporttest::pdfPagesText(dir.filePath("all.pdf"));
    const QStringList partText = reporttest::pdfPagesText(dir.filePath("part.pdf"));
    ASSERT_EQ(allText.size(), 1);
    ASSERT_EQ(partText.size(), 1);
    EXPECT_EQ(simpleLines(allText[0]), (QStringList{"Ana Esquerda Bruno Centro Carla Direita", "Local e data"}));
    EXPECT_EQ(simpleLines(partText[0]), (QStringList{"Ana Esquerda Carla Direita", "Local e data"}));

    const auto allWords = reporttest::pdfWords(dir.filePath("all.pdf"));
    const auto partWords = reporttest::pdfWords(dir.filePath("part.pdf"));
    auto box = [](const std::vector<reporttest::PdfWord>& words, const QString& text) {
        for (const auto& w : words) {
            if (w.text == text)
                return QPointF(w.x, w.y);
        }
        // A missing word returns (-1, -1). The checks below use a negative x to tell that a word
        // is absent.
        return QPointF(-1, -1);
    };
    for (const char* word : {"Ana", "Carla", "Local"}) {
        SCOPED_TRACE(word);
        const QPointF a = box(allWords, word);
        const QPointF b = box(partWords, word);
        ASSERT_GE(a.x(), 0.0);
        // The left and right names and the label below them must keep their PDF positions to
        // within 0.01 whether or not the centre region prints.
        EXPECT_NEAR(a.x(), b.x(), 0.01);
        EXPECT_NEAR(a.y(), b.y(), 0.01);
    }
    EXPECT_LT(box(partWords, "Bruno").x(), 0.0);

    // And exactly, on the laid-out page.
    for (const char* text : {"Ana Esquerda", "Carla Direita", "Local e data"}) {
        SCOPED_TRACE(text);
        const TextRun* a = reporttest::findRun(all, text);
        const TextRun* b = reporttest::findRun(withoutCentre, text);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->origin, b->origin);
    }
}

TEST(ReportPdf, StretchingMemoPushesWhatFollowsDown)
{
    const QString long_ =
        "Nesta data, em cumprimento às exigências legais do Egrégio Tribunal de Contas do Estado, o abaixo "
        "assinado, que o presente subscreve, do período contábil de março de 2016, tendo encontrado em moeda "
        "corrente do País a quantia equivalente ao valor de:";
    MemoryTable rows({"TEXTO", "EXTENSO"});
    rows.appendRow({long_, "R$ 10,00 (dez reais)"});
    rows.appendRow({"Curto.", "R$ 1,00 (um real)"});
    Report report;
    report.setMainSource(&rows);
    report.detail().height = 12;
    report.detail().addFieldMemo(QRectF(0, 0, 80, 5), "TEXTO", true);
    // The band is 12 mm and the memo 5 mm. The field at 6 mm must move down by however far the
    // wrapped memo grows.
    report.detail().addField(QRectF(0, 6, 80, 5), "EXTENSO");

    const Document doc = layout(report);
    const QStringList lines = allLines(renderedPages(doc));
    const qsizetype first = lines.indexOf("R$ 10,00 (dez reais)");
    const qsizetype second = lines.indexOf("R$ 1,00 (um real)");
    // At least three memo lines must come before the first value line. "Curto." then takes one
    // line, and the second value follows it.
    ASSERT_GE(first, 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("Nesta data"));
    EXPECT_EQ(lines[first - 1], "corrente do País a quantia equivalente ao valor de:")
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines[first + 1], "Curto.");
    EXPECT_EQ(second, first + 2);

    // Justified: the full lines of the memo end at the right edge of the element.
    const auto& detailBand = doc.pages[0].bands[0];
    EXPECT_GT(detailBand.rect.height(), 12.0);
    double rightmost = 0.0;
    for (const auto& item : detailBand.items) {
        if (const auto* run = std::get_if<TextRun>(&item); run && run->box.top() < detailBand.rect.top() + 4)
            rightmost = std::max(rightmost, run->origin.x());
    }
    // Only runs in the top 4 mm of the band, the memo's first full line, are considered.
    // Justified, its last word starts well past 60 mm into the 80 mm element, further right than a
    // left-aligned line would put it.
    EXPECT_GT(rightmost, report.page.marginsMm.left() + 60.0);
}

TEST(ReportPdf, GroupOnNewPageAndHeaderPrintedAgainOnContinuedPages)
{
    MemoryTable rows({"UNIDADE", "NUM"});
    for (int i = 1; i <= 80; ++i)
        rows.appendRow({"U1", i});
    rows.appendRow({"U2", 81});
    Report report;
    report.setMainSource(&rows);
    Group& g = report.addGroup("UNIDADE", "UNIDADE");
    g.newPage = true;
    g.reprintHeader = true;
    g.header().height = 6;
    g.header().addLabel(QRectF(0, 0, 40, 5), "Unidade Orçamentária:");
    g.header().addField(QRectF(50, 0, 20, 5), "UNIDADE");
    report.detail().height = 6;
    report.detail().addField(QRectF(0, 0, 20, 5), "NUM");

    const QStringList pages = renderedPages(layout(report));
    // The 80 U1 rows fill two pages, and reprintHeader repeats the header on the second. newPage
    // starts U2 on a third page of its own.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(simpleLines(pages[0]).first(), "Unidade Orçamentária: U1");
    EXPECT_EQ(simpleLines(pages[1]).first(), "Unidade Orçamentária: U1");
    EXPECT_EQ(simpleLines(pages[2]), (QStringList{"Unidade Orçamentária: U2", "81"}));
}

TEST(ReportPdf, SupplierIsAuthorAndCreatorOfAPdfA)
{
    Report report;
    report.documentTitle = "Balancete Financeiro";
    report.summary().height = 5;
    report.summary().addLabel(QRectF(0, 0, 40, 5), "Conteúdo");
    QTemporaryDir dir;
    const QString path = dir.filePath("b.pdf");
    PdfOptions options;
    options.author = "Fornecedor do Sistema";
    writePdf(layout(report), path, options);

    QProcess info;
    // The test needs pdfinfo on the PATH. The -meta output is the XMP packet, where the author,
    // the PDF/A-1b identification and the creator tool are checked.
    info.start(QStandardPaths::findExecutable("pdfinfo"), {"-meta", path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains("<rdf:li>Fornecedor do Sistema</rdf:li>")) << out.toStdString();
    EXPECT_TRUE(out.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\"")) << out.toStdString();
    EXPECT_TRUE(out.contains("xmp:CreatorTool=\"Fornecedor do Sistema\"")) << out.toStdString();

    // Plain pdfinfo shows the info dictionary: the creator, and the title taken from
    // documentTitle.
    info.start(QStandardPaths::findExecutable("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString plain = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(plain.contains(QRegularExpression("Creator:\\s+Fornecedor do Sistema"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QRegularExpression("Title:\\s+Balancete Financeiro"))) << plain.toStdString();
    EXPECT_EQ(reporttest::pdfPagesText(path).size(), 1);
}

TEST(ReportPdf, UnwritablePathIsAnError)
{
    Report report;
    report.summary().height = 5;
    report.summary().addLabel(QRectF(0, 0, 40, 5), "x");
    // The folder does not exist, and the failure must surface as the FileError subclass, not just
    // any platform::Error.
    EXPECT_THROW(writePdf(layout(report), "/nonexistent-folder/x.pdf", {}), platform::FileError);
}

} // namespace
