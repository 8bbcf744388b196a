// Editing and the change log of ClientDataSet: records being edited live in a
// buffer until posted; each record remembers its values before the first
// pending change, so that changes can be applied, merged or backed out.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"
#include "platform/data/FieldValue.h"

#include <algorithm>

namespace platform {

// ------------------------------------------------------------------ edit states

void ClientDataSet::startInsert(bool appending)
{
    // Insert is allowed only from browse mode. Appending stores -1, so postInsert pushes the new
    // id to the end of m_natural. Inserting stores the current record id, and postInsert places
    // the new record in front of it.
    checkBrowseMode();
    m_insertBefore = appending ? -1 : currentRecord();
    // The buffer starts with one invalid QVariant per field. Fields the caller never sets stay
    // null, and checkRequired rejects any of them that are required.
    m_buffer.assign(static_cast<std::size_t>(m_structure.count()), QVariant());
    // -1 means no stored record backs the buffer. post picks postInsert or postEdit by state, not
    // by this field.
    m_editRecord = -1;
    m_bufferModified = false;
    setState(DataSetState::Insert);
    // The new-record callback runs once the state is already Insert, so it can write default
    // values into the fresh buffer.
    if (m_onNewRecord)
        m_onNewRecord(*this);
}

void ClientDataSet::append()
{
    startInsert(true);
}

void ClientDataSet::insert()
{
    startInsert(false);
}

void ClientDataSet::edit()
{
    checkActive();
    // Calling edit while already editing or inserting keeps the current buffer and its unposted
    // changes.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // Editing an empty dataset inserts a record: there is nothing else to edit.
    if (m_view.empty()) {
        insert();
        return;
    }
    // The buffer is a copy of the current record's values. The stored record stays untouched until
    // post, so cancel only has to drop the buffer.
    m_editRecord = currentRecord();
    m_buffer = m_records[static_cast<std::size_t>(m_editRecord)].values;
    m_bufferModified = false;
    setState(DataSetState::Edit);
}

void ClientDataSet::cancel()
{
    // Outside Edit and Insert this is a no-op, which lets deleteRecord, emptyDataSet and
    // cancelUpdates call it unconditionally.
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    m_buffer.clear();
    m_editRecord = -1;
    m_bufferModified = false;
    setState(DataSetState::Browse);
    // This sends DataChanged rather than LayoutChanged: dropping the buffer moves no record in the
    // view.
    notify(DataSetEvent::DataChanged);
}

void ClientDataSet::checkRequired() const
{
    // The buffer is read by field index, so it must be as wide as the structure. The first
    // required field holding an invalid value throws, naming that field.
    for (int i = 0; i < m_structure.count(); ++i) {
        if (m_structure.at(i).required && !m_buffer[static_cast<std::size_t>(i)].isValid())
            fail(DataSetErrorKind::RequiredFieldMissing,
                 QStringLiteral("O campo '%1' deve ter um valor").arg(m_structure.at(i).name), m_structure.at(i).name);
    }
}

void ClientDataSet::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        fail(DataSetErrorKind::NotEditing,
             QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    updateRecord();
    // When a required value is missing, the state and the buffer stay as they were, so the caller
    // can fill the field and post again. The post-error callback sees the error before it is
    // rethrown.
    try {
        checkRequired();
    } catch (const Error& e) {
        if (m_onPostError)
            m_onPostError(*this, e);
        throw;
    }
    // The state decides the path, so an insert that edit() started on an empty dataset also posts
    // as an insert.
    if (m_state == DataSetState::Insert)
        postInsert();
    else
        postEdit();
    // postInsert always moves m_buffer out, and postEdit does when the buffer was modified.
    // Clearing leaves it empty on every path.
    m_buffer.clear();
    m_editRecord = -1;
    m_bufferModified = false;
    setState(DataSetState::Browse);
    // LayoutChanged is needed because the posted record may have moved within the view or left it
    // under the filter.
    notify(DataSetEvent::LayoutChanged);
}

void ClientDataSet::postInsert()
{
    Record r;
    r.values = std::move(m_buffer);
    r.status = UpdateStatus::Inserted;
    // The new record takes the next change order, so applyUpdates sends it after every change
    // logged before it.
    r.changeOrder = ++m_changeCounter;
    // A record's id is its index in m_records. Records are marked discarded here rather than
    // erased, so ids stay valid until emptyDataSet clears the vector.
    const int id = static_cast<int>(m_records.size());
    m_records.push_back(std::move(r));

    // The end of the view is the default position, used when appending.
    int viewPos = static_cast<int>(m_view.size());
    // Inserting while record 3 is current puts the new id just before 3 in m_natural, and viewPos
    // becomes 3's position in the view. If 3 is not in the view, find returns end and viewPos
    // equals the view's size.
    if (m_insertBefore >= 0) {
        const auto n = std::find(m_natural.begin(), m_natural.end(), m_insertBefore);
        m_natural.insert(n, id);
        const auto v = std::find(m_view.begin(), m_view.end(), m_insertBefore);
        viewPos = static_cast<int>(v - m_view.begin());
    } else {
        m_natural.push_back(id);
    }
    placeInView(id, viewPos);
}

void ClientDataSet::postEdit()
{
    Record& r = m_records[static_cast<std::size_t>(m_editRecord)];
    // An unmodified buffer posts nothing: status, original, change order and view position all
    // stay as they were.
    if (!m_bufferModified)
        return;
    // The keys are compared before the buffer is moved into the record. Only a change in a
    // sort-key column needs the record placed again.
    bool keyChanged = false;
    for (const SortKey& k : m_sortKeys) {
        const auto c = static_cast<std::size_t>(k.column);
        keyChanged = keyChanged || fieldvalue::compare(r.values[c], m_buffer[c], k.type) != 0;
    }
    // Only the first pending change saves the original values and takes a change order. A later
    // edit of a Modified or Inserted record keeps both, so original stays the values before the
    // first change and an Inserted record stays Inserted.
    if (r.status == UpdateStatus::Unmodified) {
        r.original = r.values;
        r.status = UpdateStatus::Modified;
        r.changeOrder = ++m_changeCounter;
    }
    r.values = std::move(m_buffer);
    const int id = m_editRecord;
    const auto it = std::find(m_view.begin(), m_view.end(), id);
    // A record the view does not show gets no view update.
    if (it == m_view.end())
        return;
    const int oldPos = static_cast<int>(it - m_view.begin());
    // A record edited out of the filter leaves the view, and the record after it becomes current.
    if (!passesFilter(id)) {
        removeFromView(oldPos);
    } else if (keyChanged) {
        m_view.erase(it);
        placeInView(id, oldPos);
    }
}

void ClientDataSet::deleteRecord()
{
    checkActive();
    // Deleting during an insert only drops the unposted record.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    // An edit in progress is dropped before the delete, so its unposted changes are lost.
    cancel();
    if (m_view.empty())
        fail(DataSetErrorKind::EmptyDataSet,
             QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio"));
    const int id = currentRecord();
    Record& r = m_records[static_cast<std::size_t>(id)];
    // A record inserted since the last merge has nothing to delete at the source. It is discarded
    // outright and never reaches applyUpdates, and rebuildView later drops its id from m_natural.
    if (r.status == UpdateStatus::Inserted) {
        r.discarded = true;
        r.values.clear();
    } else {
        // Only an Unmodified record saves its values as original. A Modified record keeps the
        // values from before its first edit, and reverting restores those. The change order is
        // renewed either way.
        if (r.status == UpdateStatus::Unmodified)
            r.original = r.values;
        r.status = UpdateStatus::Deleted;
        r.changeOrder = ++m_changeCounter;
    }
    // m_pos is the view position of the record that currentRecord returned.
    removeFromView(m_pos);
    notify(DataSetEvent::LayoutChanged);
}

void ClientDataSet::emptyDataSet()
{
    checkActive();
    cancel();
    // The change log goes with the records, so deletions made by emptying are never sent by
    // applyUpdates. The change counter restarts at zero.
    m_records.clear();
    m_natural.clear();
    m_view.clear();
    m_pos = 0;
    m_bof = m_eof = true;
    m_changeCounter = 0;
    notify(DataSetEvent::LayoutChanged);
}

void ClientDataSet::appendRecord(const QVariantList& values)
{
    append();
    try {
        // Values beyond the field count are ignored, and fields past the end of the list stay
        // null.
        const int n = std::min(static_cast<int>(values.size()), fieldCount());
        for (int i = 0; i < n; ++i)
            field(i).setValue(values[i]);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

// ------------------------------------------------------------------ change log

int ClientDataSet::changeCount() const
{
    if (!isActive())
        return 0;
    // This counts live records with a pending status. A record edited back to its old values still
    // counts until applyUpdates accepts it without sending it.
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(), [](const Record& r) {
        return !r.discarded && r.status != UpdateStatus::Unmodified;
    }));
}

UpdateStatus ClientDataSet::updateStatus() const
{
    checkActive();
    // While inserting, the buffer counts as an inserted record even before it is posted.
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    const int id = currentRecord();
    // A negative id, meaning no current record, reports Unmodified.
    return id < 0 ? UpdateStatus::Unmodified : m_records[static_cast<std::size_t>(id)].status;
}

void ClientDataSet::acceptChange(int record)
{
    // Accepting makes the current values the new baseline. An accepted delete becomes discarded,
    // so rebuildView removes its id for good.
    Record& r = m_records[static_cast<std::size_t>(record)];
    if (r.status == UpdateStatus::Deleted) {
        r.discarded = true;
        r.values.clear();
    }
    r.status = UpdateStatus::Unmodified;
    r.original.clear();
}

void ClientDataSet::revertChange(int record)
{
    // An insert is undone by discarding the record. An edit or delete is undone by restoring the
    // values saved before the first change, so a deleted record comes back as it was before any
    // edit. In every case the status returns to Unmodified.
    Record& r = m_records[static_cast<std::size_t>(record)];
    switch (r.status) {
    case UpdateStatus::Inserted:
        r.discarded = true;
        r.values.clear();
        break;
    case UpdateStatus::Modified:
    case UpdateStatus::Deleted:
        r.values = std::move(r.original);
        break;
    case UpdateStatus::Unmodified:
        break;
    }
    r.status = UpdateStatus::Unmodified;
    r.original.clear();
}

void ClientDataSet::mergeChangeLog()
{
    // Deleted records already left the view but remain in m_natural. Once accepted they are
    // discarded, and rebuildView drops them.
    checkBrowseMode();
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (!m_records[i].discarded)
            acceptChange(static_cast<int>(i));
    }
    rebuildView(currentRecord());
    notify(DataSetEvent::LayoutChanged);
}

void ClientDataSet::cancelUpdates()
{
    checkActive();
    cancel();
    // The current record is taken after cancel, so it refers to a posted record. If reverting
    // discards it, rebuildView falls back to the first record.
    const int keep = currentRecord();
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (!m_records[i].discarded)
            revertChange(static_cast<int>(i));
    }
    rebuildView(keep);
    notify(DataSetEvent::LayoutChanged);
}

void ClientDataSet::revertRecord()
{
    checkActive();
    // While editing, only the buffer is dropped; posted changes of the record remain.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    const int id = currentRecord();
    if (id < 0)
        return;
    revertChange(id);
    // The view is rebuilt because a reverted insert leaves it, a reverted delete returns to its
    // natural position, and restored values can change order and filter membership.
    rebuildView(id);
    notify(DataSetEvent::LayoutChanged);
}

Change ClientDataSet::changeOf(int record) const
{
    const Record& r = m_records[static_cast<std::size_t>(record)];
    // An Unmodified record yields a default Change.
    Change c;
    switch (r.status) {
    case UpdateStatus::Inserted:
        c.kind = ChangeKind::Insert;
        c.newValues = r.values;
        break;
    case UpdateStatus::Modified:
        c.kind = ChangeKind::Modify;
        c.oldValues = r.original;
        c.newValues = r.values;
        // Flags are set per field by a typed compare. For example, original {1, "a"} and values
        // {1, "b"} give {false, true}.
        c.modified.resize(r.values.size());
        for (std::size_t i = 0; i < r.values.size(); ++i)
            c.modified[i] =
                fieldvalue::compare(r.original[i], r.values[i], m_structure.at(static_cast<int>(i)).type) != 0;
        break;
    case UpdateStatus::Deleted:
        c.kind = ChangeKind::Delete;
        c.oldValues = r.original;
        break;
    case UpdateStatus::Unmodified:
        break;
    }
    return c;
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    // Changes are applied only in browse mode, so an unposted buffer is never part of them.
    checkBrowseMode();
    std::vector<int> pending;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const Record& r = m_records[i];
        if (!r.discarded && r.status != UpdateStatus::Unmodified)
            pending.push_back(static_cast<int>(i));
    }
    // Pending records are sent in the order their first change was logged. A record modified with
    // order 1 goes before one inserted with order 2, whatever their ids.
    std::sort(pending.begin(), pending.end(), [this](int a, int b) {
        return m_records[static_cast<std::size_t>(a)].changeOrder < m_records[static_cast<std::size_t>(b)].changeOrder;
    });

    std::vector<int> sent;
    std::vector<Change> changes;
    for (int id : pending) {
        Change c = changeOf(id);
        // A record edited back to its old values has nothing to write.
        if (c.kind == ChangeKind::Modify &&
            std::none_of(c.modified.begin(), c.modified.end(), [](bool m) { return m; })) {
            // The record is accepted locally and never sent.
            acceptChange(id);
            continue;
        }
        sent.push_back(id);
        changes.push_back(std::move(c));
    }
    // When nothing is left to send, the method returns 0 without needing a provider.
    if (changes.empty())
        return 0;
    if (!m_provider)
        fail(QStringLiteral("Sem provedor de dados para gravar as alterações"));

    UpdateTarget target;
    target.commandText = m_commandText;
    target.table = m_updateTable;
    target.keyFields = m_updateKeys;
    target.fields = m_structure;
    const std::vector<ChangeResult> results = m_provider->applyChanges(target, changes, maxErrors);
    // Results are matched to changes by position, so results[i] belongs to sent[i].
    if (results.size() != changes.size())
        fail(QStringLiteral("O provedor de dados respondeu %1 de %2 alterações")
                 .arg(results.size())
                 .arg(changes.size()));

    const int errors = static_cast<int>(std::count_if(results.begin(), results.end(), [](const ChangeResult& r) {
        return r.status == ChangeResult::Status::Failed;
    }));
    // When the apply stopped, the transaction was rolled back: nothing
    // reached the database, so every change stays pending.
    const bool stopped = maxErrors >= 0 && errors > maxErrors;
    const int keep = currentRecord();
    disableControls();
    try {
        bool aborted = false;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            // Failed results go to reconcile even when the apply stopped. A result with any other
            // status leaves its record pending.
            if (results[i].status == ChangeResult::Status::Applied && !stopped)
                acceptChange(sent[i]);
            else if (results[i].status == ChangeResult::Status::Failed)
                reconcile(sent[i], results[i], aborted);
        }
    } catch (...) {
        // The view is rebuilt on this path too, because reconcile may already have discarded or
        // rewritten records before the error.
        rebuildView(keep);
        enableControls();
        throw;
    }
    rebuildView(keep);
    notify(DataSetEvent::LayoutChanged);
    enableControls();
    // The return value is the number of failed results, not the number of records still pending.
    return errors;
}

std::vector<QVariant> ClientDataSet::normalizedRow(std::vector<QVariant> values) const
{
    // Each value is normalized to the type of the field at its index, so the row must be no wider
    // than the structure.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = fieldvalue::normalize(values[i], m_structure.at(static_cast<int>(i)).type);
    return values;
}

void ClientDataSet::reconcile(int record, const ChangeResult& result, bool& aborted)
{
    // Once the handler has aborted, or when there is no handler, failed records stay pending
    // unchanged.
    if (aborted || !m_onReconcileError)
        return;
    Record& r = m_records[static_cast<std::size_t>(record)];
    ReconcileError e;
    // Any status other than Inserted or Modified is reported as a delete.
    e.kind = r.status == UpdateStatus::Inserted   ? ChangeKind::Insert
             : r.status == UpdateStatus::Modified ? ChangeKind::Modify
                                                  : ChangeKind::Delete;
    e.message = result.message;
    e.values = r.values;
    e.oldValues = r.original;
    e.storedValues = result.storedValues;
    e.fields = m_structure;
    const ReconcileAction action = m_onReconcileError(*this, e);
    // The stored row is used only when it has one value per field. Otherwise Refresh reverts the
    // record and Merge falls back to the handler's values.
    const bool stored = e.storedValues && e.storedValues->size() == static_cast<std::size_t>(m_structure.count());
    std::vector<QVariant> storedRow = stored ? normalizedRow(*e.storedValues) : std::vector<QVariant>();
    switch (action) {
    // Skip leaves the record pending, so the next apply sends it again.
    case ReconcileAction::Skip:
        break;
    case ReconcileAction::Abort:
        aborted = true;
        break;
    case ReconcileAction::Correct:
        // Correct takes the values the handler wrote into e.values, but only when they are as wide
        // as the record. A delete keeps its values.
        if (r.status != UpdateStatus::Deleted && e.values.size() == r.values.size())
            r.values = normalizedRow(e.values);
        break;
    case ReconcileAction::Cancel:
        revertChange(record);
        break;
    case ReconcileAction::Refresh:
        // Refresh makes the database's row the record's unmodified baseline, dropping the local
        // change.
        if (stored) {
            r.values = std::move(storedRow);
            r.status = UpdateStatus::Unmodified;
            r.original.clear();
        } else {
            revertChange(record);
        }
        break;
    case ReconcileAction::Merge:
        if (!stored) {
            if (r.status != UpdateStatus::Deleted && e.values.size() == r.values.size())
                r.values = normalizedRow(e.values);
            break;
        }
        // For example, original {1,"a",10}, local values {1,"b",10} and stored {1,"a",20} merge to
        // {1,"b",20}. Only fields changed locally override the stored row.
        if (r.status == UpdateStatus::Modified) {
            std::vector<QVariant> merged = storedRow;
            for (std::size_t i = 0; i < merged.size(); ++i) {
                if (fieldvalue::compare(r.original[i], r.values[i], m_structure.at(static_cast<int>(i)).type) != 0)
                    merged[i] = r.values[i];
            }
            r.values = std::move(merged);
        } else if (r.status == UpdateStatus::Inserted) {
            // The row exists already: the insert becomes an update of it.
            r.status = UpdateStatus::Modified;
        }
        // The stored row becomes the original, so the next apply compares against what the
        // database now holds. For a delete, only this changes.
        r.original = std::move(storedRow);
        break;
    }
}

} // namespace platform
