/*
 * Writes a laid-out document to a PDF file through QPdfWriter. The title falls back to the
 * document's title and the creator to the author. The page layout comes from the first page's
 * size, and an XMP packet carries the title, author, creator tool, dates and, for PDF/A, the
 * conformance mark. All writer settings are made before the painter begins, and PainterRenderer
 * then paints every page. A FileError is raised if the painter cannot begin, cannot end, or leaves
 * no file at the path.
 */
#include "platform/report/PdfExport.h"

#include "platform/Errors.h"
#include "platform/report/PainterRenderer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace platform::report {

namespace {

QPageLayout pageLayout(const QSizeF& sizeMm)
{
    // QPageSize takes the sheet upright, so a landscape size is turned back and the orientation is
    // passed separately: 297×210 becomes a 210×297 size in landscape. Zero margins put the origin
    // at the paper's corner, as paintPages requires.
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF upright = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QString xmpDate(const QDateTime& now)
{
    // Local time with its UTC offset. For example, an offset of -10800 s is 180 minutes and is
    // written as -03:00, while a zero offset is written as Z.
    QString text = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const int offset = now.offsetFromUtc();
    if (offset == 0)
        return text + u'Z';
    const int minutes = std::abs(offset) / 60;
    return text + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

// The document's metadata. The writer puts title, creator and producer in the
// document information but has no author there, so the author travels in this
// metadata (dc:creator); for PDF/A it also carries the conformance mark and the
// same title, creator, producer and dates as the document information.
QByteArray xmpMetadata(const QString& title, const QString& author, const QString& creator, bool pdfA)
{
    const QString date = xmpDate(QDateTime::currentDateTime());
    // Each value is HTML-escaped so that an ampersand or angle bracket in a title keeps the XML
    // well formed; %4 fills both the create and modify dates.
    QString xml = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
        "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "      <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "    </rdf:Description>\n"
        "    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" xmp:CreatorTool=\"%3\" "
        "xmp:CreateDate=\"%4\" xmp:ModifyDate=\"%4\"/>\n"
        "    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" pdf:Producer=\"%5\"/>\n")
                      .arg(title.toHtmlEscaped(), author.toHtmlEscaped(), creator.toHtmlEscaped(), date,
                           QStringLiteral("Qt " QT_VERSION_STR));
    // The conformance description is added only for PDF/A, matching the version chosen in
    // writePdf.
    if (pdfA) {
        xml += QStringLiteral("    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\" "
                              "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n");
    }
    xml += QStringLiteral("  </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
    return xml.toUtf8();
}

} // namespace

void writePdf(const Document& document, const QString& path, const PdfOptions& options)
{
    const QString title = options.title.isEmpty() ? document.title : options.title;
    const QString creator = options.creator.isEmpty() ? options.author : options.creator;
    QPdfWriter writer(path);
    // The resolution sets the dpi from which paintPages derives pixels per millimetre.
    writer.setResolution(1200);
    writer.setPdfVersion(options.pdfA ? QPagedPaintDevice::PdfVersion_A1b : QPagedPaintDevice::PdfVersion_1_4);
    writer.setTitle(title);
    writer.setCreator(creator);
    // For a document with no pages no layout is set, and the writer keeps its default.
    if (!document.pages.empty())
        writer.setPageLayout(pageLayout(document.pages.front().sizeMm));
    writer.setDocumentXmpMetadata(xmpMetadata(title, options.author, creator, options.pdfA));

    QPainter painter;
    if (!painter.begin(&writer))
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    PainterRenderer::paintPages(painter, writer, document);
    // The path is also checked on disk, so an end that leaves no file still counts as a failure.
    if (!painter.end() || !QFileInfo(path).isFile())
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

} // namespace platform::report
