/*
 * Draws its text at a horizontal offset that a timer moves left one pixel every 40 ms while the
 * widget is visible, which is 25 pixels a second. When the text is wholly past the left edge, it
 * starts again at the right edge. Showing the widget puts the text near the left edge, and setText
 * starts the new text from the right.
 */
#include "app/ui/MarqueeLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

namespace app {

namespace {

constexpr int kIntervalMs = 40;
constexpr int kStepPixels = 1;

} // namespace

MarqueeLabel::MarqueeLabel(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(text), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("RzMarqueeStatus1"));
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &MarqueeLabel::step);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MarqueeLabel::setText(const QString& text)
{
    m_text = text;
    m_offset = width();
    updateGeometry();
    update();
}

QSize MarqueeLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Asks for half the text width plus 40; a 300-pixel text asks for 190 pixels wide.
    return {metrics.horizontalAdvance(m_text) / 2 + 40, metrics.height() + 4};
}

void MarqueeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    // The rectangle is as wide as the text, so it is never wrapped or elided; the clip keeps it
    // inside the pane.
    painter.drawText(QRect(m_offset, 0, QFontMetrics(font()).horizontalAdvance(m_text) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

void MarqueeLabel::showEvent(QShowEvent*)
{
    // The name is readable at once; it scrolls away from there.
    m_offset = 4;
    m_timer->start();
}

void MarqueeLabel::hideEvent(QHideEvent*)
{
    m_timer->stop();
}

void MarqueeLabel::step()
{
    m_offset -= kStepPixels;
    // Once the text has left on the left it enters again on the right.
    if (m_offset < -QFontMetrics(font()).horizontalAdvance(m_text))
        m_offset = width();
    update();
}

} // namespace app
