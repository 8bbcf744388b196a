#pragma once

#include "platform/report/Element.h"
#include "platform/report/FontSpec.h"

#include <QColor>

namespace platform::report {

enum class TextSource
{
    Literal,   // `text` as it stands (a label, a memo)
    Field,     // a field of a data source
    Variable,  // a system variable
    Aggregate  // a total over the rows
};

enum class SystemVariable
{
    PrintDate,     // "dd/mm/yyyy" unless a display format says otherwise
    PrintTime,     // "hh:nn:ss"
    PrintDateTime, // date and time
    PageNumber,    // number of the page in the report
    PageCount,     // pages of the report
    PageNofM       // "Página n de m"; a display format with %1 and %2 replaces it
};

enum class AggregateFunction
{
    Sum,
    Count
};

// How a sum adds. Money is added exactly as the currency type (doubles read from
// the source are taken to four decimals first); Auto adds exactly when the values
// are Currency or Decimal, as integers when they are integers, else as doubles.
enum class SumType
{
    Auto,
    Money,
    Float,
    Integer
};

struct Aggregate
{
    AggregateFunction function = AggregateFunction::Sum;
    FieldRef field;
    // The group whose every instance starts a new total. Empty: the group whose
    // header or footer holds the element, or the whole report elsewhere. A total
    // covers all rows of its group instance, also in the group's header, which
    // thus prints the total ahead of the lines.
    QString group;
    SumType type = SumType::Auto;
    // When set, only rows for which it returns true are counted and added.
    std::function<bool(const PrintContext&)> includeRow;
};

struct TextElement : Element
{
    explicit TextElement(const QRectF& mm) : Element(mm) {}
    ElementKind kind() const override { return ElementKind::Text; }

    TextSource source = TextSource::Literal;
    QString text;
    FieldRef field;
    SystemVariable variable = SystemVariable::PrintDate;
    Aggregate aggregate;

    QString displayFormat;
    FontSpec font;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    // Breaks the text into lines at the element's width (always at line breaks).
    bool wordWrap = false;
    // Grows downwards to show every line, pushing down what lies below it and the band.
    bool stretch = false;
    bool blankWhenZero = false;
    // Prints nothing while the text equals the one printed on the row before.
    bool suppressRepeated = false;
};

} // namespace platform::report
