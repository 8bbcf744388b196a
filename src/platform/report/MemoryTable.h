#pragma once

#include "platform/report/DataSource.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace platform::report {

// A small table held in memory: the rows a window builds itself (the report
// header, row tables filled in code) and the rows of tests. A new table stands on
// its first row, so a one-row table can feed a report as it is.
class MemoryTable : public DataSource
{
public:
    explicit MemoryTable(const QStringList& columns);

    // Adds a row; `values` are in column order, missing ones null.
    void appendRow(const QVariantList& values);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QStringList& columns() const { return m_columns; }

    void first() override { m_position = 0; }
    void next() override;
    bool eof() const override { return m_position >= rowCount(); }
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<QVariantList> m_rows;
    int m_position = 0;
};

} // namespace platform::report
