#pragma once

#include "platform/report/ElementContainer.h"

namespace platform::report {

class Group;

// A horizontal strip of the page that prints once per occasion: the title once,
// the page header and footer on every page, the detail once per row, a group's
// header and footer once per group value, the summary at the end. A band with no
// height and no element does not print.
class Band : public ElementContainer
{
public:
    explicit Band(BandKind kind, Group* group = nullptr) : m_kind(kind), m_group(group) {}

    BandKind kind() const { return m_kind; }
    // The group of a group header or footer, else nullptr.
    Group* group() const { return m_group; }
    bool isEmpty() const { return height <= 0.0 && elements().empty(); }

    double height = 0.0; // mm, before memos stretch it
    bool visible = true;
    // Page header and footer only: false leaves the first page without it.
    bool printOnFirstPage = true;
    // Page footer only, with printOnFirstPage false: a first page that is also
    // the last still carries it (a one-page statement keeps its signatures);
    // when it does not fit below that page's content it goes on a page of its
    // own.
    bool printOnOnlyPage = false;
    PrintCallback beforePrint;

private:
    BandKind m_kind;
    Group* m_group;
};

// Rows that share the value of a field of the main source (the rows come sorted
// by it). Groups nest in the order they are added to the report, outermost first.
class Group
{
public:
    Group(const QString& name, const FieldRef& field);

    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    const Band& header() const { return m_header; }
    const Band& footer() const { return m_footer; }

    QString name;
    FieldRef field;
    // Every group value after the first starts on a new page.
    bool newPage = false;
    // Best effort: a group that does not fit in what is left of the page but fits
    // on an empty one starts on a new page.
    bool keepTogether = false;
    // The header prints again at the top of a page that continues the group.
    bool reprintHeader = false;

private:
    Band m_header;
    Band m_footer;
};

} // namespace platform::report
