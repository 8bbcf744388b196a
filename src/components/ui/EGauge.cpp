/*
 * Draws a progress gauge as a row of boxes, a solid bar or a partly revealed picture, inside an
 * optional bevel, an optional one-pixel frame and a margin, with an optional percentage on top.
 * Setters check their ranges and either just schedule a paint or call changed(), which first
 * re-fits the size under AutoSize; resizeEvent also re-fits, so the widget width and the box width
 * derived from it stay in step. Every on-screen fraction goes through scaledDone and its
 * half-to-even rounding. Painting fills the background, draws frame and bevel, builds the inner
 * area in an off-screen pixmap, copies it in, and finally asks the style for PE_EvGaugeFrame.
 */
#include "components/ui/EGauge.h"

#include "components/ui/EXPStyle.h"

#include "platform/BgrColor.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QPalette>

#include <algorithm>

namespace components {

namespace {

// Ceiling of a / b for b > 0, negative a included.
int ceilDiv(int a, int b)
{
    // Examples: ceilDiv(7, 2) is (7 + 1) / 2 = 4; ceilDiv(-7, 2) is -(7 / 2) = -3, the ceiling of
    // -3.5, since integer division truncates toward zero.
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// num / den rounded to the nearest integer, halves to even; num >= 0, den > 0.
int roundHalfEven(qint64 num, qint64 den)
{
    const qint64 quotient = num / den;
    const qint64 twiceRest = 2 * (num % den);
    // Example: 100 / 8 gives quotient 12 and twiceRest 8 == den, and 12 is even, so 12; 300 / 8
    // gives 37 and a tie, 37 is odd, so 38.
    if (twiceRest > den || (twiceRest == den && quotient % 2 != 0)) {
        return static_cast<int>(quotient + 1);
    }
    return static_cast<int>(quotient);
}

} // namespace

TEvGauge::TEvGauge(QWidget* parent) : QWidget(parent), m_boxColor(platform::bgrColor(platform::bgr::Navy))
{
    QPalette colours = palette();
    // The Window role, here the button colour, is the fill behind the whole gauge and behind unlit
    // boxes.
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // With AutoSize on and the boxes style, fitSize changes this width: border 2 (lowered bevel 1,
    // margin 1), free 200 - 4 - 19 = 177, box width ceilDiv(177, 20) = 9, fitted 9 * 20 + 4 + 19 =
    // 203.
    resize(200, 18);
    fitSize();
}

void TEvGauge::setGaugeStyle(TEvGaugeStyle style)
{
    if (style != m_gaugeStyle) {
        m_gaugeStyle = style;
        changed();
    }
}

void TEvGauge::setBevelStyle(TEvGaugeBevel bevel)
{
    if (bevel != m_bevelStyle) {
        m_bevelStyle = bevel;
        changed();
    }
}

void TEvGauge::setBorderStyle(TEvGaugeBorder border)
{
    if (border != m_borderStyle) {
        m_borderStyle = border;
        changed();
    }
}

void TEvGauge::setBoxColor(const QColor& color)
{
    if (color != m_boxColor) {
        m_boxColor = color;
        update();
    }
}

void TEvGauge::setBoxNumber(int boxes)
{
    // Values outside 2 to 100, and the current value, are ignored without repainting.
    if (boxes < 2 || boxes > 100 || boxes == m_boxNumber) {
        return;
    }
    m_boxNumber = boxes;
    if (!m_autoSize) {
        // The width stays, so the boxes of the resulting width decide how many
        // are drawn; a last box that fits only in part counts.
        const int inner = width() - 2 * borderWidth();
        // boxWidth() already uses the new number. Example at width 203, border 2, space 1, asking
        // for 30 boxes: box width ceilDiv(199 - 29, 30) = 6, fitting ceilDiv(199, 7) = 29, so 29
        // boxes are kept.
        const int fitting = inner > 0 ? ceilDiv(inner, boxWidth() + m_boxSpace) : 0;
        // A fitting count outside 2 to 100 leaves the requested number in place.
        if (fitting >= 2 && fitting <= 100) {
            m_boxNumber = fitting;
        }
    }
    changed();
}

void TEvGauge::setBoxSpace(int pixels)
{
    if (pixels >= 1 && pixels <= 10 && pixels != m_boxSpace) {
        m_boxSpace = pixels;
        changed();
    }
}

void TEvGauge::setMargin(int pixels)
{
    if (pixels >= 0 && pixels <= 9 && pixels != m_margin) {
        m_margin = pixels;
        changed();
    }
}

void TEvGauge::setMinValue(int value)
{
    // The two range setters keep MinValue strictly below MaxValue, which scaledDone relies on for
    // a divisor above zero.
    if (value < m_maxValue && value != m_minValue) {
        m_minValue = value;
        m_progress = std::clamp(m_progress, m_minValue, m_maxValue);
        update();
    }
}

void TEvGauge::setMaxValue(int value)
{
    if (value > m_minValue && value != m_maxValue) {
        m_maxValue = value;
        m_progress = std::clamp(m_progress, m_minValue, m_maxValue);
        update();
    }
}

void TEvGauge::setProgress(int value)
{
    // Clamping comes before the comparison, so an out-of-range value that clamps to the current
    // progress neither changes nor paints anything.
    const int kept = std::clamp(value, m_minValue, m_maxValue);
    if (kept != m_progress) {
        m_progress = kept;
        // repaint() paints before returning, unlike the other setters, which schedule a paint with
        // update().
        repaint();
    }
}

void TEvGauge::setShowPercent(bool show)
{
    if (show != m_showPercent) {
        m_showPercent = show;
        update();
    }
}

void TEvGauge::setAutoSize(bool autoSize)
{
    if (autoSize != m_autoSize) {
        m_autoSize = autoSize;
        changed();
    }
}

void TEvGauge::setImage(const QPixmap& image)
{
    m_image = image;
    changed();
}

void TEvGauge::Add(int Value)
{
    // The sum is formed in 64 bits so a large Value cannot overflow int before the clamp.
    const qint64 sum = qint64(m_progress) + Value;
    m_progress = static_cast<int>(std::clamp<qint64>(sum, m_minValue, m_maxValue));
    repaint();
}

void TEvGauge::Initialize(int Min, int Max)
{
    // Each bound is set under its own rule, but in the order that lets a valid
    // new range take effect whole: a range lying above the current maximum
    // needs its maximum first, or its minimum would be refused.
    if (Min >= m_maxValue) {
        // Example: from 0..100, Initialize(200, 300) sets the maximum 300 first, then the minimum
        // 200 is below it and accepted.
        setMaxValue(Max);
        setMinValue(Min);
    } else {
        setMinValue(Min);
        setMaxValue(Max);
    }
    // The progress is 0 kept within the new range: 200 for 200..300, -10 for -50..-10.
    m_progress = std::clamp(0, m_minValue, m_maxValue);
    repaint();
}

int TEvGauge::borderWidth() const
{
    // Example with the defaults: lowered bevel 1, no frame 0, margin 1, giving 2.
    return (m_bevelStyle != bvNone ? 1 : 0) + (m_borderStyle == bsSingle ? 1 : 0) + m_margin;
}

int TEvGauge::boxWidth() const
{
    // Rounding up means the boxes together can be wider than the inner area; fitSize then widens
    // the gauge to fit them. A negative free width is clamped to 0 below.
    const int free = width() - 2 * borderWidth() - m_boxSpace * (m_boxNumber - 1);
    return std::max(0, ceilDiv(free, m_boxNumber));
}

int TEvGauge::scaledDone(int whole) const
{
    // Example with the defaults: (20 - 0) * 20 boxes / (100 - 0) = 4 boxes lit; a negative whole
    // is treated as 0.
    return roundHalfEven(qint64(m_progress - m_minValue) * std::max(whole, 0), qint64(m_maxValue) - m_minValue);
}

int TEvGauge::litBoxes() const
{
    return scaledDone(m_boxNumber);
}

int TEvGauge::percentDone() const
{
    return scaledDone(100);
}

QSize TEvGauge::sizeHint() const
{
    if (m_autoSize && m_gaugeStyle == gsImage && !m_image.isNull()) {
        const int b = borderWidth();
        // Dividing by the device pixel ratio turns the picture's pixel size into logical size
        // before adding the border on each side.
        return m_image.size() / m_image.devicePixelRatio() + QSize(2 * b, 2 * b);
    }
    return {200, 18};
}

void TEvGauge::changed()
{
    fitSize();
    update();
}

void TEvGauge::fitSize()
{
    // With AutoSize off the size is left as set, and the bar style never changes it.
    if (!m_autoSize) {
        return;
    }
    const int b = borderWidth();
    if (m_gaugeStyle == gsBoxes) {
        // The width that holds every box at the current box width plus border and spaces, the
        // height unchanged.
        const int fitted = boxWidth() * m_boxNumber + 2 * b + m_boxSpace * (m_boxNumber - 1);
        if (fitted != width()) {
            resize(fitted, height());
        }
    } else if (m_gaugeStyle == gsImage && !m_image.isNull()) {
        const QSize fitted = m_image.size() / m_image.devicePixelRatio() + QSize(2 * b, 2 * b);
        if (fitted != size()) {
            resize(fitted);
        }
    }
}

void TEvGauge::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitSize();
}

QPixmap TEvGauge::innerPicture(const QSize& size) const
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is made at the device pixel ratio so the inner drawing stays sharp on
    // high-density screens.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    // The fill leaves the unfinished part in the Window colour.
    picture.fill(palette().color(QPalette::Window));

    QPainter painter(&picture);
    switch (m_gaugeStyle) {
    case gsBoxes: {
        const int box = boxWidth();
        const int lit = litBoxes();
        for (int i = 0; i < lit; ++i) {
            // Boxes step by width plus spacing from the left edge; a last box wider than the
            // remaining space is cut off by the pixmap edge.
            painter.fillRect(i * (box + m_boxSpace), 0, box, size.height(), m_boxColor);
        }
        break;
    }
    case gsBar:
        painter.fillRect(0, 0, scaledDone(size.width()), size.height(), m_boxColor);
        break;
    case gsImage:
        if (!m_image.isNull()) {
            // The shown fraction of the picture's width is stretched into the same fraction of the
            // inner width: at 50 % of a 100-pixel picture in a 180-pixel area, its left 50 pixels
            // fill the left 90.
            const int shownPart = scaledDone(m_image.width());
            painter.drawPixmap(QRectF(0, 0, scaledDone(size.width()), size.height()), m_image,
                               QRectF(0, 0, shownPart, m_image.height()));
        }
        break;
    }
    if (m_showPercent) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString::number(percentDone()) + QLatin1Char('%'));
    }
    return picture;
}

void TEvGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, palette().color(QPalette::Window));

    QRect edge = outer;
    // The frame takes the outermost pixel ring and the edge shrinks by one, so the bevel sits just
    // inside it.
    if (m_borderStyle == bsSingle) {
        painter.setPen(Qt::black);
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        edge.adjust(1, 1, -1, -1);
    }
    if (m_bevelStyle != bvNone && edge.isValid()) {
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        // A lowered bevel is dark on the top and left and light on the bottom and right; raised
        // swaps them.
        const QColor topLeft = m_bevelStyle == bvLowered ? shadow : light;
        const QColor bottomRight = m_bevelStyle == bvLowered ? light : shadow;
        painter.setPen(topLeft);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }

    const int b = borderWidth();
    // The inner area starts at borderWidth, so the margin pixels keep the Window fill painted
    // above.
    const QSize inner(width() - 2 * b, height() - 2 * b);
    // A gauge too small for any inner area skips the picture but still gets its frame and the
    // style's frame.
    if (inner.width() > 0 && inner.height() > 0) {
        painter.drawPixmap(b, b, innerPicture(inner));
    }
    // Under the program's look the gauge gets its rounded frame; other
    // styles draw nothing for this element.
    QStyleOption frame;
    frame.initFrom(this);
    style()->drawPrimitive(TEvXPStyle::PE_EvGaugeFrame, &frame, &painter, this);
}

} // namespace components
