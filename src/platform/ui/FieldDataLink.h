#pragma once

#include "platform/data/ClientDataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// What ties bound controls to a dataset: a data source (the dataset and
// whether typing into a bound control starts editing its record), and a
// field data link per control (the field it shows, and the control's part
// of editing: when to show the field again, when to become writable, when to
// write what it holds).
namespace platform::ui {

// The dataset that bound controls show. Controls listen to the source, not
// to the dataset, so a window can point them all at another dataset at once.
// The dataset is not owned: give the source nullptr before it goes.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    ClientDataSet* dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet* dataSet);
    // Typing into a bound control puts the record into edit state (true by
    // default); without it the window must call edit() first.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // The dataset's state, Inactive without one.
    DataSetState state() const;

Q_SIGNALS:
    // The dataset changed (or another dataset was given: LayoutChanged).
    void dataSetEvent(platform::DataSetEvent event);
    // A post of the record is about to happen: write what you hold.
    void updateRecordRequested();

private:
    void detach();

    ClientDataSet* m_dataSet = nullptr;
    bool m_autoEdit = true;
    int m_listener = 0;
    int m_updateHandler = 0;
};

// One control's link to one field. The control gives three handlers:
// `DataChange` (show the field again: another record, a changed value, a
// reset), `EditingChange` (the record entered or left edit state) and
// `UpdateData` (write what the control holds into the field; called when the
// control was modified and the record is posted or the control asks).
class FieldDataLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldDataLink(QObject* parent = nullptr);

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);
    // The linked field, or nullptr while the dataset is closed or lacks it.
    Field* field() const;
    // The dataset exists and is open.
    bool active() const;

    // The control refuses edits of its own (the field stays as it is).
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // A field is linked and the link is not read-only.
    bool canModify() const;
    // The record is in edit or insert state and the link can modify it.
    bool editing() const { return m_editing; }

    // Makes the record editable for a change the user is making: true when
    // it is (already editing, or the source's auto edit put the dataset into
    // edit state).
    bool edit();
    // The control's value differs from the field's.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Drops the control's change: the field is shown again.
    void reset();
    // Writes the control's change into the field (UpdateData) when there is one.
    void updateRecord();

    std::function<void()> onDataChange;
    std::function<void()> onEditingChange;
    std::function<void()> onUpdateData;

private:
    void sourceEvent(DataSetEvent event);
    void updateEditing();
    void dataChange();

    QPointer<DataSource> m_source;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_editing = false;
    bool m_modified = false;
    bool m_updating = false;
    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_updateConnection;
    QMetaObject::Connection m_destroyedConnection;
};

} // namespace platform::ui
