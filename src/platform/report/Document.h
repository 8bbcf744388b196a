#pragma once

#include "platform/report/Element.h"
#include "platform/report/FontSpec.h"
#include "platform/report/LineElement.h"
#include "platform/report/Report.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

#include <optional>
#include <variant>
#include <vector>

// A laid-out report: pages of positioned drawing orders in millimetres from the
// page's top-left corner. Renderers only draw what is here; every line break and
// page number is already decided.
namespace platform::report {

enum class PageVariable
{
    None,
    PageNumber,
    PageCount,
    PageNofM
};

// What the spreadsheet export writes for a text element: one cell, at the
// element's left edge, on the row of its top.
struct Cell
{
    QString text;
    QVariant number;       // set when the element printed a number
    QString numberFormat;  // spreadsheet format code
    QRectF rect;           // the element's box on the page
    bool bold = false;
    HAlign align = HAlign::Left;
};

// One line of text drawn from `origin`, the left end of its baseline.
struct TextRun
{
    QPointF origin;
    QRectF box; // the line's box: the element's width, one line high
    QString text;
    FontSpec font;
    QColor color = Qt::black;
    std::optional<QRectF> clip;
    // Page numbers are filled in once the last page is known; `align` places the
    // text in `box` then.
    PageVariable pageVariable = PageVariable::None;
    QString pageFormat;
    HAlign align = HAlign::Left;
    // Only on the first run of a text element.
    std::optional<Cell> cell;
    // The name of the element that drew it (empty for unnamed ones).
    QString element;
};

struct LineItem
{
    QPointF from;
    QPointF to;
    double weight = 0.25;
    QColor color = Qt::black;
    LineStyle style = LineStyle::Solid;
    QString element;
};

struct RectItem
{
    QRectF rect;
    QColor brush; // invalid: not filled
    QColor pen;   // invalid: no outline
    double penWidth = 0.25;
    QString element;
};

struct ImageItem
{
    QRectF rect;
    QImage image;
    QString element;
};


using DrawItem = std::variant<TextRun, LineItem, RectItem, ImageItem>;

void translate(DrawItem& item, double dx, double dy);
// The name of the element that drew the item.
const QString& itemElement(const DrawItem& item);
// The vertical extent of an item, for breaking an overlong band between pages.
double itemTop(const DrawItem& item);
double itemBottom(const DrawItem& item);

struct PlacedBand
{
    BandKind kind = BandKind::Detail;
    int groupLevel = -1;
    // A group header printed again at the top of a page that continues its group.
    bool repeated = false;
    QRectF rect;
    std::vector<DrawItem> items;
};

struct Page
{
    QSizeF sizeMm;
    int number = 0; // from 1
    int count = 0;  // pages of the report, or of its section
    // 0 for the report's own pages; each section sub-report's pages share an
    // index of their own, and "page n of m" counts within it.
    int pageSet = 0;
    std::vector<PlacedBand> bands;
};

struct Document
{
    std::vector<Page> pages;
    QString title;
    PreviewZoom previewZoom = PreviewZoom::Actual;
    QDateTime printedAt;
};

} // namespace platform::report
