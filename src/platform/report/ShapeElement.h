#pragma once

#include "platform/report/Element.h"

#include <QColor>

namespace platform::report {

// A rectangle; the row shading of the statements is one whose brush colour the
// detail band's callback changes from row to row.
struct ShapeElement : Element
{
    explicit ShapeElement(const QRectF& mm) : Element(mm) {}
    ElementKind kind() const override { return ElementKind::Shape; }

    QColor brush;             // invalid: not filled
    QColor pen = Qt::black;   // invalid: no outline
    double penWidth = 0.25;   // mm
    bool stretchWithBand = false;
};

} // namespace platform::report
