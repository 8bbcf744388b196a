/*
 * Paints laid-out pages with a QPainter. Every item coordinate, stored in millimetres, goes
 * through units() into text units, and paintPage scales the painter once so those units land on
 * device pixels. paintPages chooses the pages, derives pixels per millimetre from the device and
 * opens a new device page between them. paintPage walks each band's items in order, and paintItem
 * draws each item according to its kind.
 */
#include "platform/report/PainterRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace platform::report {

namespace {

// Inside a page the painter works in text units (1/7200 inch), the unit in which
// the layout measured the fonts.
QPointF units(const QPointF& mm)
{
    // Each item coordinate and size passes through here, so the scale set in paintPage is the only
    // link between millimetres and device pixels.
    return mm * TextUnitsPerMm;
}

QRectF units(const QRectF& mm)
{
    return QRectF(units(mm.topLeft()), mm.size() * TextUnitsPerMm);
}

Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

void paintItem(QPainter& p, const DrawItem& item)
{
    // Empty runs are skipped before any state is saved. The clip intersects any clip already set,
    // and save/restore stops the clip and font from reaching later items.
    if (const auto* text = std::get_if<TextRun>(&item)) {
        if (text->text.isEmpty())
            return;
        p.save();
        if (text->clip)
            p.setClipRect(units(*text->clip), Qt::IntersectClip);
        p.setFont(textFont(text->font));
        p.setPen(text->color);
        p.drawText(units(text->origin), text->text);
        p.restore();
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
        // The weight is in millimetres, so it is scaled like a coordinate. FlatCap stops the line
        // from running half its weight past either end.
        QPen pen(line->color, line->weight * TextUnitsPerMm, penStyle(line->style), Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(units(line->from), units(line->to));
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
        // Fill and outline are independent: an invalid colour skips only its own part.
        if (rect->brush.isValid()) {
            // Without smoothing, so that the shadings of consecutive rows meet without a seam.
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(units(rect->rect), rect->brush);
            p.restore();
        }
        if (rect->pen.isValid()) {
            p.setPen(QPen(rect->pen, rect->penWidth * TextUnitsPerMm));
            p.setBrush(Qt::NoBrush);
            p.drawRect(units(rect->rect));
        }
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
        p.drawImage(units(image->rect), image->image);
    }
}

} // namespace

void PainterRenderer::paintPage(QPainter& painter, const Page& page, double pixelsPerMmX, double pixelsPerMmY)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Dividing by TextUnitsPerMm undoes units(). A point 1 mm from the origin becomes
    // TextUnitsPerMm units, and this scale turns that back into pixelsPerMmX pixels.
    painter.scale(pixelsPerMmX / TextUnitsPerMm, pixelsPerMmY / TextUnitsPerMm);
    for (const PlacedBand& band : page.bands) {
        for (const DrawItem& item : band.items)
            paintItem(painter, item);
    }
    painter.restore();
}

void PainterRenderer::paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document,
                                 const std::vector<int>& pages)
{
    // An empty list means every page of the document, in order.
    std::vector<int> indexes = pages;
    if (indexes.empty()) {
        for (int i = 0; i < static_cast<int>(document.pages.size()); ++i)
            indexes.push_back(i);
    }
    // 25.4 mm to the inch: at 1200 dpi this gives about 47.24 pixels per millimetre.
    const double ppmX = device.logicalDpiX() / 25.4;
    const double ppmY = device.logicalDpiY() / 25.4;
    bool first = true;
    for (int index : indexes) {
        // Out-of-range indexes are skipped. Because first only clears after a page is painted, a
        // skipped index never leaves a blank device page.
        if (index < 0 || index >= static_cast<int>(document.pages.size()))
            continue;
        if (!first)
            device.newPage();
        first = false;
        paintPage(painter, document.pages[static_cast<size_t>(index)], ppmX, ppmY);
    }
}

} // namespace platform::report
