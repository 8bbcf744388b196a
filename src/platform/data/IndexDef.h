#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct IndexOptions
{
    // Every field descending (one option for the whole index).
    bool descending = false;
    // Text compared ignoring case.
    bool caseInsensitive = false;
};

// A named sort order of a dataset: fields separated by ";", with the fields
// listed in `descFields` sorted from largest to smallest.
struct IndexDef
{
    QString name;
    QString fields;
    QString descFields;
    IndexOptions options;

    QStringList fieldList() const;
    QStringList descFieldList() const;
    // True when the index runs from largest to smallest on any field: the grid
    // shows a descending sort mark for it.
    bool isDescending() const;
};

// Splits "A;B; C" into its trimmed names, skipping empty ones.
QStringList splitFieldNames(const QString& fields);

// The index definitions of a dataset. Names are compared ignoring case.
class IndexDefs
{
public:
    int count() const { return static_cast<int>(m_defs.size()); }
    bool isEmpty() const { return m_defs.empty(); }
    const IndexDef& at(int index) const { return m_defs.at(static_cast<std::size_t>(index)); }
    const IndexDef* find(const QString& name) const;
    int indexOf(const QString& name) const;
    // Adds a definition, replacing one of the same name.
    void add(const IndexDef& def);
    bool remove(const QString& name);
    void clear() { m_defs.clear(); }

    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }

private:
    std::vector<IndexDef> m_defs;
};

} // namespace platform
