/*
 * Holds a report's fixed bands, its nested groups and its named data sources, and lists the bands
 * in printing order for element lookup. Groups are held by unique_ptr, so a reference returned by
 * addGroup stays valid as more groups are added.
 */
#include "platform/report/Report.h"

namespace platform::report {

Report::Report() = default;
Report::~Report() = default;

Group& Report::addGroup(const QString& name, const FieldRef& field)
{
    m_groups.push_back(std::make_unique<Group>(name, field));
    return *m_groups.back();
}

int Report::groupLevel(const QString& name) const
{
    // The level is the insertion index, with 0 the outermost; with duplicate names the first one
    // wins.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i]->name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void Report::addSource(const QString& name, DataSource* source)
{
    // Names are upper-cased, so lookups ignore case; adding a name again replaces its source.
    m_sources.insert(name.toUpper(), source);
}

DataSource* Report::source(const QString& name) const
{
    if (name.isEmpty())
        return m_main;
    return m_sources.value(name.toUpper(), nullptr);
}

std::vector<Band*> Report::bands()
{
    std::vector<Band*> out{&m_title, &m_pageHeader};
    for (auto& g : m_groups)
        out.push_back(&g->header());
    out.push_back(&m_detail);
    // Footers go in reverse so that the innermost group closes first.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        out.push_back(&(*it)->footer());
    out.push_back(&m_summary);
    out.push_back(&m_pageFooter);
    return out;
}

Element* Report::findElement(const QString& name)
{
    for (Band* band : bands()) {
        if (Element* e = band->findElement(name))
            return e;
    }
    return nullptr;
}

} // namespace platform::report
