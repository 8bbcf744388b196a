/*
 * Paints a report's pages in one centred column with Gap pixels around them, each page scaled from
 * millimetres by the logical DPI times the zoom. sizeHint, pageTop, pageAt and paintEvent all walk
 * the pages with the same top-down arithmetic, so computed positions match what is drawn. setZoom
 * resizes the widget to its new sizeHint so that the surrounding scroll area follows.
 */
#include "platform/ui/ReportPreviewPages.h"

#include "platform/report/PainterRenderer.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace platform::ui {

ReportPreviewPages::ReportPreviewPages(const report::Document& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    setAutoFillBackground(false);
    resize(sizeHint());
}

double ReportPreviewPages::pixelsPerMmX() const
{
    // At 96 DPI and zoom 1 this gives 96 / 25.4 ≈ 3.78 pixels per millimetre, so a 210 mm width
    // becomes 794 pixels.
    return logicalDpiX() / 25.4 * m_zoom;
}

double ReportPreviewPages::pixelsPerMmY() const
{
    return logicalDpiY() / 25.4 * m_zoom;
}

QSize ReportPreviewPages::pageSize(int index) const
{
    const QSizeF mm = m_document.pages[static_cast<size_t>(index)].sizeMm;
    return QSize(static_cast<int>(std::lround(mm.width() * pixelsPerMmX())),
                 static_cast<int>(std::lround(mm.height() * pixelsPerMmY())));
}

void ReportPreviewPages::setZoom(double factor)
{
    // The factor is kept between 0.1 and 8.
    m_zoom = std::clamp(factor, 0.1, 8.0);
    resize(sizeHint());
    update();
}

double ReportPreviewPages::zoomForWidth(int width) const
{
    double widest = 0.0;
    for (const auto& page : m_document.pages)
        widest = std::max(widest, page.sizeMm.width());
    if (widest <= 0.0)
        return 1.0;
    // The fit leaves out the gap on both sides and uses the scale at zoom 1. A 1000-pixel width, a
    // widest page of 210 mm and 96 DPI give (1000 − 24) / 793.7 ≈ 1.23. An empty document, or one
    // with no positive page width, gives 1.
    return (width - 2.0 * Gap) / (widest * logicalDpiX() / 25.4);
}

int ReportPreviewPages::pageTop(int index) const
{
    int y = Gap;
    for (int i = 0; i < index && i < pageCount(); ++i)
        y += pageSize(i).height() + Gap;
    return y;
}

int ReportPreviewPages::pageAt(int y) const
{
    int top = Gap;
    for (int i = 0; i < pageCount(); ++i) {
        const int bottom = top + pageSize(i).height();
        // The gap below a page still belongs to that page, so y maps to the next page only from
        // that page's top.
        if (y < bottom + Gap)
            return i;
        top = bottom + Gap;
    }
    return std::max(0, pageCount() - 1);
}

QSize ReportPreviewPages::sizeHint() const
{
    int width = 0;
    int height = Gap;
    for (int i = 0; i < pageCount(); ++i) {
        const QSize s = pageSize(i);
        width = std::max(width, s.width());
        height += s.height() + Gap;
    }
    return QSize(width + 2 * Gap, height);
}

void ReportPreviewPages::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    int top = Gap;
    for (int i = 0; i < pageCount(); ++i) {
        const QSize s = pageSize(i);
        const QRect rect((width() - s.width()) / 2, top, s.width(), s.height());
        top += s.height() + Gap;
        // Only the pages in sight are drawn.
        if (!rect.intersects(event->rect()))
            continue;
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        report::PainterRenderer::paintPage(painter, m_document.pages[static_cast<size_t>(i)], pixelsPerMmX(),
                                           pixelsPerMmY());
        painter.restore();
    }
}

} // namespace platform::ui
