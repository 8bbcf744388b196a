/*
 * DataSource passes a dataset's notifications and pre-post update requests on as Qt signals,
 * keeping the registration ids so it can unregister them. FieldDataLink listens to one source and
 * turns those signals into the control's three handlers. Its editing flag is worked out again from
 * the source's state and canModify on every state, cursor or layout event. The modified flag is
 * cleared whenever the field is shown again or editing ends, so UpdateData only runs for a change
 * made since then.
 */
#include "platform/ui/FieldDataLink.h"

namespace platform::ui {

// ------------------------------------------------------------------ DataSource

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource()
{
    // Unregisters the lambdas that capture this, so the dataset never calls into a freed source.
    detach();
}

void DataSource::detach()
{
    if (m_dataSet == nullptr)
        return;
    m_dataSet->removeListener(m_listener);
    m_dataSet->removeUpdateRecordHandler(m_updateHandler);
    m_dataSet = nullptr;
}

void DataSource::setDataSet(ClientDataSet* dataSet)
{
    // Giving the same dataset again does nothing, not even the LayoutChanged below.
    if (dataSet == m_dataSet)
        return;
    detach();
    m_dataSet = dataSet;
    if (m_dataSet != nullptr) {
        m_listener = m_dataSet->addListener([this](DataSetEvent event) { Q_EMIT dataSetEvent(event); });
        m_updateHandler = m_dataSet->addUpdateRecordHandler([this] { Q_EMIT updateRecordRequested(); });
    }
    // Sent for nullptr too, so linked controls leave editing and show the field again.
    Q_EMIT dataSetEvent(DataSetEvent::LayoutChanged);
}

DataSetState DataSource::state() const
{
    return m_dataSet != nullptr ? m_dataSet->state() : DataSetState::Inactive;
}

// ------------------------------------------------------------------ FieldDataLink

FieldDataLink::FieldDataLink(QObject* parent) : QObject(parent) {}

void FieldDataLink::setDataSource(DataSource* source)
{
    if (source == m_source)
        return;
    // Old connections are dropped first, so a link never follows two sources at once.
    disconnect(m_eventConnection);
    disconnect(m_updateConnection);
    disconnect(m_destroyedConnection);
    m_source = source;
    if (source != nullptr) {
        m_eventConnection = connect(source, &DataSource::dataSetEvent, this, &FieldDataLink::sourceEvent);
        m_updateConnection = connect(source, &DataSource::updateRecordRequested, this, &FieldDataLink::updateRecord);
        // A source freed before its controls leaves them unbound.
        m_destroyedConnection = connect(source, &QObject::destroyed, this, [this] { setDataSource(nullptr); });
    }
    // A change the control held belonged to the previous source's record, so it is dropped, not
    // written.
    m_modified = false;
    updateEditing();
    dataChange();
}

void FieldDataLink::setFieldName(const QString& name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    m_modified = false;
    updateEditing();
    dataChange();
}

bool FieldDataLink::active() const
{
    return m_source != nullptr && m_source->dataSet() != nullptr && m_source->dataSet()->isActive();
}

Field* FieldDataLink::field() const
{
    if (!active() || m_fieldName.isEmpty())
        return nullptr;
    return m_source->dataSet()->findField(m_fieldName);
}

void FieldDataLink::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    updateEditing();
}

bool FieldDataLink::canModify() const
{
    return !m_readOnly && field() != nullptr;
}

bool FieldDataLink::edit()
{
    // Only a browsing record with auto edit is put into edit state. Otherwise the state is only
    // checked again, so a record already in Edit still returns true.
    if (canModify() && m_source->state() == DataSetState::Browse && m_source->autoEdit())
        m_source->dataSet()->edit();
    updateEditing();
    return m_editing;
}

void FieldDataLink::reset()
{
    m_modified = false;
    dataChange();
}

void FieldDataLink::updateRecord()
{
    // m_updating stops re-entry when onUpdateData itself makes the dataset ask for the record to
    // be written.
    if (!m_modified || m_updating)
        return;
    m_updating = true;
    try {
        if (onUpdateData)
            onUpdateData();
    } catch (...) {
        // On a throw m_modified stays set, so the control's change is kept for another try.
        m_updating = false;
        throw;
    }
    m_updating = false;
    m_modified = false;
}

void FieldDataLink::sourceEvent(DataSetEvent event)
{
    switch (event) {
    case DataSetEvent::StateChanged:
        updateEditing();
        // Leaving edit state (post or cancel) shows the record as it is now.
        if (!m_editing)
            dataChange();
        break;
    case DataSetEvent::LayoutChanged:
    case DataSetEvent::CursorMoved:
        updateEditing();
        dataChange();
        break;
    case DataSetEvent::DataChanged:
        // The value the control itself just wrote needs no redisplay.
        if (!m_updating)
            dataChange();
        break;
    }
}

void FieldDataLink::updateEditing()
{
    // Without a source the state counts as Inactive, so editing becomes false.
    const DataSetState state = m_source != nullptr ? m_source->state() : DataSetState::Inactive;
    const bool editing = (state == DataSetState::Edit || state == DataSetState::Insert) && canModify();
    if (editing == m_editing)
        return;
    m_editing = editing;
    // Ending edit state drops any unwritten control change.
    if (!editing)
        m_modified = false;
    if (onEditingChange)
        onEditingChange();
}

void FieldDataLink::dataChange()
{
    // Cleared before the handler, so a control that shows the field in it starts unmodified.
    m_modified = false;
    if (onDataChange)
        onDataChange();
}

} // namespace platform::ui
