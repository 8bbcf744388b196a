/*
 * Keeps rows in memory behind the DataSource cursor calls, with field lookup by an upper-cased
 * column name that ignores case.
 */
#include "platform/report/MemoryTable.h"

namespace platform::report {

MemoryTable::MemoryTable(const QStringList& columns)
    : m_columns(columns)
{
    // A column name given twice maps to its later index, since insert replaces the earlier entry.
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns[i].toUpper(), i);
}

void MemoryTable::appendRow(const QVariantList& values)
{
    // Values beyond the column count are dropped and short rows padded with nulls, so 4 values on
    // 3 columns keep 3.
    QVariantList row = values.mid(0, m_columns.size());
    while (row.size() < m_columns.size())
        row.append(QVariant());
    m_rows.push_back(std::move(row));
}

void MemoryTable::next()
{
    // The position stops at rowCount, so eof stays true after the last row.
    if (m_position < rowCount())
        ++m_position;
}

bool MemoryTable::hasField(const QString& name) const
{
    return m_index.contains(name.toUpper());
}

QVariant MemoryTable::value(const QString& name) const
{
    if (eof())
        return {};
    const auto it = m_index.constFind(name.toUpper());
    if (it == m_index.constEnd())
        return {};
    return m_rows[static_cast<size_t>(m_position)][*it];
}

} // namespace platform::report
