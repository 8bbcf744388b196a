/*
 * Implements the look's drawing primitives. Small local helpers (edge coordinates, single pixels,
 * a rounded outline) sit under the composite painters. The button, tab and header painters take
 * their colours from the shared `palette()` and the `Bevel` tables. Each then draws in the same
 * order: the outline and face with `roundRect`, the bevels with `DrawButtonBorder`/`Frame3D`, the
 * content with `DrawArrow` or `DrawBitmapText`, and the corner softening last so that it
 * overwrites the outline's corner pixels. `DrawTab` and `DrawHeaderCell` paint into an offscreen
 * pixmap of their own and copy it onto the caller's painter at the end.
 */
#include "components/XPPainters.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>

namespace components::xp {

namespace {

int rightOf(const QRect& r)
{
    // The first column outside the rectangle: x = 10, width 5 gives 15, where QRect::right() would
    // give 14.
    return r.x() + r.width();
}

int bottomOf(const QRect& r)
{
    return r.y() + r.height();
}

// The corner offsets softened by AdjustRoundBorder.
constexpr std::array<int, 3> AX{0, 1, 1};
// Read as pairs (AX[k], AY[k]): (0,1), (1,1) and (1,0), that is the pixel below the corner, the
// diagonal one and the one to its right, mirrored at each corner by the callers.
constexpr std::array<int, 3> AY{1, 1, 0};

void pixel(QPainter& p, int x, int y, const QColor& colour)
{
    // A one-pixel fill takes its colour directly, so it ignores the painter's pen and brush.
    p.fillRect(x, y, 1, 1, colour);
}

void line(QPainter& p, int x1, int y1, int x2, int y2)
{
    p.drawLine(x1, y1, x2, y2);
}

// A rounded outline of `radius` corners over the rectangle (right and bottom
// exclusive), filled with `fill` unless it is invalid.
void roundRect(QPainter& p, const QRect& rect, const QColor& outline, const QColor& fill, qreal radius)
{
    // save/restore keeps the render hint, pen and brush changes from reaching the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(outline);
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    // Width and height less one because a non-antialiased one-pixel pen covers the right and
    // bottom coordinates too; this way the outline ends on the rectangle's last column and row.
    p.drawRoundedRect(QRectF(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1), radius, radius);
    p.restore();
}

} // namespace

QColor windowColour()
{
    return QColor(255, 255, 255);
}

void Frame3D(QPainter& p, QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    const int l = rect.x();
    const int t = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    // An empty rectangle is left unshrunk and nothing is drawn.
    if (w <= 0 || h <= 0)
        return;
    // The top and left edges stop one pixel short, and the right and bottom edges run full length.
    // So the top-right and bottom-left corners take `bottomRight`: for a 4×3 frame at the origin
    // the top covers x 0..2 and the right covers x 3 on every row.
    p.fillRect(l, t, w - 1, 1, topLeft);
    p.fillRect(l, t, 1, h - 1, topLeft);
    p.fillRect(l + w - 1, t, 1, h, bottomRight);
    p.fillRect(l, t + h - 1, w, 1, bottomRight);
    // The shrink is what lets a second call draw one pixel further inside; DrawButtonBorder relies
    // on it.
    rect.adjust(1, 1, -1, -1);
}

void DrawButtonBorder(QPainter& p, const QRect& rect, const Bevel& colours)
{
    QRect r = rect;
    // `r` is a local copy; the first call shrinks it, so the second frame lands on the next ring
    // inward.
    Frame3D(p, r, colours[0], colours[2]);
    Frame3D(p, r, colours[1], colours[3]);
}

void AdjustRoundBorder(QPainter& p, const QRect& rect, const QColor& border, const QColor& owner)
{
    const QColor c = MergeColor(border, owner, 50);
    const int l = rect.x();
    const int t = rect.y();
    const int r = rightOf(rect);
    const int b = bottomOf(rect);
    // For a 10×10 rectangle at the origin, the top-left corner gets (0,1), (1,1) and (1,0) and the
    // top-right corner gets (9,1), (8,1) and (8,0).
    for (std::size_t k = 0; k < AX.size(); ++k) {
        pixel(p, l + AX[k], t + AY[k], c);
        pixel(p, r - AX[k] - 1, t + AY[k], c);
        pixel(p, l + AX[k], b - AY[k] - 1, c);
        pixel(p, r - AX[k] - 1, b - AY[k] - 1, c);
    }
}

void AdjustRectBorder(QPainter& p, const QRect& rect, const QColor& border, const QColor& owner)
{
    const QColor c = MergeColor(border, owner, 50);
    pixel(p, rect.x(), rect.y(), c);
    pixel(p, rightOf(rect) - 1, rect.y(), c);
    pixel(p, rect.x(), bottomOf(rect) - 1, c);
    pixel(p, rightOf(rect) - 1, bottomOf(rect) - 1, c);
}

void DrawGradient(QPainter& p, const QRect& rect, int direction, const QColor& begin, const QColor& end)
{
    const int w = rect.width();
    const int h = rect.height();
    if (w <= 0 || h <= 0)
        return;
    switch (direction) {
    case 1:
        for (int i = 0; i < 256; ++i) {
            // Band i covers the rows from h*i/255 to h*(i+1)/255, cut at h, and empty bands are
            // skipped. With h = 10, i = 25 gives rows 0..1 exclusive, so row 0 takes step 25 and
            // the steps below it draw nothing.
            const int y0 = h * i / 255;
            const int y1 = h * (i + 1) / 255;
            if (y1 > y0)
                p.fillRect(rect.x(), rect.y() + y0, w, std::min(y1, h) - y0, GradientStep(begin, end, i));
        }
        break;
    case 3:
        for (int i = 0; i < 256; ++i) {
            const int x0 = w * i / 255;
            const int x1 = w * (i + 1) / 255;
            if (x1 > x0)
                p.fillRect(rect.x() + x0, rect.y(), std::min(x1, w) - x0, h, GradientStep(begin, end, i));
        }
        break;
    case 2: {
        // Drawn offscreen and then copied, so the polygons can't spill outside the rectangle. The
        // pre-fill with `end` covers any pixel that no quad reaches.
        QImage bands(w, h, QImage::Format_RGB32);
        bands.fill(end);
        QPainter q(&bands);
        // No pen, so the quads' edges don't overdraw their neighbours.
        q.setPen(Qt::NoPen);
        for (int i = 0; i < 256; ++i) {
            q.setBrush(GradientStep(begin, end, i));
            QPolygon quad;
            // Steps 0..127 sweep the anti-diagonals from the top-left corner between the left and
            // top edges. Steps 128..255 go on between the bottom and right edges toward the
            // bottom-right corner.
            if (i <= 127) {
                quad << QPoint(0, h * i / 128) << QPoint(0, h * (i + 1) / 128) << QPoint(w * (i + 1) / 128, 0)
                     << QPoint(w * i / 128, 0);
            } else {
                quad << QPoint(w * (i - 128) / 128, h) << QPoint(w * (i - 127) / 128, h)
                     << QPoint(w, h * (i - 127) / 128) << QPoint(w, h * (i - 128) / 128);
            }
            q.drawPolygon(quad);
        }
        q.end();
        p.drawImage(rect.topLeft(), bands);
        break;
    }
    default:
        break;
    }
}

void DrawCheckMark(QPainter& p, const QRect& rect)
{
    const int l = rect.x();
    const int t = rect.y();
    // Each pass moves the same three-point polyline one pixel down, which makes the tick three
    // pixels thick; only the rectangle's top-left corner is used.
    for (int i = 1; i <= 3; ++i) {
        const QPoint points[] = {QPoint(l + 2, t + i + 3), QPoint(l + 4, t + i + 5), QPoint(l + 9, t + i)};
        p.drawPolyline(points, 3);
    }
}

void DrawArrow(QPainter& p, const QRect& rect, int orientation, int style)
{
    // The chevron's tip is at the centre; each of the three passes lengthens both arms by one
    // pixel. Style 0 pointing down, first pass: (x-1,y-1) to (x,y) to (x+2,y-2).
    const int x = rect.x() + rect.width() / 2;
    const int y = rect.y() + rect.height() / 2;
    const int s = style + 1;
    p.save();
    // Without antialiasing the diagonal lines stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 3; ++i) {
        switch (orientation) {
        case ArrowDown:
            line(p, x - s - i, y - 1, x, y + s + i - 1);
            line(p, x, y + s + i - 1, x + s + i + 1, y - 2);
            break;
        case ArrowUp:
            line(p, x - s - i, y + 1, x, y - s - i + 1);
            line(p, x, y - s - i + 1, x + s + i + 1, y + 2);
            break;
        case ArrowRight:
            line(p, x - 1, y - s - i, x + s + i - 1, y);
            line(p, x + s + i - 1, y, x - 2, y + s + i + 1);
            break;
        case ArrowLeft:
            line(p, x + 1, y - s - i, x - s - i + 1, y);
            line(p, x - s - i + 1, y, x + 2, y + s + i + 1);
            break;
        default:
            break;
        }
    }
    p.restore();
}

void DrawArrowButton(QPainter& p, const QRect& rect, bool enabled, bool mouseOver, bool pressed, int orientation,
                     int style)
{
    const Palette& c = palette();
    // Pressed wins over hover, and hover wins over the normal state; a disabled button overrides
    // all three below.
    QColor face = pressed ? c.clArrowBtnFaceShadow : mouseOver ? c.clArrowBtnFaceLight : c.clArrowBtnFace;
    QColor outline = pressed ? c.clArrowBtnBorderShadow : c.clArrowBtnBorder;
    const Bevel* bevel = pressed ? &claArrowBtnBorderShadow : mouseOver ? &claArrowBtnBorderLight : &claArrowBtnBorder;
    if (!enabled) {
        face = c.clArrowBtnFaceDisable;
        outline = c.clArrowBtnBorderDisable;
        bevel = &claArrowBtnBorderDisable;
    }
    // Outline and face first. Then the four corner pixels are blended toward the window colour,
    // the bevel goes one pixel inside, and the arrow goes last, on top.
    roundRect(p, rect, outline, face, 1.0);
    AdjustRectBorder(p, rect, outline, windowColour());
    DrawButtonBorder(p, rect.adjusted(1, 1, -1, -1), *bevel);
    p.save();
    p.setPen(enabled ? c.clArrow : c.clArrowDisable);
    DrawArrow(p, rect, orientation, style);
    p.restore();
}

void DrawBitmapText(QPainter& p, const QRect& rect, const QPixmap& glyph, bool centered, bool down, int layout,
                    int space, const QString& text)
{
    const QFontMetrics metrics = p.fontMetrics();
    const int bw = glyph.isNull() ? 0 : glyph.width();
    const int bh = glyph.isNull() ? 0 : glyph.height();
    // One pixel is added to the text's advance; it is part of every layout sum below.
    const int tw = text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 1;
    const int th = text.isEmpty() ? 0 : metrics.height();
    // With only a glyph or only text there is no gap, so the lone item is centred on its own.
    if (text.isEmpty() || glyph.isNull())
        space = 0;
    const int cw = rect.width();
    const int ch = rect.height();
    QPoint g;
    QPoint t;
    switch (layout) {
    case GlyphRight:
        t = QPoint((cw - bw - tw - space) / 2, (ch - th) / 2);
        g = QPoint(t.x() + tw + space, (ch - bh) / 2);
        break;
    case GlyphTop:
        g = QPoint((cw - bw) / 2, (ch - bh - th - space) / 2);
        t = QPoint((cw - tw + 1) / 2, g.y() + bh + space);
        break;
    case GlyphBottom:
        t = QPoint((cw - tw) / 2, (ch - bh - th - space) / 2);
        g = QPoint((cw - bw) / 2, t.y() + th + space);
        break;
    case GlyphLeft:
    default:
        // A centred left layout with cw = 100, bw = 16, tw = 41 and space = 4 puts the glyph at x
        // = (100-16-41-4)/2 = 19 and the text at 19+16+4 = 39. Without centring the glyph starts
        // at x = 5.
        g = QPoint(centered ? (cw - bw - tw - space) / 2 : 5, (ch - bh) / 2);
        t = QPoint(g.x() + bw + space, (ch - th) / 2);
        break;
    }
    if (down) {
        g += QPoint(1, 1);
        t += QPoint(1, 1);
    }
    if (!glyph.isNull())
        p.drawPixmap(rect.topLeft() + g, glyph);
    if (!text.isEmpty()) {
        // The text is kept 3 pixels from either side and elided to what is left; the glyph is not
        // clipped.
        const int left = std::max(t.x(), 3);
        const int right = std::min(t.x() + tw, cw - 3);
        const QRect area(rect.x() + left, rect.y() + t.y(), std::max(right - left, 0), th);
        p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, area.width()));
    }
}

void DrawSpeedButton(QPainter& p, const QRect& rect, const SpeedButton& b)
{
    const Palette& c = palette();
    QColor brush;
    // The brush is chosen in priority: a disabled flat button keeps the background; pressed takes
    // the half blend of shadow and light; down takes shadow; hovered or raised takes light;
    // otherwise the background.
    if (b.flat && !b.enabled)
        brush = b.back;
    else if (b.pressed)
        brush = MergeColor(c.clBtnFaceShadow, c.clBtnFaceLight, 50);
    else if (b.down)
        brush = c.clBtnFaceShadow;
    else if (b.mouseOver || !b.flat)
        brush = c.clBtnFaceLight;
    else
        brush = b.back;
    QColor pen;
    // A raised button always gets the border colour. A flat one gets it only when enabled and
    // hovered, gets the grey text colour when down, and otherwise gets the background.
    if (!b.flat)
        pen = c.clBtnBorder;
    else if (!b.enabled)
        pen = b.back;
    else if (b.mouseOver)
        pen = c.clBtnBorder;
    else if (b.down)
        pen = c.clBtnGrayText;
    else
        pen = b.back;
    // Only what differs from the background is drawn, so an idle flat button leaves the parent's
    // pixels untouched. An invalid QColor makes roundRect draw the outline without a fill.
    if (brush != b.back)
        roundRect(p, rect, pen, brush, 2.0);
    else if (pen != b.back)
        roundRect(p, rect, pen, QColor(), 2.0);

    QRect content = rect;
    // The last 15 pixels on the right are kept for the drop-down part: a two-pixel separator at
    // r-14 while hovered and the arrow in an 8-pixel box from r-12. The content is narrowed by the
    // same 15.
    if (b.dropDown) {
        const int r = rightOf(rect);
        if (b.mouseOver) {
            QRect sep(r - 14, rect.y() + 3, 2, rect.height() - 5);
            Frame3D(p, sep, c.clBtnGrayText, windowColour());
        }
        p.save();
        p.setPen(c.clArrow);
        DrawArrow(p, QRect(r - 12, rect.y() + 3, 8, rect.height() - 6), ArrowDown, 0);
        p.restore();
        content.setWidth(content.width() - 15);
    }
    p.save();
    p.setPen(b.enabled ? b.textColour : c.clBtnGrayText);
    // The caption shifts down one pixel when the button is down, or while it is pressed with the
    // mouse still over it.
    DrawBitmapText(p, content, b.glyph, b.centered, b.down || (b.mouseOver && b.pressed), b.layout, b.spacing, b.text);
    p.restore();

    // Bevels appear only on an enabled, idle button: grey when flat and hovered or raised and not
    // hovered, orange when raised and hovered.
    if (b.enabled && !b.pressed && !b.down) {
        const QRect inner = rect.adjusted(1, 1, -1, -1);
        if ((b.mouseOver && b.flat) || (!b.mouseOver && !b.flat))
            DrawButtonBorder(p, inner, claSpeedBtnBorderGray);
        else if (b.mouseOver && !b.flat)
            DrawButtonBorder(p, inner, claBorderOrange);
    }
    // The corner softening comes last so it overwrites the outline's corner pixels.
    if (!b.flat || (b.mouseOver && b.enabled))
        AdjustRoundBorder(p, rect, c.clBtnBorder, b.back);
    else if (b.down && b.flat && b.enabled)
        AdjustRoundBorder(p, rect, c.clBtnGrayText, b.back);
}

void DrawTab(QPainter& p, const Tab& tab)
{
    const Palette& c = palette();
    const QRect r = tab.rect;
    // Tabs of one pixel or less in either direction draw nothing.
    if (r.width() <= 1 || r.height() <= 1)
        return;
    QPixmap picture(r.size());
    // The pre-fill with the parent's colour is what shows through at the rounded corners.
    picture.fill(tab.parentColour);
    QPainter q(&picture);
    q.setFont(p.font());
    // An inactive tab's outline is two pixels taller than the picture, so its bottom edge is cut
    // off. An active tab keeps its bottom edge.
    const QRect all(0, 0, r.width(), r.height() + (tab.active ? 0 : 2));
    roundRect(q, all, c.clPageControlTabBorder, tab.active ? c.clPageControlFace : c.clBtnFaceLight, 2.0);
    q.setPen(tab.enabled ? tab.textColour : c.clBtnGrayText);
    DrawBitmapText(q, QRect(0, 2, r.width(), r.height() - 2), tab.glyph, true, false,
                   tab.vertical ? GlyphTop : GlyphLeft, 4, tab.text);
    if (!tab.active)
        DrawButtonBorder(q, QRect(1, 1, r.width() - 2, r.height() + 1), claBorderGray);
    if (tab.active || tab.hot) {
        q.fillRect(1, 0, r.width() - 2, 3, QColor(249, 183, 59));
        QRect strip(1, 0, r.width() - 2, 3);
        Frame3D(q, strip, QColor(229, 151, 0), QColor(253, 216, 137));
        // The rectangle is four pixels taller than the picture, so only the top corners of the
        // softening land inside it.
        AdjustRoundBorder(q, QRect(0, 0, r.width(), r.height() + 4), QColor(229, 151, 0), c.clPageControlFace);
    } else {
        AdjustRoundBorder(q, QRect(0, 0, r.width(), r.height() + 4), c.clPageControlTabBorder, tab.parentColour);
    }
    if (tab.focused && tab.active) {
        q.setPen(QPen(Qt::black, 1, Qt::DotLine));
        q.setBrush(Qt::NoBrush);
        q.drawRect(QRect(3, 4, r.width() - 7, r.height() - 8));
    }
    q.end();
    p.drawPixmap(r.topLeft(), picture);
}

void DrawIndexArrow(QPainter& p, const QRect& rect, int direction, const QColor& colour)
{
    const int x = rect.x() + rect.width() / 2;
    // For direction 0, rows 3, 5 and 7 pixels wide are centred on x-1 and narrow toward the single
    // tip pixel at y+4, so the point is at the bottom. The other direction mirrors this with the
    // tip at y.
    const int y = rect.y() + (rect.height() - 4) / 2;
    if (direction == 0) {
        pixel(p, x - 1, y + 4, colour);
        for (int i = 1; i <= 3; ++i)
            p.fillRect(x - i - 1, y + 4 - i, 2 * i + 1, 1, colour);
    } else {
        pixel(p, x - 1, y, colour);
        for (int i = 1; i <= 3; ++i)
            p.fillRect(x - i - 1, y + i, 2 * i + 1, 1, colour);
    }
}

QPixmap IndexArrowPicture(int direction, int height)
{
    // The height is kept at least 1 so the pixmap is never null.
    QPixmap picture(12, std::max(height, 1));
    picture.fill(Qt::transparent);
    QPainter q(&picture);
    DrawIndexArrow(q, QRect(1, 2, 11, std::max(height - 2, 1)), direction, clArrowIndex);
    return picture;
}

void DrawHeaderCell(QPainter& p, const HeaderCell& cell)
{
    const Palette& c = palette();
    const int w = cell.rect.width();
    // The picture is one row taller than the cell; that extra last row is dropped when the picture
    // is copied out.
    const int h = cell.rect.height() + 1;
    if (w <= 0 || h <= 3)
        return;
    QPixmap picture(w, h);
    picture.fill(Qt::transparent);
    QPainter q(&picture);
    q.setFont(p.font());
    // A pressed cell darkens its base halfway toward the header border colour. The gradient runs
    // from a 40% blend toward white down to the base, over all but the last three rows.
    const QColor base = cell.down ? MergeColor(cell.back, c.clGridHeaderBorder, 50) : cell.back;
    DrawGradient(q, QRect(0, 0, w, h - 3), 1, MergeColor(base, windowColour(), 40), base);
    q.fillRect(0, h - 3, w, 3, base);

    const QFontMetrics metrics = q.fontMetrics();
    const int tw = metrics.horizontalAdvance(cell.title);
    const int bw = cell.glyphPosition == HeaderNoGlyph || cell.glyph.isNull() ? 0 : cell.glyph.width();
    const int bh = cell.glyphPosition == HeaderNoGlyph || cell.glyph.isNull() ? 0 : cell.glyph.height();
    const int gy = (h - bh - 3) / 2;
    const Qt::Alignment horizontal = cell.alignment & Qt::AlignHorizontal_Mask;
    int x = 3;
    int limit = w - 3;
    // Gives the centred or right-aligned x, but never less than `least`, so the caption can't run
    // into a left glyph. With w = 100, tw = 30, right alignment and no glyph: max(100-30-4, 3) =
    // 66.
    auto placed = [&](int least, int rightPosition) {
        if (horizontal & Qt::AlignHCenter)
            return std::max((w - tw) / 2, least);
        if (horizontal & Qt::AlignRight)
            return std::max(rightPosition, least);
        return least;
    };
    switch (cell.glyphPosition) {
    case HeaderGlyphLeft:
        if (bw > 0)
            q.drawPixmap(3, gy, cell.glyph);
        x = placed(bw + 6, w - tw - 4);
        break;
    case HeaderGlyphRight:
        if (bw > 0)
            q.drawPixmap(w - bw - 3, gy, cell.glyph);
        x = placed(3, w - bw - tw - 4);
        // A right glyph narrows the text area so the ellipsis stops before it.
        limit = w - bw - 3;
        break;
    default:
        x = placed(3, w - tw - 4);
        break;
    }
    q.setPen(cell.textColour);
    const QRect text(x, 0, std::max(limit - x, 0), h - 3);
    q.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               metrics.elidedText(cell.title, Qt::ElideRight, text.width()));

    const QColor edge = cell.selected ? c.clGridHeaderSelected : c.clGridHeaderBorder;
    // Three lines blend 33%, 66% and 99% toward the edge colour. The last of them, at h-2, is the
    // last row copied out.
    q.fillRect(0, h - 4, w, 1, MergeColor(cell.back, edge, 33));
    q.fillRect(0, h - 3, w, 1, MergeColor(cell.back, edge, 66));
    q.fillRect(0, h - 2, w, 1, MergeColor(cell.back, edge, 99));
    if (cell.leftDivider)
        q.fillRect(0, 2, 1, h - 7, MergeColor(c.clGridHeaderBorder, windowColour(), 90));
    if (cell.rightDivider)
        q.fillRect(w - 2, 2, 1, h - 7, c.clGridHeaderBorder);
    q.end();
    p.drawPixmap(cell.rect.topLeft(), picture, QRect(0, 0, w, h - 1));
}

QImage GrayBitmap(const QImage& image, int dim)
{
    // ARGB32 makes every scan line an array of QRgb, which the loop below writes in place.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    QRgb last = 0;
    QRgb lastGrey = 0;
    bool first = true;
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb source = row[x];
            // Each new pixel value is converted once and reused for the run of equal pixels after
            // it. `first` forces the first conversion even when that pixel equals the initial 0.
            // The source alpha is kept.
            if (first || source != last) {
                const QColor g = GrayColor(QColor::fromRgb(source), dim);
                lastGrey = qRgba(g.red(), g.green(), g.blue(), qAlpha(source));
                last = source;
                first = false;
            }
            row[x] = lastGrey;
        }
    }
    return grey;
}

} // namespace components::xp
