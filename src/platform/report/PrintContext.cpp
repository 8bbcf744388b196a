/*
 * Gives a before-print callback read access to a running layout. Field lookups go through the
 * report's sources, while page, record and total queries are passed to the RunState the context
 * was built with, which must outlive the context.
 */
#include "platform/report/PrintContext.h"

#include "platform/Errors.h"
#include "platform/report/DataSource.h"

namespace platform::report {

PrintContext::PrintContext(detail::RunState& run, Band* band, Element* element)
    : m_run(&run)
    , m_band(band)
    , m_element(element)
{
}

QVariant PrintContext::value(const QString& field) const
{
    // An empty source name selects the report's main source.
    return value(QString(), field);
}

QVariant PrintContext::value(const QString& source, const QString& field) const
{
    const DataSource* s = m_run->report().source(source);
    return s ? s->value(field) : QVariant();
}

QString PrintContext::displayText(const QString& field) const
{
    return displayText(QString(), field);
}

QString PrintContext::displayText(const QString& source, const QString& field) const
{
    const DataSource* s = m_run->report().source(source);
    // An unknown source gives an empty result. displayText is also empty once the source is at its
    // end, while value leaves that case to the source.
    return s && !s->eof() ? s->displayText(field) : QString();
}

QVariant PrintContext::total(const QString& elementName) const
{
    auto* e = m_run->report().find<TextElement>(elementName);
    // Only text elements fed by an aggregate count as totals; any other name throws.
    if (!e || e->source != TextSource::Aggregate)
        throw Error(QStringLiteral("O relatório não tem o total \"%1\".").arg(elementName));
    return m_run->total(*e);
}

int PrintContext::pageNumber() const
{
    return m_run->pageNumber();
}

qint64 PrintContext::recordNumber() const
{
    return m_run->recordNumber();
}

qint64 PrintContext::recordCount() const
{
    return m_run->recordCount();
}

Report& PrintContext::report() const
{
    return m_run->report();
}

} // namespace platform::report
