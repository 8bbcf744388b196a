#pragma once

#include "platform/report/Element.h"
#include "platform/report/ImageElement.h"
#include "platform/report/LineElement.h"
#include "platform/report/ShapeElement.h"
#include "platform/report/SubReportElement.h"
#include "platform/report/TextElement.h"

#include <memory>
#include <vector>

namespace platform::report {

struct Region;
struct SubReportElement;

// The elements of a band or of a region, in drawing order (later ones on top).
// The add functions place an element (rectangle in millimetres) and return it for
// further settings.
class ElementContainer
{
public:
    ElementContainer() = default;
    ElementContainer(const ElementContainer&) = delete;
    ElementContainer& operator=(const ElementContainer&) = delete;
    virtual ~ElementContainer();

    TextElement& addLabel(const QRectF& mm, const QString& text);
    TextElement& addField(const QRectF& mm, const FieldRef& field, const QString& displayFormat = {});
    // Word-wrapped text that stretches; `justified` spreads full lines to both edges.
    TextElement& addMemo(const QRectF& mm, const QString& text, bool justified = false);
    TextElement& addFieldMemo(const QRectF& mm, const FieldRef& field, bool justified = false);
    TextElement& addVariable(const QRectF& mm, SystemVariable variable, const QString& displayFormat = {});
    TextElement& addSum(const QRectF& mm, const FieldRef& field, const QString& displayFormat = {},
                        const QString& group = {});
    TextElement& addCount(const QRectF& mm, const QString& displayFormat = {}, const QString& group = {});
    LineElement& addLine(const QRectF& mm, LinePosition position = LinePosition::Top);
    ShapeElement& addRect(const QRectF& mm);
    ImageElement& addImage(const QRectF& mm, const FieldRef& field = {});
    Region& addRegion(const QRectF& mm, const QString& name = {});
    // A report printed inside this band (see SubReportElement); the child
    // report is made empty, to be filled through SubReportElement::report.
    SubReportElement& addSubReport(const QRectF& mm, const QString& name = {});

    // Takes any element built elsewhere (a layout loader).
    template <class T>
    T& add(std::unique_ptr<T> element)
    {
        T& ref = *element;
        m_elements.push_back(std::move(element));
        return ref;
    }

    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }

    // The element of that name here or in a region below, or nullptr.
    Element* findElement(const QString& name) const;

private:
    std::vector<std::unique_ptr<Element>> m_elements;
};

// Elements shown or hidden as a whole (a signature block). A hidden region keeps
// its place: what lies beside or below it does not move.
struct Region : Element, ElementContainer
{
    explicit Region(const QRectF& mm) : Element(mm) {}
    ElementKind kind() const override { return ElementKind::Region; }

    QColor border; // invalid: no border
    double borderWidth = 0.25;
};

} // namespace platform::report
