// The page flow: puts measured bands on pages, breaks pages, repeats page
// headers, footers and group headers, keeps groups together and fills in the
// page numbers at the end.
#include "platform/report/DisplayFormat.h"
#include "platform/report/LayoutEngine.h"

#include <algorithm>
#include <unordered_map>

namespace platform::report::detail {

namespace {

constexpr double Epsilon = 0.01; // mm

bool isDetailKind(BandKind kind)
{
    return kind == BandKind::Detail || kind == BandKind::GroupFooter || kind == BandKind::Summary;
}

} // namespace

bool LayoutEngine::footerPrints(int pageNumber) const
{
    const Band& footer = m_report.pageFooter();
    return !footer.isEmpty() && (pageNumber > 1 || footer.printOnFirstPage);
}

void LayoutEngine::startPage()
{
    const PageSetup& setup = m_report.page;
    Page page;
    page.sizeMm = setup.sizeMm();
    m_doc.pages.push_back(std::move(page));
    const int number = pageNumber();
    m_y = setup.marginsMm.top();
    m_bottom = setup.sizeMm().height() - setup.marginsMm.bottom();
    if (footerPrints(number))
        m_bottom -= m_report.pageFooter().height;
    m_hasContent = false;
    m_hasDetail = false;

    Band& header = m_report.pageHeader();
    if (number > 1 || header.printOnFirstPage) {
        if (auto measured = measure(header))
            put(std::move(*measured), false);
    }
    for (int level = 0; level < m_groupCount; ++level) {
        const auto& open = m_openHeaders[static_cast<size_t>(level)];
        if (open && m_report.group(level).reprintHeader)
            put(*open, false, true);
    }
    m_freshCapacity = m_bottom - m_y;
}

void LayoutEngine::finishPage(bool last)
{
    const int number = pageNumber();
    const Band& band = m_report.pageFooter();
    if (!footerPrints(number)) {
        // A first page that is also the last: the footer that skips the first
        // page still prints when the band asks for it, below the content or,
        // without room there, on a page of its own.
        if (!(last && number == 1 && band.printOnOnlyPage && !band.isEmpty()))
            return;
        auto footer = measure(m_report.pageFooter());
        if (!footer)
            return;
        const PageSetup& setup = m_report.page;
        const double top = setup.sizeMm().height() - setup.marginsMm.bottom() - footer->height;
        if (m_y > top + Epsilon) {
            startPage();
            finishPage();
            return;
        }
        placeFooter(std::move(*footer));
        return;
    }
    auto footer = measure(m_report.pageFooter());
    if (footer)
        placeFooter(std::move(*footer));
}

void LayoutEngine::placeFooter(MeasuredBand footer)
{
    const PageSetup& setup = m_report.page;
    const double top = setup.sizeMm().height() - setup.marginsMm.bottom() - footer.height;
    PlacedBand placed;
    placed.kind = footer.kind;
    placed.rect = QRectF(setup.marginsMm.left(), top, setup.bodyWidthMm(), footer.height);
    placed.items = std::move(footer.items);
    for (DrawItem& item : placed.items)
        translate(item, 0.0, top);
    m_doc.pages.back().bands.push_back(std::move(placed));
}

void LayoutEngine::newPage()
{
    finishPage();
    startPage();
}

void LayoutEngine::emit(FlowEntry entry)
{
    if (m_collect) {
        if (entry.type == FlowEntry::Type::Band)
            m_collected.push_back(std::move(entry.band));
        return;
    }
    if (m_buffering)
        m_buffer.push_back(std::move(entry));
    else
        place(entry);
}

void LayoutEngine::place(FlowEntry& entry)
{
    switch (entry.type) {
    case FlowEntry::Type::GroupStart:
        m_openHeaders[static_cast<size_t>(entry.level)].reset();
        if (entry.newPage && m_hasDetail)
            newPage();
        break;
    case FlowEntry::Type::GroupEnd:
        m_openHeaders[static_cast<size_t>(entry.level)].reset();
        break;
    case FlowEntry::Type::Band:
        if (m_afterSection) {
            m_afterSection = false;
            startPage();
        }
        // A band that holds only sections or columns takes no room of its own.
        // A group's header is kept to repeat on the next pages; the others
        // are placed once.
        if ((entry.band.sections.empty() && entry.band.columns.empty()) || !entry.band.items.empty())
            placeBand(entry.band, entry.band.kind != BandKind::GroupHeader);
        if (!entry.band.columns.empty())
            placeColumns(entry.band.columns);
        if (entry.band.kind == BandKind::GroupHeader)
            m_openHeaders[static_cast<size_t>(entry.band.groupLevel)] = entry.band;
        for (SubReportElement* section : entry.band.sections)
            printSection(*section);
        break;
    }
}

void LayoutEngine::placeBand(MeasuredBand& band, bool consume)
{
    // A band that breaks between the bands of its child report starts where it
    // is when its first part fits there.
    const bool firstPartFits =
        !band.breaks.empty() && band.breaks.front() > Epsilon && band.breaks.front() <= m_bottom - m_y + Epsilon;
    if (band.height > m_bottom - m_y + Epsilon && m_hasContent && !firstPartFits)
        newPage();
    if (band.height > m_bottom - m_y + Epsilon)
        putSplit(band);
    else if (consume)
        put(std::move(band), true);
    else
        put(band, true);
}

void LayoutEngine::put(const MeasuredBand& band, bool content, bool repeated)
{
    putItems(band, band.items, content, repeated);
}

void LayoutEngine::put(MeasuredBand&& band, bool content)
{
    putItems(band, std::move(band.items), content, false);
}

void LayoutEngine::putItems(const MeasuredBand& band, std::vector<DrawItem> items, bool content, bool repeated)
{
    PlacedBand placed;
    placed.kind = band.kind;
    placed.groupLevel = band.groupLevel;
    placed.repeated = repeated;
    placed.rect = QRectF(m_report.page.marginsMm.left(), m_y, m_report.page.bodyWidthMm(), band.height);
    placed.items = std::move(items);
    for (DrawItem& item : placed.items)
        translate(item, 0.0, m_y);
    m_doc.pages.back().bands.push_back(std::move(placed));
    m_y += band.height;
    if (content) {
        m_hasContent = true;
        if (isDetailKind(band.kind))
            m_hasDetail = true;
    }
}

// A band taller than what an empty page holds goes on as many pages as it needs,
// broken between its lines of text.
void LayoutEngine::putSplit(const MeasuredBand& band)
{
    double offset = 0.0;
    while (true) {
        const double available = m_bottom - m_y;
        double limit = band.height;
        // The last break of a child report that fits on this page, if any.
        double atBreak = 0.0;
        for (double b : band.breaks) {
            if (b > offset + Epsilon && b <= offset + available + Epsilon)
                atBreak = b;
        }
        if (atBreak > 0.0 && offset + available < band.height - Epsilon) {
            limit = atBreak;
        } else if (available > 1.0) {
            limit = offset + available;
            for (const DrawItem& item : band.items) {
                if (std::holds_alternative<TextRun>(item) && itemTop(item) < limit - Epsilon &&
                    itemBottom(item) > limit + Epsilon && itemTop(item) > offset + Epsilon)
                    limit = std::min(limit, itemTop(item));
            }
            limit = std::min(limit, band.height);
        }
        PlacedBand placed;
        placed.kind = band.kind;
        placed.groupLevel = band.groupLevel;
        placed.rect = QRectF(m_report.page.marginsMm.left(), m_y, m_report.page.bodyWidthMm(), limit - offset);
        bool more = false;
        for (const DrawItem& item : band.items) {
            const double top = itemTop(item);
            if (top >= offset - Epsilon && (top < limit - Epsilon || limit >= band.height)) {
                DrawItem copy = item;
                // A shading behind lines that go on to the next page stops at this page's end.
                if (auto* rect = std::get_if<RectItem>(&copy); rect && rect->rect.bottom() > limit)
                    rect->rect.setBottom(limit);
                translate(copy, 0.0, m_y - offset);
                placed.items.push_back(std::move(copy));
            } else if (top >= limit - Epsilon) {
                more = true;
            }
        }
        m_doc.pages.back().bands.push_back(std::move(placed));
        m_y += limit - offset;
        m_hasContent = true;
        if (isDetailKind(band.kind))
            m_hasDetail = true;
        offset = limit;
        if (!more || offset >= band.height - Epsilon)
            break;
        newPage();
    }
}

// A group kept together: when it does not fit in what is left of the page but
// fits on an empty one, it starts on the next page.
void LayoutEngine::flushBuffer()
{
    m_buffering = false;
    std::vector<FlowEntry> entries = std::move(m_buffer);
    m_buffer.clear();
    double height = 0.0;
    for (const FlowEntry& entry : entries) {
        if (entry.type == FlowEntry::Type::Band)
            height += entry.band.height;
    }
    bool checked = false;
    for (FlowEntry& entry : entries) {
        if (!checked && entry.type == FlowEntry::Type::Band) {
            checked = true;
            if (height > m_bottom - m_y + Epsilon && m_hasContent && height <= m_freshCapacity + Epsilon)
                newPage();
        }
        place(entry);
    }
}

// A section sub-report: the report's page ends (or, holding nothing yet, gives
// way), the child prints as a report of its own (its page header and footer,
// its page count) onto the following pages, and the report's own flow goes
// on from a new page.
void LayoutEngine::printSection(SubReportElement& element)
{
    if (!element.report)
        return;
    if (!m_afterSection) {
        if (m_hasContent)
            finishPage();
        else
            m_doc.pages.pop_back();
    }
    LayoutOptions options;
    options.printedAt = m_doc.printedAt;
    LayoutEngine engine(*element.report, options);
    Document section = engine.run();
    const int set = ++m_pageSets;
    for (Page& page : section.pages) {
        page.pageSet = set;
        m_doc.pages.push_back(std::move(page));
    }
    m_afterSection = true;
}

// Side-by-side children: each column takes its next bands while they fit
// above the page's bottom; when a column has more, every column goes on on the
// next page, below the repeated page header, from the same line.
void LayoutEngine::placeColumns(const std::vector<MeasuredColumn>& columns)
{
    std::vector<size_t> next(columns.size(), 0);
    const auto remaining = [&] {
        for (size_t i = 0; i < columns.size(); ++i)
            if (next[i] < columns[i].bands.size())
                return true;
        return false;
    };
    while (remaining()) {
        double used = 0.0;
        bool placed = false;
        for (size_t i = 0; i < columns.size(); ++i) {
            const MeasuredColumn& column = columns[i];
            double h = 0.0;
            while (next[i] < column.bands.size()) {
                const MeasuredBand& band = column.bands[next[i]];
                // A band taller than an empty page goes on it anyway.
                if (h + band.height > m_bottom - m_y + Epsilon && (h > 0.0 || m_hasContent))
                    break;
                PlacedBand out;
                out.kind = band.kind;
                out.groupLevel = band.groupLevel;
                out.rect = QRectF(column.left, m_y + h, column.width, band.height);
                out.items = band.items;
                for (DrawItem& item : out.items)
                    translate(item, column.left, m_y + h);
                m_doc.pages.back().bands.push_back(std::move(out));
                h += band.height;
                ++next[i];
                placed = true;
            }
            used = std::max(used, h);
        }
        m_y += used;
        if (placed) {
            m_hasContent = true;
            m_hasDetail = true;
        }
        if (remaining())
            newPage();
    }
}

void LayoutEngine::resolvePageVariables()
{
    std::unordered_map<int, int> counts;
    for (const Page& page : m_doc.pages)
        ++counts[page.pageSet];
    std::unordered_map<int, int> numbers;
    for (Page& page : m_doc.pages) {
        page.number = ++numbers[page.pageSet];
        const int count = counts[page.pageSet];
        page.count = count;
        for (PlacedBand& band : page.bands) {
            for (DrawItem& item : band.items) {
                auto* run = std::get_if<TextRun>(&item);
                if (!run || run->pageVariable == PageVariable::None)
                    continue;
                switch (run->pageVariable) {
                case PageVariable::PageNumber:
                    run->text = formatValue(page.number, run->pageFormat);
                    break;
                case PageVariable::PageCount:
                    run->text = formatValue(count, run->pageFormat);
                    break;
                default: {
                    const QString pattern =
                        run->pageFormat.isEmpty() ? QStringLiteral("Página %1 de %2") : run->pageFormat;
                    run->text = QString(pattern).replace(QStringLiteral("%1"), QString::number(page.number))
                                    .replace(QStringLiteral("%2"), QString::number(count));
                    break;
                }
                }
                const double width = m_metrics.widthMm(run->font, run->text);
                double x = run->box.left();
                if (run->align == HAlign::Right)
                    x = run->box.right() - width;
                else if (run->align == HAlign::Center)
                    x = run->box.left() + (run->box.width() - width) / 2.0;
                run->origin.setX(x);
                if (width > run->box.width() + Epsilon)
                    run->clip = run->box;
                if (run->cell)
                    run->cell->text = run->text;
            }
        }
    }
}

} // namespace platform::report::detail
