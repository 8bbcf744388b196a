#pragma once

#include "platform/report/Band.h"
#include "platform/report/PageSetup.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace platform::report {

class DataSource;

// How the preview first shows the pages.
enum class PreviewZoom
{
    Actual,   // 100 %
    PageWidth // the page fills the window's width
};

// A banded report: a plain tree of bands and elements that code or a layout
// loader builds, bound to data sources that outlive every layout of it.
//
// Order on the page: page header, then (first page only) the title band; per row
// the headers of the groups that start, the detail band and the footers of the
// groups that end; the summary after the last row; the page footer at the foot of
// every page. A report without rows still prints title, headers, summary and
// footers. A report without a main source prints its detail band once.
class Report
{
public:
    Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report();

    Band& titleBand() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    Band& detail() { return m_detail; }
    Band& pageFooter() { return m_pageFooter; }
    Band& summary() { return m_summary; }
    const Band& titleBand() const { return m_title; }
    const Band& pageHeader() const { return m_pageHeader; }
    const Band& detail() const { return m_detail; }
    const Band& pageFooter() const { return m_pageFooter; }
    const Band& summary() const { return m_summary; }

    // Adds a group inside the ones added before it.
    Group& addGroup(const QString& name, const FieldRef& field);
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    Group& group(int level) { return *m_groups.at(static_cast<size_t>(level)); }
    // The level of the group of that name, or -1.
    int groupLevel(const QString& name) const;

    void setMainSource(DataSource* source) { m_main = source; }
    DataSource* mainSource() const { return m_main; }
    // A named source for fields that elements read on its current row.
    void addSource(const QString& name, DataSource* source);
    // The source of a FieldRef: the main one for an empty name; nullptr if unknown.
    DataSource* source(const QString& name) const;
    const QHash<QString, DataSource*>& sources() const { return m_sources; }

    // Every band, in printing order: title, page header, group headers outermost
    // first, detail, group footers innermost first, summary, page footer.
    std::vector<Band*> bands();
    Element* findElement(const QString& name);
    template <class T>
    T* find(const QString& name)
    {
        return dynamic_cast<T*>(findElement(name));
    }

    QString documentTitle; // PDF title, preview caption
    PageSetup page;
    PreviewZoom previewZoom = PreviewZoom::Actual;
    // Runs once when a layout starts, before any band.
    PrintCallback beforePrint;

private:
    Band m_title{BandKind::Title};
    Band m_pageHeader{BandKind::PageHeader};
    Band m_detail{BandKind::Detail};
    Band m_pageFooter{BandKind::PageFooter};
    Band m_summary{BandKind::Summary};
    std::vector<std::unique_ptr<Group>> m_groups;
    DataSource* m_main = nullptr;
    QHash<QString, DataSource*> m_sources;
};

} // namespace platform::report
