#pragma once

#include "components/XPPalette.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// The drawing primitives of the program's look, on QPainter. Rectangles are
// Qt rectangles; where a primitive speaks of "right" and "bottom" it means
// the first pixel outside (QRect::right() + 1), as the look's measures do.
namespace components::xp {

// Arrow orientations of `DrawArrow` and `DrawArrowButton`.
enum ArrowOrientation
{
    ArrowDown = 0,
    ArrowUp = 1,
    ArrowRight = 2,
    ArrowLeft = 3,
};

// Glyph layouts of `DrawBitmapText`.
enum GlyphLayout
{
    GlyphLeft = 0,
    GlyphRight = 1,
    GlyphTop = 2,
    GlyphBottom = 3,
};

// Glyph position of `DrawHeaderCell`.
enum HeaderGlyph
{
    HeaderNoGlyph = 0,
    HeaderGlyphLeft = 1,
    HeaderGlyphRight = 2,
};

// The window colour of the look's blends (the white of edit fields).
QColor windowColour();

// A one-pixel frame, `topLeft` on the top and left edges and `bottomRight` on
// the bottom and right ones; the rectangle shrinks by one pixel.
void Frame3D(QPainter& p, QRect& rect, const QColor& topLeft, const QColor& bottomRight);
// Two nested `Frame3D`: colours 0 and 2, then one pixel in 1 and 3.
void DrawButtonBorder(QPainter& p, const QRect& rect, const Bevel& colours);
// Softens the four corners of a rounded outline: three pixels at each corner
// in the blend of border and owner colours.
void AdjustRoundBorder(QPainter& p, const QRect& rect, const QColor& border, const QColor& owner);
// The same blend on the four corner pixels.
void AdjustRectBorder(QPainter& p, const QRect& rect, const QColor& border, const QColor& owner);
// 256 bands from `begin` to `end`: direction 1 top to bottom, 2 diagonal from
// the top-left corner, 3 left to right; any other direction draws nothing.
void DrawGradient(QPainter& p, const QRect& rect, int direction, const QColor& begin, const QColor& end);
// The tick: three polylines in the painter's pen.
void DrawCheckMark(QPainter& p, const QRect& rect);
// Three nested chevrons of size style + 1 at the rectangle's centre, in the
// painter's pen.
void DrawArrow(QPainter& p, const QRect& rect, int orientation, int style);
// The rounded blue button of combo boxes, spin boxes and scroll arrows.
void DrawArrowButton(QPainter& p, const QRect& rect, bool enabled, bool mouseOver, bool pressed, int orientation,
                     int style);
// Glyph and text laid out in the rectangle: the glyph left, right, above or
// below the text with `space` between, centred or from x = 5, moved by one
// pixel when down. The text is drawn with the painter's pen and font.
void DrawBitmapText(QPainter& p, const QRect& rect, const QPixmap& glyph, bool centered, bool down, int layout,
                    int space, const QString& text);
// The face of speed buttons and tool buttons.
struct SpeedButton
{
    QString text;
    QPixmap glyph;
    int layout = GlyphLeft;
    QColor back;
    int spacing = 4;
    bool dropDown = false;
    bool flat = false;
    bool enabled = true;
    bool down = false;
    bool pressed = false;
    bool mouseOver = false;
    bool centered = true;
    QColor textColour = Qt::black;
};
void DrawSpeedButton(QPainter& p, const QRect& rect, const SpeedButton& button);

// One tab of a page control.
struct Tab
{
    QRect rect;
    QString text;
    QPixmap glyph;
    bool active = false;
    bool hot = false;
    bool focused = false;
    bool enabled = true;
    // Tabs at the left or right side: glyph above the text.
    bool vertical = false;
    QColor parentColour;
    QColor textColour = Qt::black;
};
void DrawTab(QPainter& p, const Tab& tab);

// A title cell of grids and headers: a light vertical gradient, the bottom
// edge in three blended lines (orange for the selected cell), dividers, the
// caption with an end ellipsis and an optional glyph left or right.
struct HeaderCell
{
    QRect rect;
    QPixmap glyph;
    int glyphPosition = HeaderNoGlyph;
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool leftDivider = false;
    bool rightDivider = true;
    bool down = false;
    bool selected = false;
    QColor back;
    QColor textColour = Qt::black;
};
void DrawHeaderCell(QPainter& p, const HeaderCell& cell);
// The sort marker: a small triangle pointing down (0) or up (1).
void DrawIndexArrow(QPainter& p, const QRect& rect, int direction, const QColor& colour);
// The marker picture of a title: 12 pixels wide, `height` tall, on a
// transparent background.
QPixmap IndexArrowPicture(int direction, int height);
// Every pixel replaced by its `GrayColor`.
QImage GrayBitmap(const QImage& image, int dim);

} // namespace components::xp
