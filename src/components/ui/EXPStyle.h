#pragma once

#include <QProxyStyle>

namespace components {

// `TEvXPStyle` (unit `EXPStyle`): the program's look, flat and light with
// rounded buttons and hot-tracking, as one style over Fusion for the whole
// application (the main window installs it as its `EvXPStyle1`). Every window
// made later takes it by itself. It paints, with the painters of
// XPPainters.h: edits, lists and trees with a flat one-pixel border; combo and
// spin boxes with blue arrow buttons; push buttons with a gradient face, an
// orange bevel while hot and a blue one when focused or default; tool buttons
// and flat speed buttons; check boxes, radio buttons (the strip
// "XP_BMP_RADIOBUTTON"); group boxes with a rounded frame; tabs with an orange
// strip on the active or hot one; grid titles with a gradient, the sort
// marker and the current column underlined in orange; row markers with the
// arrow; the status bar's shading, dividers and grip; the gauge's rounded
// frame; and the menus the windows make (not the edits' own context menus).
//
// A widget whose tag, or an ancestor's, equals a non-zero `SkipTag` keeps
// Fusion's look; with `Active` off the style is plain Fusion.
class TEvXPStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // A custom primitive that a control of the component set asks its style
    // to draw around itself (the gauge's frame); other styles draw nothing.
    static constexpr QStyle::PrimitiveElement PE_EvGaugeFrame =
        static_cast<QStyle::PrimitiveElement>(QStyle::PE_CustomBase + 0x4556);

    TEvXPStyle();

    bool Active() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }
    // Sets a colour of the look's palette by its exact name; false (nothing
    // changed) for any other name.
    static bool ChangeColor(const QString& id, const QColor& colour);

    // The look paints this widget: active, and neither it nor an ancestor
    // carries the skip tag.
    bool paints(const QWidget* widget) const;
    // The look that the widget's style gives it, if any.
    static const TEvXPStyle* of(const QWidget* widget);
    // The radio image strip: normal, normal checked, hot, hot checked (14 x 14 each).
    static QPixmap radioStrip();

    void polish(QWidget* widget) override;
    void polish(QPalette& palette) override { QProxyStyle::polish(palette); }
    void polish(QApplication* app) override { QProxyStyle::polish(app); }
    void unpolish(QWidget* widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    bool drawHeader(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawMenuItem(ControlElement element, const QStyleOption* option, QPainter* painter,
                      const QWidget* widget) const;
    void drawPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawStatusBar(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    bool m_active = true;
    int m_skipTag = 0;
};

} // namespace components
