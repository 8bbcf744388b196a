/*
 * Writes a laid-out document as text for comparing layouts. dumpDocument walks the pages, then
 * each page's bands, then each band's draw items in order, writing one line for each with
 * coordinates in millimetres formatted by mm. The small helpers turn band kinds, colours and empty
 * element names into fixed tokens, so identical layouts always give identical text.
 */
#include "statements/PageDump.h"

#include <QTextStream>

namespace statements {

using namespace platform::report;

namespace {

QString mm(double v)
{
    // One decimal place. A small negative value that rounds to zero would print "-0.0"; it is
    // rewritten, so -0.04 and 0.04 both give "0.0".
    QString s = QString::number(v, 'f', 1);
    if (s == u"-0.0")
        s = QStringLiteral("0.0");
    return s;
}

// Summary breaks out of the switch to the final return, which also covers any value not listed.
QString bandName(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("Title");
    case BandKind::PageHeader:
        return QStringLiteral("PageHeader");
    case BandKind::GroupHeader:
        return QStringLiteral("GroupHeader");
    case BandKind::Detail:
        return QStringLiteral("Detail");
    case BandKind::GroupFooter:
        return QStringLiteral("GroupFooter");
    case BandKind::PageFooter:
        return QStringLiteral("PageFooter");
    case BandKind::Summary:
        break;
    }
    return QStringLiteral("Summary");
}

QString colour(const QColor& c)
{
    // An invalid colour, such as an unset brush, prints "none".
    return c.isValid() ? c.name() : QStringLiteral("none");
}

QString name(const QString& element)
{
    return element.isEmpty() ? QStringLiteral("-") : element;
}

} // namespace

QString dumpDocument(const Document& document)
{
    QString out;
    QTextStream s(&out);
    for (const Page& page : document.pages) {
        s << "page " << page.number << " of " << page.count << ' ' << mm(page.sizeMm.width()) << 'x'
          << mm(page.sizeMm.height()) << '\n';
        for (const PlacedBand& band : page.bands) {
            s << " band " << bandName(band.kind);
            // The group level is printed only when it is zero or more, so a band with a negative
            // level shows none.
            if (band.groupLevel >= 0)
                s << ' ' << band.groupLevel;
            if (band.repeated)
                s << " repeated";
            s << ' ' << mm(band.rect.left()) << ',' << mm(band.rect.top()) << ' ' << mm(band.rect.width()) << 'x'
              << mm(band.rect.height()) << '\n';
            for (const DrawItem& item : band.items) {
                if (const auto* t = std::get_if<TextRun>(&item)) {
                    // Empty text runs print no line, so blank fields leave nothing in the dump.
                    if (t->text.isEmpty())
                        continue;
                    // x is the run's origin and y is the top of its box.
                    s << "  text " << name(t->element) << ' ' << mm(t->origin.x()) << ',' << mm(t->box.top()) << " \""
                      << t->text << "\"\n";
                } else if (const auto* l = std::get_if<LineItem>(&item)) {
                    s << "  line " << name(l->element) << ' ' << mm(l->from.x()) << ',' << mm(l->from.y()) << ' '
                      << mm(l->to.x()) << ',' << mm(l->to.y()) << '\n';
                } else if (const auto* r = std::get_if<RectItem>(&item)) {
                    s << "  rect " << name(r->element) << ' ' << mm(r->rect.left()) << ',' << mm(r->rect.top()) << ' '
                      << mm(r->rect.width()) << 'x' << mm(r->rect.height()) << " brush " << colour(r->brush) << '\n';
                } else if (const auto* i = std::get_if<ImageItem>(&item)) {
                    s << "  image " << name(i->element) << ' ' << mm(i->rect.left()) << ',' << mm(i->rect.top()) << ' '
                      << mm(i->rect.width()) << 'x' << mm(i->rect.height()) << '\n';
                }
            }
        }
    }
    return out;
}

} // namespace statements
