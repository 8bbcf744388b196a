#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace components {

// The system's progress indicator: a row of boxes, a solid bar, or a picture
// revealed from left to right, with an optional percentage in the middle and a
// bevel. The inner area is drawn off screen first and copied, so frequent
// progress updates during long runs do not flicker.
//
// Every fraction on screen (boxes lit, bar and picture widths, the percentage)
// is rounded to the nearest integer with halves to even, so that a gauge at one
// eighth shows 12 %, not 13 %.
class TEvGauge : public QWidget
{
    Q_OBJECT

public:
    enum TEvGaugeStyle
    {
        gsBoxes,
        gsBar,
        gsImage,
    };
    Q_ENUM(TEvGaugeStyle)

    enum TEvGaugeBevel
    {
        bvLowered,
        bvNone,
        bvRaised,
    };
    Q_ENUM(TEvGaugeBevel)

    enum TEvGaugeBorder
    {
        bsNone,
        bsSingle,
    };
    Q_ENUM(TEvGaugeBorder)

    // 200 x 18 pixels, button-face colour, white text; the fitting to the boxes
    // may widen it at once.
    explicit TEvGauge(QWidget* parent = nullptr);

    TEvGaugeStyle GaugeStyle() const { return m_gaugeStyle; }
    void setGaugeStyle(TEvGaugeStyle style);
    TEvGaugeBevel BevelStyle() const { return m_bevelStyle; }
    void setBevelStyle(TEvGaugeBevel bevel);
    // Single adds a one-pixel frame in the window-frame colour.
    TEvGaugeBorder BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TEvGaugeBorder border);
    QColor BoxColor() const { return m_boxColor; }
    void setBoxColor(const QColor& color);
    // 2 to 100; other values are ignored. With AutoSize off the number is then
    // recomputed as the boxes of the resulting width that fit, rounded up.
    int BoxNumber() const { return m_boxNumber; }
    void setBoxNumber(int boxes);
    // 1 to 10 pixels between boxes; other values are ignored.
    int BoxSpace() const { return m_boxSpace; }
    void setBoxSpace(int pixels);
    // 0 to 9 pixels of inner margin; other values are ignored.
    int Margin() const { return m_margin; }
    void setMargin(int pixels);
    // A new minimum must stay below the maximum, a new maximum above the
    // minimum, or it is ignored; Progress is kept within them.
    int MinValue() const { return m_minValue; }
    void setMinValue(int value);
    int MaxValue() const { return m_maxValue; }
    void setMaxValue(int value);
    // Kept within MinValue to MaxValue; a change repaints at once.
    int Progress() const { return m_progress; }
    void setProgress(int value);
    bool ShowPercent() const { return m_showPercent; }
    void setShowPercent(bool show);
    // Fits the width to the boxes (boxes style) or the size to the picture
    // (image style); the bar style keeps its size.
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    // The picture revealed in the image style.
    QPixmap Image() const { return m_image; }
    void setImage(const QPixmap& image);

    // Advances the progress (kept within the range) and repaints at once.
    void Add(int Value);
    // A new range with the progress back at its start, repainted at once.
    void Initialize(int Min, int Max);

    // Pixels between the outer edge and the inner picture: bevel, frame and
    // margin.
    int borderWidth() const;
    // Width of one box for the current size (never negative).
    int boxWidth() const;
    // Boxes lit, and the percentage shown, for the current progress.
    int litBoxes() const;
    int percentDone() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The fraction done, scaled to `whole` and rounded halves to even.
    int scaledDone(int whole) const;
    void fitSize();
    void changed();
    QPixmap innerPicture(const QSize& size) const;

    TEvGaugeStyle m_gaugeStyle = gsBoxes;
    TEvGaugeBevel m_bevelStyle = bvLowered;
    TEvGaugeBorder m_borderStyle = bsNone;
    QColor m_boxColor;
    int m_boxNumber = 20;
    int m_boxSpace = 1;
    int m_margin = 1;
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_progress = 20;
    bool m_showPercent = false;
    bool m_autoSize = true;
    QPixmap m_image;
};

} // namespace components
