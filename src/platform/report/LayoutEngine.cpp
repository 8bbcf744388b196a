/*
 * Drives one layout run: layoutReport builds an engine and runs it, while a nested report's engine
 * measures into its parent through runChild. Preparation validates every field, group and
 * sub-report the report names and gives each total an accumulator per group instance. It then
 * walks the main source once to record where groups break and to fill those accumulators. The row
 * loop walks the rows again, opening and closing groups from the recorded breaks and handing bands
 * to the page flow through emit. Instance counters advance in the same order in both walks, so
 * total() reads what the scan filled.
 */
#include "platform/report/LayoutEngine.h"

#include "platform/Errors.h"
#include "platform/report/DataSource.h"
#include "platform/report/Values.h"

namespace platform::report {

Document layoutReport(Report& report, const LayoutOptions& options)
{
    detail::LayoutEngine engine(report, options);
    return engine.run();
}

namespace detail {

LayoutEngine::LayoutEngine(Report& report, const LayoutOptions& options)
    : m_report(report)
    , m_groupCount(report.groupCount())
    , m_main(report.mainSource())
{
    m_doc.title = report.documentTitle;
    m_doc.previewZoom = report.previewZoom;
    // Taken once, so every page of the run shows the same print time.
    m_doc.printedAt = options.printedAt.isValid() ? options.printedAt : QDateTime::currentDateTime();
    // Group header and footer bands map to their level; any other band is absent and later reads
    // as -1, the whole report.
    for (int level = 0; level < m_groupCount; ++level) {
        m_bandLevel.insert(&report.group(level).header(), level);
        m_bandLevel.insert(&report.group(level).footer(), level);
    }
    // -1 per level: the first groupStart makes it 0, the index scanRows gave the first instance.
    m_instance.assign(static_cast<size_t>(m_groupCount), -1);
    m_openHeaders.resize(static_cast<size_t>(m_groupCount));
}

LayoutEngine::LayoutEngine(Report& report, const LayoutOptions& options, const RunState& parent)
    : LayoutEngine(report, options)
{
    // A child run reports its parent's page number and collects bands instead of placing them;
    // validate also rejects non-child sub-reports under it.
    m_parent = &parent;
    m_collect = true;
}

Document LayoutEngine::run()
{
    prepare();
    startPage();
    rowLoop();
    // Skipped when the flow last printed a section and has started no page of its own since.
    if (!m_afterSection)
        finishPage(true);
    // Runs once every page exists, so page counts can be filled in.
    resolvePageVariables();
    return std::move(m_doc);
}

std::vector<MeasuredBand> LayoutEngine::runChild()
{
    prepare();
    rowLoop();
    return std::move(m_collected);
}

// Checks, totals and the report's callback; then the main source stands on its
// first row, which the first page header already reads.
void LayoutEngine::prepare()
{
    // Validation comes first, so a bad layout throws before any callback runs or any row is read.
    validate();
    for (Band* band : m_report.bands())
        collectAggregates(*band, m_bandLevel.value(band, -1));
    if (m_report.beforePrint) {
        PrintContext ctx(*this, nullptr, nullptr);
        m_report.beforePrint(ctx);
    }
    scanRows();
    // The first page header already reads the first row.
    if (m_main)
        m_main->first();
    m_recordNumber = m_recordCount > 0 ? 1 : 0;
}

// Title, rows with their groups, and the summary.
void LayoutEngine::rowLoop()
{
    if (auto title = measure(m_report.titleBand())) {
        FlowEntry entry;
        entry.band = std::move(*title);
        emit(std::move(entry));
    }

    for (qint64 row = 0; row < m_recordCount; ++row) {
        if (m_main && m_main->eof())
            break;
        m_recordNumber = row + 1;
        // The recorded value is the outermost level starting at this row, and every inner level
        // starts too. Example with two levels: 0 opens both, 1 opens only the inner one, and 2
        // opens none.
        for (int level = m_breakBefore[static_cast<size_t>(row)]; level < m_groupCount; ++level)
            groupStart(level);
        if (auto detail = measure(m_report.detail())) {
            FlowEntry entry;
            entry.band = std::move(*detail);
            emit(std::move(entry));
        }
        // The groups that close are those the next row starts again; when the next row changes no
        // key, endsFrom is m_groupCount and nothing closes, and after the last row every group
        // closes, innermost first.
        const int endsFrom = row + 1 < m_recordCount ? m_breakBefore[static_cast<size_t>(row + 1)] : 0;
        for (int level = m_groupCount - 1; level >= endsFrom; --level)
            groupEnd(level);
        if (m_main)
            m_main->next();
    }
    // A source that gave fewer rows the second time still closes its groups.
    for (int level = m_openGroups - 1; level >= 0; --level)
        groupEnd(level);

    if (auto summary = measure(m_report.summary())) {
        FlowEntry entry;
        entry.band = std::move(*summary);
        emit(std::move(entry));
    }
}

void LayoutEngine::checkField(const FieldRef& field)
{
    // An unset reference is not checked, so a count without a field passes.
    if (!field.isSet())
        return;
    const DataSource* source = m_report.source(field.source);
    if (!source) {
        throw Error(field.source.isEmpty()
                        ? QStringLiteral("O relatório não tem fonte de dados principal para o campo \"%1\".")
                              .arg(field.field)
                        : QStringLiteral("A fonte de dados \"%1\" não foi informada ao relatório.").arg(field.source));
    }
    if (!source->hasField(field.field)) {
        throw Error(QStringLiteral("O campo \"%1\" não existe na fonte de dados \"%2\".")
                        .arg(field.field, field.source.isEmpty() ? QStringLiteral("principal") : field.source));
    }
}

void LayoutEngine::validate()
{
    for (int level = 0; level < m_groupCount; ++level) {
        const FieldRef& f = m_report.group(level).field;
        // Group keys are read from the main source in scanRows, so a group must name a field of
        // that source and no other.
        if (!f.source.isEmpty() || !f.isSet())
            throw Error(QStringLiteral("O grupo \"%1\" deve quebrar por um campo da fonte de dados principal.")
                            .arg(m_report.group(level).name));
        checkField(f);
    }
    std::function<void(ElementContainer&)> visit = [&](ElementContainer& container) {
        for (const auto& e : container.elements()) {
            switch (e->kind()) {
            case ElementKind::Text: {
                auto& t = static_cast<TextElement&>(*e);
                if (t.source == TextSource::Field) {
                    checkField(t.field);
                } else if (t.source == TextSource::Aggregate) {
                    // A count may omit its field, but a sum must have one; a named group must
                    // exist, since collectAggregates takes its level as the scope.
                    if (t.aggregate.function == AggregateFunction::Sum && !t.aggregate.field.isSet())
                        throw Error(QStringLiteral("O total \"%1\" não informa o campo a somar.").arg(t.name));
                    checkField(t.aggregate.field);
                    if (!t.aggregate.group.isEmpty() && m_report.groupLevel(t.aggregate.group) < 0)
                        throw Error(QStringLiteral("O grupo \"%1\" não existe no relatório.").arg(t.aggregate.group));
                }
                break;
            }
            case ElementKind::Image:
                checkField(static_cast<ImageElement&>(*e).field);
                break;
            case ElementKind::Region:
                visit(static_cast<Region&>(*e));
                break;
            case ElementKind::SubReport: {
                const auto& sub = static_cast<SubReportElement&>(*e);
                if (!sub.masterField.isEmpty())
                    checkField(FieldRef(sub.masterField));
                // Only Child mode may appear inside a child run.
                if (sub.mode != SubReportMode::Child && m_collect)
                    throw Error(QStringLiteral("O sub-relatório \"%1\" imprime em páginas próprias e não pode estar "
                                               "dentro de outro sub-relatório.")
                                    .arg(sub.name));
                break;
            }
            default:
                break;
            }
        }
    };
    for (Band* band : m_report.bands())
        visit(*band);
}

void LayoutEngine::collectAggregates(ElementContainer& container, int bandLevel)
{
    for (const auto& e : container.elements()) {
        if (e->kind() == ElementKind::Region) {
            collectAggregates(static_cast<Region&>(*e), bandLevel);
        } else if (e->kind() == ElementKind::Text) {
            auto& t = static_cast<TextElement&>(*e);
            if (t.source != TextSource::Aggregate)
                continue;
            AggregateState state;
            // The named group's level, else the band's level, which is -1 outside group bands. A
            // sum in group 1's footer thus restarts with each group-1 instance, while one in the
            // summary covers every row.
            state.scopeLevel = t.aggregate.group.isEmpty() ? bandLevel : m_report.groupLevel(t.aggregate.group);
            m_aggregates.emplace(&t, std::move(state));
        }
    }
}

// First walk over the rows: where each group starts, and every total of every
// group instance, so that headers can print totals ahead of their lines.
void LayoutEngine::scanRows()
{
    std::vector<int> instance(static_cast<size_t>(m_groupCount), -1);
    QStringList previous;
    auto addRow = [&](qint64 row) {
        m_recordNumber = row + 1;
        QStringList keys;
        // One key per level, from the group's field in the main source.
        for (int level = 0; level < m_groupCount; ++level)
            keys << groupKey(m_main->value(m_report.group(level).field.field));
        // The break level is the first level whose key changed; row 0 breaks at 0, and an
        // unchanged row at m_groupCount, which starts no group. Example keys
        // (A,1),(A,1),(A,2),(B,1) give 0, 2, 1, 0.
        int breakLevel = 0;
        if (row > 0) {
            breakLevel = m_groupCount;
            for (int level = 0; level < m_groupCount; ++level) {
                if (keys[level] != previous[level]) {
                    breakLevel = level;
                    break;
                }
            }
        }
        previous = keys;
        m_breakBefore.push_back(breakLevel);
        for (int level = breakLevel; level < m_groupCount; ++level)
            ++instance[static_cast<size_t>(level)];
        for (auto& [element, state] : m_aggregates) {
            // Index 0 holds the whole-report total; a scoped total uses its group's current
            // instance, and the vector grows to reach it.
            const size_t index =
                state.scopeLevel >= 0 ? static_cast<size_t>(instance[static_cast<size_t>(state.scopeLevel)]) : 0;
            if (state.totals.size() <= index)
                state.totals.resize(index + 1);
            const Aggregate& a = element->aggregate;
            // The vector is already grown, so an instance whose rows are all skipped still has an
            // empty accumulator.
            if (a.includeRow) {
                PrintContext ctx(*this, nullptr, const_cast<TextElement*>(element));
                if (!a.includeRow(ctx))
                    continue;
            }
            const FieldRef& f = a.field;
            const DataSource* source = m_report.source(f.source);
            state.totals[index].addRow(f.isSet() && source ? source->value(f.field) : QVariant(), a.type);
        }
    };

    if (!m_main) {
        // Without a main source the detail band prints once.
        m_recordCount = 1;
        m_breakBefore.push_back(0);
        return;
    }
    qint64 row = 0;
    for (m_main->first(); !m_main->eof(); m_main->next())
        addRow(row++);
    m_recordCount = row;
    m_recordNumber = 0;
}

void LayoutEngine::groupStart(int level)
{
    Group& group = m_report.group(level);
    ++m_instance[static_cast<size_t>(level)];
    m_openGroups = level + 1;
    // Only the outermost keep-together group opened while not buffering starts a buffer, never in
    // a child run; groupEnd of that same level flushes it.
    if (group.keepTogether && !m_buffering && !m_collect) {
        m_buffering = true;
        m_bufferLevel = level;
    }
    FlowEntry start;
    start.type = FlowEntry::Type::GroupStart;
    start.level = level;
    // The start mark goes out before the header, so a requested new page begins ahead of the
    // header.
    start.newPage = group.newPage;
    emit(std::move(start));
    if (auto header = measure(group.header())) {
        FlowEntry entry;
        entry.band = std::move(*header);
        emit(std::move(entry));
    }
}

void LayoutEngine::groupEnd(int level)
{
    // The footer is measured while m_instance still names this instance, so its totals belong to
    // this group.
    if (auto footer = measure(m_report.group(level).footer())) {
        FlowEntry entry;
        entry.band = std::move(*footer);
        emit(std::move(entry));
    }
    FlowEntry end;
    end.type = FlowEntry::Type::GroupEnd;
    end.level = level;
    emit(std::move(end));
    m_openGroups = level;
    if (m_buffering && m_bufferLevel == level)
        flushBuffer();
}

QVariant LayoutEngine::total(const TextElement& element)
{
    const auto it = m_aggregates.find(&element);
    if (it == m_aggregates.end())
        return {};
    const AggregateState& state = it->second;
    size_t index = 0;
    if (state.scopeLevel >= 0)
        index = static_cast<size_t>(std::max(0, m_instance[static_cast<size_t>(state.scopeLevel)]));
    const Accumulator empty;
    // An index with no scanned rows reads an empty accumulator: a count of 0 and the empty sum.
    const Accumulator& acc = index < state.totals.size() ? state.totals[index] : empty;
    if (element.aggregate.function == AggregateFunction::Count)
        return acc.rows();
    return acc.sum(element.aggregate.type);
}

} // namespace detail

} // namespace platform::report
