#pragma once

#include <QRectF>
#include <QString>

#include <functional>

namespace platform::report {

class PrintContext;

// Called before a band or an element prints, with the current row. It may change
// any property of the report's bands and elements (visibility, colours, texts);
// such changes last until changed again, so a handler that hides something on
// one row shows it again on the next. For text elements it may also
// replace the text of this one print (PrintContext::text).
using PrintCallback = std::function<void(PrintContext&)>;

// A field of a data source: `source` names one of the report's sources, empty for
// the main source.
struct FieldRef
{
    FieldRef() = default;
    FieldRef(const QString& fieldName) : field(fieldName) {}
    FieldRef(const char* fieldName) : field(QString::fromUtf8(fieldName)) {}
    FieldRef(const QString& sourceName, const QString& fieldName) : source(sourceName), field(fieldName) {}

    bool isSet() const { return !field.isEmpty(); }

    QString source;
    QString field;
};

enum class BandKind
{
    Title,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    Summary
};

enum class HAlign
{
    Left,
    Center,
    Right,
    Justify
};

enum class VAlign
{
    Top,
    Center,
    Bottom
};

enum class ElementKind
{
    Text,
    Line,
    Shape,
    Image,
    Region,
    SubReport
};

// Something placed on a band, in millimetres from the band's top-left corner (the
// band spans the page between its left and right margins), or from the corner of
// the region that holds it.
struct Element
{
    virtual ~Element() = default;
    virtual ElementKind kind() const = 0;

    QString name;
    QRectF rect;
    bool visible = true;
    PrintCallback beforePrint;

protected:
    explicit Element(const QRectF& mm) : rect(mm) {}
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;
};

} // namespace platform::report
