#pragma once

#include "platform/report/Element.h"

#include <QImage>

namespace platform::report {

// A picture: from a blob field (QByteArray of an image file), else from a file,
// else `image` as set in code. It is scaled into its rectangle.
struct ImageElement : Element
{
    explicit ImageElement(const QRectF& mm) : Element(mm) {}
    ElementKind kind() const override { return ElementKind::Image; }

    FieldRef field;
    QString filePath;
    QImage image;
    bool keepAspect = true;
    bool center = true;
};

} // namespace platform::report
