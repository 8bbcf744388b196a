#pragma once

#include "platform/report/Document.h"

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace platform::report {

// Draws laid-out pages with a QPainter on any device: the preview, a printer, a
// PDF file.
class PainterRenderer
{
public:
    // Paints one page with its top-left corner at the painter's origin, at
    // `pixelsPerMmX` and `pixelsPerMmY` device pixels to the millimetre.
    static void paintPage(QPainter& painter, const Page& page, double pixelsPerMmX, double pixelsPerMmY);

    // Paints pages on a paged device whose painter is active and whose page
    // layout puts the origin at the paper's corner (full page, no margins), one
    // device page each; `pages` holds indexes into the document, all when empty.
    static void paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document,
                           const std::vector<int>& pages = {});
};

} // namespace platform::report
