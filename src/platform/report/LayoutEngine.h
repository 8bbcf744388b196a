#pragma once

#include "platform/report/Accumulator.h"
#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/report/PrintContext.h"
#include "platform/report/TextMetrics.h"

#include <QHash>

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::report::detail {

struct MeasuredColumn;

// A band as it will print: its final height and its drawing orders, x from the
// page's left edge, y from the band's top.
struct MeasuredBand
{
    BandKind kind = BandKind::Detail;
    int groupLevel = -1;
    double height = 0.0;
    std::vector<DrawItem> items;
    // Where the page may break inside the band (between the bands of a child
    // report), from the band's top; empty: only between lines of text.
    std::vector<double> breaks;
    // Section sub-reports of the band: printed, each on pages of its own, when
    // the band is placed.
    std::vector<SubReportElement*> sections;
    // Side-by-side sub-reports of the band: their bands in columns, placed
    // line by line below the band.
    std::vector<MeasuredColumn> columns;
};

// One side-by-side child: its bands, laid out from `left` (mm from the page's
// left edge), `width` wide.
struct MeasuredColumn
{
    double left = 0.0;
    double width = 0.0;
    std::vector<MeasuredBand> bands;
};

// What the row loop hands to the page flow: bands, and the marks where groups
// start and end (which decide new pages and which headers print again).
struct FlowEntry
{
    enum class Type
    {
        Band,
        GroupStart,
        GroupEnd
    };
    Type type = Type::Band;
    MeasuredBand band;
    int level = -1;
    bool newPage = false;
};

// One layout run of one report. The row loop (run) measures bands; the page flow
// (place and the page functions) puts them on pages. A report nested in a band
// would run its own row loop into the same flow.
class LayoutEngine : public RunState
{
public:
    LayoutEngine(Report& report, const LayoutOptions& options);
    Document run();
    // A child report's run inside the band of its parent: its bands measured
    // (title, groups, details, summary), none placed on a page; `parent` gives
    // the page number its callbacks see.
    LayoutEngine(Report& report, const LayoutOptions& options, const RunState& parent);
    std::vector<MeasuredBand> runChild();

    Report& report() override { return m_report; }
    QVariant total(const TextElement& element) override;
    int pageNumber() const override
    {
        return m_parent ? m_parent->pageNumber() : static_cast<int>(m_doc.pages.size());
    }
    qint64 recordNumber() const override { return m_recordNumber; }
    qint64 recordCount() const override { return m_recordCount; }

private:
    struct AggregateState
    {
        int scopeLevel = -1;
        std::vector<Accumulator> totals;
    };

    // Preparation (LayoutEngine.cpp)
    void validate();
    void checkField(const FieldRef& field);
    void collectAggregates(ElementContainer& container, int bandLevel);
    void scanRows();
    void prepare();
    void rowLoop();
    void groupStart(int level);
    void groupEnd(int level);

    // Measuring (BandMeasure.cpp)
    std::optional<MeasuredBand> measure(Band& band);
    std::vector<DrawItem> measureContainer(ElementContainer& container, double designHeight, Band& band,
                                           double& finalHeight, std::vector<double>* breaks = nullptr,
                                           double left = 0.0);
    std::vector<DrawItem> childItems(SubReportElement& element, double& height, std::vector<double>& breaks);
    struct TextContent;
    TextContent textContent(TextElement& element);
    // Appends the element's items to `items`.
    void layoutText(const TextElement& element, const TextContent& content, double& neededHeight,
                    std::vector<DrawItem>& items);
    std::vector<DrawItem> graphicItems(Element& element, const QSizeF& size);

    // Page flow (PageFlow.cpp)
    void emit(FlowEntry entry);
    void place(FlowEntry& entry);
    // With `consume` the band's items move onto the page (a band placed once
    // and not kept for later pages) instead of being copied.
    void placeBand(MeasuredBand& band, bool consume);
    void put(const MeasuredBand& band, bool content, bool repeated = false);
    void put(MeasuredBand&& band, bool content);
    void putItems(const MeasuredBand& band, std::vector<DrawItem> items, bool content, bool repeated);
    void putSplit(const MeasuredBand& band);
    void startPage();
    void finishPage(bool last = false);
    void placeFooter(MeasuredBand footer);
    void newPage();
    void flushBuffer();
    void printSection(SubReportElement& element);
    void placeColumns(const std::vector<MeasuredColumn>& columns);
    MeasuredColumn measureColumn(SubReportElement& element);
    bool footerPrints(int pageNumber) const;
    void resolvePageVariables();

    Report& m_report;
    Document m_doc;
    const RunState* m_parent = nullptr;
    // A child run collects its bands instead of placing them.
    bool m_collect = false;
    std::vector<MeasuredBand> m_collected;
    TextMetrics m_metrics;
    int m_groupCount = 0;

    // Rows
    DataSource* m_main = nullptr;
    qint64 m_recordNumber = 0;
    qint64 m_recordCount = 0;
    std::vector<int> m_breakBefore; // per row: outermost group level that starts there
    std::vector<int> m_instance;    // per group level: the current instance, from 0
    int m_openGroups = 0;
    std::unordered_map<const TextElement*, AggregateState> m_aggregates;
    QHash<const TextElement*, QString> m_lastText;
    QHash<const Band*, int> m_bandLevel;

    // Pages
    double m_y = 0.0;
    double m_bottom = 0.0;
    double m_freshCapacity = 0.0;
    bool m_hasContent = false; // something besides the page's header and repeated group headers
    bool m_hasDetail = false;  // a detail, group footer or summary band
    std::vector<std::optional<MeasuredBand>> m_openHeaders;
    bool m_buffering = false;
    int m_bufferLevel = -1;
    std::vector<FlowEntry> m_buffer;
    // Sections met while measuring the current band.
    std::vector<SubReportElement*> m_sections;
    // Side-by-side children met while measuring the current band.
    std::vector<MeasuredColumn> m_columns;
    int m_pageSets = 0;
    // After a section the report's own flow starts a page only when it has
    // something more to print.
    bool m_afterSection = false;
};

} // namespace platform::report::detail
