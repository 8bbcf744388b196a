/*
 * Builds the element tree of bands and regions. Each add function makes one element from its
 * rectangle in millimetres and passes it to the templated add, which moves ownership into the
 * container's list. It then sets the members for its kind of content and returns the element for
 * further settings; the memo functions build on the label and field ones. findElement searches the
 * tree by name. The sub-report constructor and destructors are defined here, where Report.h is
 * included, so the Report a sub-report owns is a complete type.
 */
#include "platform/report/ElementContainer.h"

#include "platform/report/Report.h"
#include "platform/report/SubReportElement.h"

namespace platform::report {

ElementContainer::~ElementContainer() = default;

// Each sub-report owns an empty Report from the start, which code or the layout reader then fills
// in place.
SubReportElement::SubReportElement(const QRectF& mm) : Element(mm), report(std::make_unique<Report>()) {}

SubReportElement::~SubReportElement() = default;

SubReportElement& ElementContainer::addSubReport(const QRectF& mm, const QString& name)
{
    // The reference stays valid after later adds: the element lives on the heap, and a growing
    // vector moves only the pointer.
    auto& e = add(std::make_unique<SubReportElement>(mm));
    e.name = name;
    return e;
}

TextElement& ElementContainer::addLabel(const QRectF& mm, const QString& text)
{
    auto& e = add(std::make_unique<TextElement>(mm));
    e.text = text;
    return e;
}

TextElement& ElementContainer::addField(const QRectF& mm, const FieldRef& field, const QString& displayFormat)
{
    auto& e = add(std::make_unique<TextElement>(mm));
    e.source = TextSource::Field;
    e.field = field;
    e.displayFormat = displayFormat;
    return e;
}

TextElement& ElementContainer::addMemo(const QRectF& mm, const QString& text, bool justified)
{
    // Built on addLabel, so a memo keeps a literal source; justification overrides the alignment
    // only when asked.
    auto& e = addLabel(mm, text);
    e.wordWrap = true;
    e.stretch = true;
    if (justified)
        e.align = HAlign::Justify;
    return e;
}

TextElement& ElementContainer::addFieldMemo(const QRectF& mm, const FieldRef& field, bool justified)
{
    auto& e = addField(mm, field);
    e.wordWrap = true;
    e.stretch = true;
    if (justified)
        e.align = HAlign::Justify;
    return e;
}

TextElement& ElementContainer::addVariable(const QRectF& mm, SystemVariable variable, const QString& displayFormat)
{
    auto& e = add(std::make_unique<TextElement>(mm));
    e.source = TextSource::Variable;
    e.variable = variable;
    e.displayFormat = displayFormat;
    return e;
}

TextElement& ElementContainer::addSum(const QRectF& mm, const FieldRef& field, const QString& displayFormat,
                                      const QString& group)
{
    auto& e = add(std::make_unique<TextElement>(mm));
    e.source = TextSource::Aggregate;
    e.aggregate.function = AggregateFunction::Sum;
    e.aggregate.field = field;
    e.aggregate.group = group;
    e.displayFormat = displayFormat;
    // Totals start right-aligned; an empty group leaves their scope to the band they sit in.
    e.align = HAlign::Right;
    return e;
}

TextElement& ElementContainer::addCount(const QRectF& mm, const QString& displayFormat, const QString& group)
{
    auto& e = add(std::make_unique<TextElement>(mm));
    e.source = TextSource::Aggregate;
    e.aggregate.function = AggregateFunction::Count;
    e.aggregate.group = group;
    e.displayFormat = displayFormat;
    e.align = HAlign::Right;
    return e;
}

LineElement& ElementContainer::addLine(const QRectF& mm, LinePosition position)
{
    auto& e = add(std::make_unique<LineElement>(mm));
    e.position = position;
    return e;
}

ShapeElement& ElementContainer::addRect(const QRectF& mm)
{
    return add(std::make_unique<ShapeElement>(mm));
}

ImageElement& ElementContainer::addImage(const QRectF& mm, const FieldRef& field)
{
    auto& e = add(std::make_unique<ImageElement>(mm));
    e.field = field;
    return e;
}

Region& ElementContainer::addRegion(const QRectF& mm, const QString& name)
{
    auto& e = add(std::make_unique<Region>(mm));
    e.name = name;
    return e;
}

Element* ElementContainer::findElement(const QString& name) const
{
    // Depth first in drawing order: each element's own name is tested before a region's contents,
    // and those before later siblings, so with duplicate names the first one met wins.
    for (const auto& e : m_elements) {
        if (e->name == name)
            return e.get();
        if (e->kind() == ElementKind::Region) {
            if (Element* inner = static_cast<Region&>(*e).findElement(name))
                return inner;
        }
    }
    return nullptr;
}

} // namespace platform::report
