#pragma once

#include "platform/report/Element.h"

#include <QColor>

namespace platform::report {

// Which edge of its rectangle the line draws.
enum class LinePosition
{
    Top,
    Bottom,
    Left,
    Right
};

enum class LineStyle
{
    Solid,
    Dash,
    Dot
};

struct LineElement : Element
{
    explicit LineElement(const QRectF& mm) : Element(mm) {}
    ElementKind kind() const override { return ElementKind::Line; }

    LinePosition position = LinePosition::Top;
    double weight = 0.25; // mm
    QColor color = Qt::black;
    LineStyle style = LineStyle::Solid;
    // A vertical line grows with a band stretched by its memos.
    bool stretchWithBand = false;
};

} // namespace platform::report
