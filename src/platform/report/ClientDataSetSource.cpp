#include "platform/report/ClientDataSetSource.h"

#include "platform/data/ClientDataSet.h"

namespace platform::report {

void ClientDataSetSource::first()
{
    if (m_dataSet->isActive())
        m_dataSet->first();
}

void ClientDataSetSource::next()
{
    if (m_dataSet->isActive())
        m_dataSet->next();
}

bool ClientDataSetSource::eof() const
{
    if (!m_dataSet->isActive())
        return true;
    // A record being inserted or edited is the current row, even in a table
    // that holds no posted row yet.
    const DataSetState state = m_dataSet->state();
    if (state == DataSetState::Insert || state == DataSetState::Edit)
        return false;
    return m_dataSet->eof();
}

bool ClientDataSetSource::hasField(const QString& name) const
{
    if (m_dataSet->isActive())
        return m_dataSet->findField(name) != nullptr;
    return m_dataSet->fieldDefs().contains(name);
}

QVariant ClientDataSetSource::value(const QString& name) const
{
    if (!m_dataSet->isActive())
        return {};
    const Field* field = m_dataSet->findField(name);
    return field ? field->value() : QVariant();
}

} // namespace platform::report
