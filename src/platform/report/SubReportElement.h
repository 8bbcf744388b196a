#pragma once

#include "platform/report/Element.h"

#include <QString>
#include <memory>

namespace platform::report {

class Report;

// How a sub-report joins its parent.
enum class SubReportMode
{
    // Master-detail: per row of the parent, the child's bands (title, group
    // headers, details, group footers, summary; not its page header and footer)
    // print inside the parent's band from the element's left edge down, pushing
    // down what lies below the element as a stretching memo does; the parent's
    // band then breaks across pages between the child's bands, under the
    // repeated page header.
    Child,
    // Section: when the parent's band is placed, the parent's page ends and
    // the child prints as a report of its own (its page header and footer, its
    // own "page n of m") on the following pages; the parent goes on from a new
    // page. The element takes no room in its band. Not inside another child.
    Section,
    // Side by side: each such child of a band is laid out alone into a column
    // as wide as its element, from the element's left edge, below what the
    // band prints; the columns are placed line by line (a band never cut),
    // both going on on the next page from the same line under the repeated
    // page header. The element takes no room in its band. Not inside another
    // child.
    SideBySide,
};

// A report printed inside a band of its parent. The child is a Report of its
// own (bands, groups, sources, totals); its totals restart with each print.
// The child's rows for a parent row are picked by the element's before-print
// callback (which may re-filter the child's source) or by the key fields: with
// `masterField` and `childField` set, only the child rows whose `childField`
// equals the parent main source's `masterField` print. The child's main source
// is walked twice per print, as any main source.
struct SubReportElement : Element
{
    explicit SubReportElement(const QRectF& mm);
    ~SubReportElement() override;
    SubReportElement(const SubReportElement&) = delete;
    SubReportElement& operator=(const SubReportElement&) = delete;
    ElementKind kind() const override { return ElementKind::SubReport; }

    SubReportMode mode = SubReportMode::Child;
    std::unique_ptr<Report> report;
    QString masterField;
    QString childField;
};

} // namespace platform::report
