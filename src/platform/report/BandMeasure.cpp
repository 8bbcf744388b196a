// Measuring a band: callbacks, texts, line breaks, stretching and the shift of
// what lies below a stretching element.
#include "platform/report/DataSource.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/LayoutEngine.h"
#include "platform/report/Values.h"
#include "platform/text/BrFormat.h"


#include <algorithm>
#include <iterator>

namespace platform::report::detail {

namespace {

// Tolerance in mm for the lines-that-fit count, the overflow test for clipping, and the "ends
// above" test between elements.
constexpr double Epsilon = 0.01; // mm

// Date and time variables use the document's single printedAt, so every band shows the same
// moment. An empty format gives the br date and time text. Other variables give empty text here.
QString variableText(SystemVariable variable, const QString& format, const QDateTime& printedAt)
{
    switch (variable) {
    case SystemVariable::PrintDate:
        return format.isEmpty() ? br::dateToStr(printedAt.date()) : formatValue(printedAt.date(), format);
    case SystemVariable::PrintTime:
        return format.isEmpty() ? br::timeToStr(printedAt.time()) : formatValue(printedAt.time(), format);
    case SystemVariable::PrintDateTime:
        return format.isEmpty() ? br::dateToStr(printedAt.date()) + u' ' + br::timeToStr(printedAt.time())
                                : formatValue(printedAt, format);
    default:
        return {};
    }
}

// Only page number, page count and "N of M" variables are reported. Their text is not built here;
// the runs carry pageVariable and pageFormat instead.
PageVariable pageVariable(const TextElement& e)
{
    if (e.source != TextSource::Variable)
        return PageVariable::None;
    switch (e.variable) {
    case SystemVariable::PageNumber:
        return PageVariable::PageNumber;
    case SystemVariable::PageCount:
        return PageVariable::PageCount;
    case SystemVariable::PageNofM:
        return PageVariable::PageNofM;
    default:
        return PageVariable::None;
    }
}

} // namespace

struct LayoutEngine::TextContent
{
    QString text;
    QVariant number; // the number printed, for the spreadsheet
    PageVariable pageVariable = PageVariable::None;
};

// The beforePrint callback runs before the visibility test so it can hide the band. An empty or
// hidden band gives nullopt and takes no room.
std::optional<MeasuredBand> LayoutEngine::measure(Band& band)
{
    if (band.isEmpty())
        return std::nullopt;
    if (band.beforePrint) {
        PrintContext ctx(*this, &band, nullptr);
        band.beforePrint(ctx);
    }
    if (!band.visible)
        return std::nullopt;
    MeasuredBand out;
    out.kind = band.kind();
    // -1 when the band has no entry in m_bandLevel.
    out.groupLevel = m_bandLevel.value(&band, -1);
    // measureContainer appends the band's section and side-by-side children to these lists, so
    // they start empty for this band.
    m_sections.clear();
    m_columns.clear();
    // A child report's bands are placed by its parent, from its element's edge.
    const double left = m_collect ? 0.0 : m_report.page.marginsMm.left();
    out.items = measureContainer(band, band.height, band, out.height, &out.breaks, left);
    out.sections = std::move(m_sections);
    out.columns = std::move(m_columns);
    // Cleared again because a moved-from vector is left in an unspecified state.
    m_sections.clear();
    m_columns.clear();
    return out;
}

// A Field source with no data source, or one at eof, gives empty text. An explicit display format
// overrides the source's own display text.
LayoutEngine::TextContent LayoutEngine::textContent(TextElement& e)
{
    TextContent c;
    QVariant value;
    switch (e.source) {
    case TextSource::Literal:
        c.text = e.text;
        break;
    case TextSource::Field: {
        const DataSource* source = m_report.source(e.field.source);
        if (source && !source->eof()) {
            value = source->value(e.field.field);
            c.text = e.displayFormat.isEmpty() ? source->displayText(e.field.field, value)
                                               : formatValue(value, e.displayFormat);
        }
        break;
    }
    case TextSource::Variable:
        c.pageVariable = pageVariable(e);
        c.text = variableText(e.variable, e.displayFormat, m_doc.printedAt);
        break;
    case TextSource::Aggregate:
        value = total(e);
        c.text = formatValue(value, e.displayFormat);
        break;
    }
    // Only numeric values reach the spreadsheet cell as numbers.
    if (isNumber(value))
        c.number = value;
    // blankWhenZero drops the number as well as the text, so the cell is empty too.
    if (e.blankWhenZero && isZero(value)) {
        c.text.clear();
        c.number = QVariant();
    }
    return c;
}

void LayoutEngine::layoutText(const TextElement& e, const TextContent& content, double& neededHeight,
                              std::vector<DrawItem>& items)
{
    const double width = e.rect.width();
    const double lineHeight = m_metrics.lineHeightMm(e.font);
    const double ascent = m_metrics.ascentMm(e.font);

    std::vector<TextLine> lines;
    // A page variable takes exactly one line with empty text whatever its final text.
    if (content.pageVariable != PageVariable::None)
        lines.push_back({QString(), true});
    else
        lines = m_metrics.lines(e.font, content.text, width, e.wordWrap);
    // Counts every line, including those a fixed-height box will not show; the caller uses it for
    // stretching.
    neededHeight = static_cast<double>(lines.size()) * lineHeight;
    size_t shown = lines.size();
    if (!e.stretch) {
        // At least one line shows. For example, with a box of 9.99 and a line height of 5,
        // floor((9.99 + 0.01) / 5) = 2 lines.
        const auto fit = static_cast<size_t>(std::max(1.0, std::floor((e.rect.height() + Epsilon) / lineHeight)));
        shown = std::min(shown, fit);
    }
    // A stretching box grows to its lines but never shrinks below its design height.
    const double boxHeight = e.stretch ? std::max(e.rect.height(), neededHeight) : e.rect.height();
    double y = 0.0;
    const double textHeight = static_cast<double>(shown) * lineHeight;
    // For example, a box of 10 with one line of 4: Center starts the text at 3 and Bottom at 6.
    if (e.valign == VAlign::Center)
        y = (boxHeight - textHeight) / 2.0;
    else if (e.valign == VAlign::Bottom)
        y = boxHeight - textHeight;

    // Added before the text runs so it is drawn beneath them.
    if (e.background.isValid()) {
        RectItem bg;
        bg.rect = QRectF(0.0, 0.0, width, boxHeight);
        bg.brush = e.background;
        items.emplace_back(bg);
    }

    const QRectF elementBox(0.0, 0.0, width, boxHeight);
    bool first = true;
    // Only the element's first run carries a Cell, with the whole text and number, so each element
    // becomes one spreadsheet cell however many runs it draws.
    auto makeRun = [&](const QString& text, double x, double top) {
        TextRun run;
        run.origin = QPointF(x, top + ascent);
        run.box = QRectF(0.0, top, width, lineHeight);
        run.text = text;
        run.font = e.font;
        run.color = e.color;
        run.align = e.align;
        run.pageVariable = content.pageVariable;
        run.pageFormat = e.displayFormat;
        if (first) {
            Cell cell;
            cell.text = content.text;
            cell.number = content.number;
            cell.numberFormat = content.number.isValid() ? spreadsheetNumberFormat(e.displayFormat) : QString();
            cell.rect = elementBox;
            cell.bold = e.font.bold;
            cell.align = e.align;
            run.cell = std::move(cell);
            first = false;
        }
        return run;
    };

    for (size_t i = 0; i < shown; ++i) {
        const TextLine& line = lines[i];
        const double top = y + static_cast<double>(i) * lineHeight;
        // One empty run at the left edge; its alignment and format come from the element.
        if (content.pageVariable != PageVariable::None) {
            items.emplace_back(makeRun(QString(), 0.0, top));
            continue;
        }
        // An empty line adds no run but still moves the next line down.
        if (line.text.isEmpty())
            continue;
        const double lineWidth = m_metrics.widthMm(e.font, line.text);
        // Only a justified line is cut into its words.
        const QStringList words = e.align == HAlign::Justify && !line.endsParagraph && lineWidth < width
                                      ? line.text.split(u' ', Qt::SkipEmptyParts)
                                      : QStringList();
        // The gap spreads the spare width evenly. For example, width 100 with words of 20, 30 and
        // 10 gives a gap of 20 and words at x = 0, 40 and 90. A paragraph's last line stays at x =
        // 0.
        if (words.size() > 1) {
            double wordsWidth = 0.0;
            std::vector<double> widths;
            for (const QString& w : words) {
                widths.push_back(m_metrics.widthMm(e.font, w));
                wordsWidth += widths.back();
            }
            const double gap = (width - wordsWidth) / static_cast<double>(words.size() - 1);
            double x = 0.0;
            for (qsizetype k = 0; k < words.size(); ++k) {
                items.emplace_back(makeRun(words[k], x, top));
                x += widths[static_cast<size_t>(k)] + gap;
            }
            continue;
        }
        double x = 0.0;
        if (e.align == HAlign::Right)
            x = width - lineWidth;
        else if (e.align == HAlign::Center)
            x = (width - lineWidth) / 2.0;
        TextRun run = makeRun(line.text, x, top);
        // Clipped when the line is wider than the box, which also gives right or centred lines a
        // negative x.
        if (lineWidth > width + Epsilon || x < 0.0)
            run.clip = elementBox;
        items.emplace_back(std::move(run));
    }
}

// Draws a line, shape or image at the given size, which may already include the band's growth. An
// image comes from the field first, then the file path, then the embedded image. With no picture
// or a zero size it returns nothing.
std::vector<DrawItem> LayoutEngine::graphicItems(Element& element, const QSizeF& size)
{
    std::vector<DrawItem> items;
    const double w = size.width();
    const double h = size.height();
    if (element.kind() == ElementKind::Line) {
        const auto& e = static_cast<LineElement&>(element);
        LineItem line;
        line.weight = e.weight;
        line.color = e.color;
        line.style = e.style;
        switch (e.position) {
        case LinePosition::Top:
            line.from = QPointF(0.0, 0.0);
            line.to = QPointF(w, 0.0);
            break;
        case LinePosition::Bottom:
            line.from = QPointF(0.0, h);
            line.to = QPointF(w, h);
            break;
        case LinePosition::Left:
            line.from = QPointF(0.0, 0.0);
            line.to = QPointF(0.0, h);
            break;
        case LinePosition::Right:
            line.from = QPointF(w, 0.0);
            line.to = QPointF(w, h);
            break;
        }
        items.emplace_back(line);
    } else if (element.kind() == ElementKind::Shape) {
        const auto& e = static_cast<ShapeElement&>(element);
        RectItem rect;
        rect.rect = QRectF(0.0, 0.0, w, h);
        rect.brush = e.brush;
        rect.pen = e.pen;
        rect.penWidth = e.penWidth;
        items.emplace_back(rect);
    } else if (element.kind() == ElementKind::Image) {
        const auto& e = static_cast<ImageElement&>(element);
        QImage image;
        if (e.field.isSet()) {
            const DataSource* source = m_report.source(e.field.source);
            if (source && !source->eof())
                image = QImage::fromData(source->value(e.field.field).toByteArray());
        } else if (!e.filePath.isEmpty()) {
            image = QImage(e.filePath);
        } else {
            image = e.image;
        }
        if (image.isNull() || w <= 0.0 || h <= 0.0)
            return items;
        QRectF target(0.0, 0.0, w, h);
        if (e.keepAspect) {
            // For example, a 200×100 image in a 50×50 box becomes 50×25; centred, it is placed at
            // y = 12.5.
            const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(w, h), Qt::KeepAspectRatio);
            target.setSize(fitted);
            if (e.center)
                target.moveTo((w - fitted.width()) / 2.0, (h - fitted.height()) / 2.0);
        }
        ImageItem item;
        item.rect = target;
        item.image = image;
        items.emplace_back(std::move(item));
    }
    return items;
}

// Lays out the elements of a band or region; items come back relative to the
// container's top-left corner, moved `left` further right. An element that
// starts at or below the bottom of a stretching element moves down by that
// element's growth (and by the moves of what pushed it); hidden elements
// neither grow nor leave a gap. The elements' items are made in drawing order
// into one list, each element keeping its range of it: a band of a long
// statement is measured once per row.
std::vector<DrawItem> LayoutEngine::measureContainer(ElementContainer& container, double designHeight, Band& band,
                                                     double& finalHeight, std::vector<double>* breaks, double left)
{
    struct Piece
    {
        Element* element = nullptr;
        bool visible = false;
        bool graphic = false;
        // Lines and shapes with this set take the band's growth into their own height.
        bool stretchWithBand = false;
        // How much taller than its design rect the element became; only stretching text, inline
        // children and regions grow.
        double growth = 0.0;
        // How far the element moves down because of growing elements above it.
        double shift = 0.0;
        // Its items: [begin, end) of `items`.
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<double> breaks; // from the element's top
    };
    std::vector<Piece> pieces;
    pieces.reserve(container.elements().size());
    std::vector<DrawItem> items;
    items.reserve(container.elements().size());

    for (const auto& owned : container.elements()) {
        Element& e = *owned;
        Piece p;
        p.element = &e;
        p.begin = items.size();
        if (e.kind() == ElementKind::Text) {
            auto& text = static_cast<TextElement&>(e);
            TextContent content = textContent(text);
            // When the callback changes the text, the number is dropped so the cell does not show
            // a value that no longer matches.
            if (text.beforePrint) {
                PrintContext ctx(*this, &band, &text);
                ctx.text = content.text;
                text.beforePrint(ctx);
                if (ctx.text != content.text) {
                    content.text = ctx.text;
                    content.number = QVariant();
                }
            }
            p.visible = text.visible;
            // Compared with what this element showed last. m_lastText lasts across rows, and only
            // visible elements update it, so a hidden row does not reset the comparison.
            if (p.visible && text.suppressRepeated) {
                const bool repeated = m_lastText.contains(&text) && m_lastText.value(&text) == content.text;
                m_lastText.insert(&text, content.text);
                if (repeated) {
                    content.text.clear();
                    content.number = QVariant();
                }
            }
            if (p.visible) {
                double needed = 0.0;
                layoutText(text, content, needed, items);
                if (text.stretch)
                    p.growth = std::max(0.0, needed - text.rect.height());
            }
        } else {
            if (e.beforePrint) {
                PrintContext ctx(*this, &band, &e);
                e.beforePrint(ctx);
            }
            p.visible = e.visible;
            if (p.visible && e.kind() == ElementKind::SubReport &&
                static_cast<SubReportElement&>(e).mode == SubReportMode::Section) {
                // Printed on its own pages when the band is placed; it takes
                // no room in the band.
                m_sections.push_back(&static_cast<SubReportElement&>(e));
                p.visible = false;
            } else if (p.visible && e.kind() == ElementKind::SubReport &&
                       static_cast<SubReportElement&>(e).mode == SubReportMode::SideBySide) {
                // Its bands go in a column below the band, placed line by line
                // beside the other columns.
                m_columns.push_back(measureColumn(static_cast<SubReportElement&>(e)));
                p.visible = false;
            } else if (p.visible && e.kind() == ElementKind::SubReport) {
                auto& sub = static_cast<SubReportElement&>(e);
                double childHeight = 0.0;
                std::vector<DrawItem> child = childItems(sub, childHeight, p.breaks);
                items.insert(items.end(), std::make_move_iterator(child.begin()), std::make_move_iterator(child.end()));
                p.growth = std::max(0.0, childHeight - sub.rect.height());
            } else if (p.visible && e.kind() == ElementKind::Region) {
                auto& region = static_cast<Region&>(e);
                double regionHeight = 0.0;
                // A region measures its elements as a container of its own, so growth inside it
                // moves its inner elements. Only the region's own growth then moves the band's
                // elements.
                std::vector<DrawItem> inner = measureContainer(region, region.rect.height(), band, regionHeight);
                p.growth = std::max(0.0, regionHeight - region.rect.height());
                if (region.border.isValid()) {
                    RectItem border;
                    // The border uses the region's grown height.
                    border.rect = QRectF(0.0, 0.0, region.rect.width(), regionHeight);
                    border.pen = region.border;
                    border.penWidth = region.borderWidth;
                    items.emplace_back(border);
                }
                items.insert(items.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
            } else if (p.visible) {
                // Drawn once the band's height is known (a line or frame may
                // stretch with it), after every callback of the band: its
                // place in the list is kept.
                p.graphic = true;
                if (e.kind() == ElementKind::Line)
                    p.stretchWithBand = static_cast<LineElement&>(e).stretchWithBand;
                else if (e.kind() == ElementKind::Shape)
                    p.stretchWithBand = static_cast<ShapeElement&>(e).stretchWithBand;
                // An empty LineItem keeps the element's slot in drawing order. The second pass
                // overwrites it with the drawn item or erases it.
                items.emplace_back(LineItem());
            }
        }
        p.end = items.size();
        pieces.push_back(std::move(p));
    }

    // Without a growing element nothing moves.
    const bool grows = std::any_of(pieces.begin(), pieces.end(),
                                   [](const Piece& p) { return p.visible && p.growth > 0.0; });
    // Pieces are taken in top order, so each element's pushers have their shift settled first. For
    // example, take A at 0–5 growing 3 and B at 5–10 growing 2. C at top 10 gets max(0 + 3, 3 + 2)
    // = 5.
    if (grows) {
        std::vector<std::size_t> order(pieces.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return pieces[a].element->rect.top() < pieces[b].element->rect.top();
        });
        for (std::size_t i : order) {
            Piece& p = pieces[i];
            if (!p.visible)
                continue;
            for (std::size_t j : order) {
                const Piece& q = pieces[j];
                if (j == i || !q.visible || q.growth <= 0.0)
                    continue;
                // Only growers that end at or above this element's top push it. An overlapping
                // grower does not.
                if (q.element->rect.bottom() <= p.element->rect.top() + Epsilon)
                    p.shift = std::max(p.shift, q.shift + q.growth);
            }
        }
    }

    // designBottom counts hidden elements too. The strip below the lowest element is kept. For
    // example, a band of 20 with elements reaching 15 keeps 5, so an element ending at 15, shifted
    // 3 and grown 2, makes the band 25.
    double designBottom = 0.0;
    for (const Piece& p : pieces)
        designBottom = std::max(designBottom, p.element->rect.bottom());
    const double gapBelow = std::max(0.0, designHeight - designBottom);
    finalHeight = designHeight;
    for (const Piece& p : pieces) {
        if (p.visible && (p.growth > 0.0 || p.shift > 0.0))
            finalHeight = std::max(finalHeight, p.element->rect.bottom() + p.shift + p.growth + gapBelow);
    }
    // Used to lengthen graphics that stretch with the band.
    const double bandGrowth = finalHeight - designHeight;

    // Graphics that drew nothing (an image without a picture) leave the list.
    std::vector<std::size_t> empty;
    for (Piece& p : pieces) {
        if (!p.visible)
            continue;
        const QRectF& r = p.element->rect;
        if (p.graphic) {
            const double h = r.height() + (p.stretchWithBand ? bandGrowth : 0.0);
            std::vector<DrawItem> drawn = graphicItems(*p.element, QSizeF(r.width(), h));
            if (drawn.empty()) {
                // graphicItems gives at most one item, which fills the kept slot. When it gives
                // none, the slot is erased after this loop.
                empty.push_back(p.begin);
                continue;
            }
            items[p.begin] = std::move(drawn.front());
        }
        // A child report's band tops, moved into container coordinates for the caller's page
        // breaking.
        if (breaks) {
            for (double b : p.breaks)
                breaks->push_back(r.top() + p.shift + b);
        }
        for (std::size_t k = p.begin; k < p.end; ++k) {
            DrawItem& item = items[k];
            std::visit(
                [&](auto& i) {
                    // Items without an element name take the element's name.
                    if (i.element.isEmpty())
                        i.element = p.element->name;
                },
                item);
            // Items were made relative to their element; this moves them into the container, then
            // by `left`.
            translate(item, r.left(), r.top() + p.shift);
            if (left != 0.0)
                translate(item, left, 0.0);
        }
    }
    // Erased from the back so the indexes still to erase stay valid.
    for (auto it = empty.rbegin(); it != empty.rend(); ++it)
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(*it));
    return items;
}

namespace {

// The child report's main source seen through the key: only the rows whose
// `childField` equals the parent's value.
class KeyFilter : public DataSource
{
public:
    KeyFilter(DataSource& inner, QString field, QString key)
        : m_inner(inner)
        , m_field(std::move(field))
        , m_key(std::move(key))
    {
    }
    // Skips to the first matching row, so first() never stops on a row of another key.
    void first() override
    {
        m_inner.first();
        skip();
    }
    void next() override
    {
        m_inner.next();
        skip();
    }
    bool eof() const override { return m_inner.eof(); }
    bool hasField(const QString& name) const override { return m_inner.hasField(name); }
    QVariant value(const QString& name) const override { return m_inner.value(name); }
    QString displayText(const QString& name, const QVariant& value) const override
    {
        return m_inner.displayText(name, value);
    }

private:
    void skip()
    {
        // Rows are compared by groupKey, the same form used for the parent's value. Reaching eof
        // ends the skip.
        while (!m_inner.eof() && groupKey(m_inner.value(m_field)) != m_key)
            m_inner.next();
    }

    DataSource& m_inner;
    QString m_field;
    QString m_key;
};

// Puts the report's own main source back however the child's run ends.
class MainSourceSwap
{
public:
    // The current source is saved before any change. A null replacement leaves the child's source
    // as it is, but the destructor still restores the saved one.
    MainSourceSwap(Report& report, DataSource* replacement) : m_report(report), m_saved(report.mainSource())
    {
        if (replacement)
            m_report.setMainSource(replacement);
    }
    ~MainSourceSwap() { m_report.setMainSource(m_saved); }
    MainSourceSwap(const MainSourceSwap&) = delete;
    MainSourceSwap& operator=(const MainSourceSwap&) = delete;

private:
    Report& m_report;
    DataSource* m_saved;
};

} // namespace

// A side-by-side child's bands for the parent's current row, each from the
// column's top-left corner.
MeasuredColumn LayoutEngine::measureColumn(SubReportElement& element)
{
    MeasuredColumn column;
    // The column's left edge is page-absolute: the page's left margin plus the element's left.
    column.left = m_report.page.marginsMm.left() + element.rect.left();
    column.width = element.rect.width();
    if (!element.report)
        return column;
    LayoutOptions options;
    options.printedAt = m_doc.printedAt;
    // The child engine gets the same printedAt, so its dates match the parent's.
    LayoutEngine engine(*element.report, options, *this);
    column.bands = engine.runChild();
    return column;
}

// The child report's bands for the parent's current row, stacked from the
// element's top-left corner; `breaks` gets the top of every band but the first.
std::vector<DrawItem> LayoutEngine::childItems(SubReportElement& element, double& height, std::vector<double>& breaks)
{
    height = 0.0;
    std::vector<DrawItem> items;
    if (!element.report)
        return items;
    Report& child = *element.report;
    std::optional<KeyFilter> filter;
    // Rows are filtered only when both key fields are set and both reports have a main source.
    // Otherwise the child runs over all its rows.
    if (!element.masterField.isEmpty() && !element.childField.isEmpty() && child.mainSource() && m_main) {
        filter.emplace(*child.mainSource(), element.childField, groupKey(m_main->value(element.masterField)));
    }
    // Declared after the filter, so it is destroyed first and restores the child's source while
    // the filter still exists.
    MainSourceSwap swap(child, filter ? &*filter : nullptr);
    LayoutOptions options;
    options.printedAt = m_doc.printedAt;
    LayoutEngine engine(child, options, *this);
    std::vector<MeasuredBand> bands = engine.runChild();
    for (MeasuredBand& band : bands) {
        // A break goes at each band top below 0, so bands after zero-height bands at the top get
        // none.
        if (height > 0.0)
            breaks.push_back(height);
        for (DrawItem& item : band.items) {
            translate(item, 0.0, height);
            items.push_back(std::move(item));
        }
        for (double b : band.breaks)
            breaks.push_back(height + b);
        // Bands are stacked: each starts where the previous one ended.
        height += band.height;
    }
    return items;
}

} // namespace platform::report::detail
