/*
 * The core of the in-memory dataset: naming and errors, field objects, cursor values, opening and
 * closing, cursor moves, data-packet files and listener notification. Opening reads a bound file
 * through fromPacket or asks the provider to fill a DataSetBuilder; either way activate installs
 * the structure, natural order, field objects, sort keys and filter, then builds m_view. The
 * cursor m_pos indexes m_view, whose entries are ids into m_records. While the state is Edit or
 * Insert, values live in m_buffer, and checkBrowseMode posts or cancels it before any move.
 * Notifications are held while disableControls is in force and are then sent as one LayoutChanged.
 */
#include "platform/data/ClientDataSet.h"

#include "platform/data/DataSetError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/FilterExpression.h"
#include "platform/files/DiskWrite.h"

#include <QFile>
#include <QFileInfo>
#include <numeric>

namespace platform {

QVariant ReconcileError::value(const QString& fieldName) const
{
    // The index is also checked against values, so a values vector shorter than fields throws
    // FieldNotFound instead of reading past its end.
    const int i = fields.indexOf(fieldName);
    if (i < 0 || i >= static_cast<int>(values.size()))
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado").arg(fieldName), DataSetErrorKind::FieldNotFound,
                           {}, fieldName);
    return values[static_cast<std::size_t>(i)];
}

void ReconcileError::setValue(const QString& fieldName, const QVariant& value)
{
    const int i = fields.indexOf(fieldName);
    if (i < 0 || i >= static_cast<int>(values.size()))
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado").arg(fieldName), DataSetErrorKind::FieldNotFound,
                           {}, fieldName);
    // The stored value is converted for the field's type by fieldvalue::normalize, unlike Field
    // writes through setCurrentValue, which store the value as given.
    values[static_cast<std::size_t>(i)] = fieldvalue::normalize(value, fields.at(i).type);
}

// The parameter list carries the dataset name as its owner; setName keeps the two in step.
ClientDataSet::ClientDataSet(QString name) : m_name(std::move(name)), m_params(m_name)
{
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setName(const QString& name)
{
    m_name = name;
    m_params.setOwnerName(name);
}

QString ClientDataSet::prefix() const
{
    // An empty name gives no prefix; "CdsAux" puts "CdsAux: " before every message.
    return m_name.isEmpty() ? QString() : m_name + QStringLiteral(": ");
}

void ClientDataSet::fail(const QString& message) const
{
    fail(DataSetErrorKind::Other, message);
}

void ClientDataSet::fail(DataSetErrorKind kind, const QString& message, const QString& fieldName) const
{
    // Every failure throws a DataSetError carrying the prefixed message, the kind, the dataset
    // name and the field name; it never returns.
    throw DataSetError(prefix() + message, kind, m_name, fieldName);
}

void ClientDataSet::checkActive() const
{
    if (!isActive())
        fail(DataSetErrorKind::ClosedDataSet, QStringLiteral("Operação não permitida com o conjunto de dados fechado"));
}

// Before moving or reordering, a record being edited is posted when a field
// was changed, otherwise the edit is dropped: no typed value is lost.
void ClientDataSet::checkBrowseMode()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // Callers run this before they move, so if post throws, the cursor stays on the edited
        // record.
        if (m_bufferModified)
            post();
        else
            cancel();
    }
}

void ClientDataSet::setCommandText(const QString& sql)
{
    m_commandText = sql;
    m_params.updateFromSql(sql);
}

void ClientDataSet::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    m_updateTable = table;
    m_updateKeys = keyFields;
}

FieldDefs& ClientDataSet::fieldDefs()
{
    return m_fieldDefs;
}

// ------------------------------------------------------------------ fields

void ClientDataSet::buildFields()
{
    // All pooled fields are marked unused first. Fields are then reused by case-insensitive name,
    // so a Field pointer stays the same object across reopens with the same column, and a field
    // whose column disappeared stays in the pool with index -1.
    for (auto& f : m_fieldPool)
        f->m_index = -1;
    m_fields.clear();
    m_fields.reserve(static_cast<std::size_t>(m_structure.count()));
    for (int i = 0; i < m_structure.count(); ++i) {
        const FieldDef& def = m_structure.at(i);
        Field* reuse = nullptr;
        for (auto& f : m_fieldPool) {
            // The first unused entry with the name wins, so a name that appears twice in the
            // structure takes a second entry or a new Field.
            if (f->m_index < 0 && f->m_def.name.compare(def.name, Qt::CaseInsensitive) == 0) {
                reuse = f.get();
                break;
            }
        }
        if (!reuse) {
            m_fieldPool.push_back(std::unique_ptr<Field>(new Field(this, i, def)));
            reuse = m_fieldPool.back().get();
        }
        reuse->m_index = i;
        // The definition is refreshed so that a reused field carries the new type and size.
        reuse->m_def = def;
        m_fields.push_back(reuse);
    }
}

Field& ClientDataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        fail(QStringLiteral("Campo de índice %1 não existe").arg(index));
    return *m_fields[static_cast<std::size_t>(index)];
}

Field* ClientDataSet::findField(const QString& name) const
{
    const int i = m_structure.indexOf(name);
    // The index is also checked against m_fields, giving nullptr rather than reading outside it.
    if (i < 0 || i >= fieldCount())
        return nullptr;
    return m_fields[static_cast<std::size_t>(i)];
}

Field& ClientDataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    fail(DataSetErrorKind::FieldNotFound, QStringLiteral("Campo '%1' não encontrado").arg(name), name);
}

int ClientDataSet::columnOf(const QString& name) const
{
    const int i = m_structure.indexOf(name);
    // Unlike findField, this throws instead of answering -1.
    if (i < 0)
        fail(DataSetErrorKind::FieldNotFound, QStringLiteral("Campo '%1' não encontrado").arg(name), name);
    return i;
}

int ClientDataSet::currentRecord() const
{
    if (m_view.empty())
        return -1;
    // Returns a record id, not a view position; -1 when nothing passes the filter.
    return m_view[static_cast<std::size_t>(m_pos)];
}

const QVariant& ClientDataSet::currentValue(int column) const
{
    // A static null lets the reference stay valid after return when there is no current record.
    static const QVariant null;
    checkActive();
    // While editing or inserting, reads come from the buffer, so a field shows the typed value
    // before it is posted.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[static_cast<std::size_t>(column)];
    const int r = currentRecord();
    if (r < 0)
        return null;
    return m_records[static_cast<std::size_t>(r)].values[static_cast<std::size_t>(column)];
}

std::vector<QVariant> ClientDataSet::rowAt(int recNo) const
{
    checkActive();
    if (recNo < 1 || recNo > recordCount())
        return {};
    const int record = m_view[static_cast<std::size_t>(recNo - 1)];
    // In Edit, the edited record's row comes from the buffer; every other row, and any row in
    // Insert state, comes from m_records.
    if (m_state == DataSetState::Edit && record == m_editRecord)
        return m_buffer;
    return m_records[static_cast<std::size_t>(record)].values;
}

void ClientDataSet::setCurrentValue(int column, const QVariant& value)
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        fail(DataSetErrorKind::NotEditing,
             QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    m_buffer[static_cast<std::size_t>(column)] = value;
    // Marks the buffer so that checkBrowseMode posts it rather than dropping it.
    m_bufferModified = true;
    notify(DataSetEvent::DataChanged);
}

// ------------------------------------------------------------------ opening

void ClientDataSet::activate(FieldDefs defs, std::vector<Record> records)
{
    m_structure = std::move(defs);
    // The open rows are described by m_structure; m_fieldDefs is a separate copy, so later edits
    // to it wait for the next createDataSet.
    m_fieldDefs = m_structure;
    m_records = std::move(records);
    m_natural.resize(m_records.size());
    // The natural order is load order: three records give ids 0, 1, 2.
    std::iota(m_natural.begin(), m_natural.end(), 0);
    m_changeCounter = 0;
    for (Record& r : m_records) {
        // Records loaded with a pending status are numbered 1, 2, 3… in load order; the counter
        // restarts at each activation.
        if (r.status != UpdateStatus::Unmodified)
            r.changeOrder = ++m_changeCounter;
    }
    buildFields();
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_bufferModified = false;
    m_editRecord = -1;
    // The sort keys and filter are resolved after the state is Browse; if either throws, the
    // dataset is closed again and the error is rethrown.
    try {
        m_sortKeys = resolveSortKeys();
        m_filter = m_filtered ? compileFilter() : nullptr;
    } catch (...) {
        close();
        throw;
    }
    rebuildView(-1);
    notify(DataSetEvent::LayoutChanged);
    notify(DataSetEvent::StateChanged);
}

void ClientDataSet::open()
{
    // Opening an open dataset does nothing, so changed parameters take effect only after a close
    // and an open.
    if (isActive())
        return;
    // An existing bound file comes first, then the provider with non-blank command text; a bound
    // file that is missing is reported by name.
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName)) {
        loadFromFile(m_fileName);
        return;
    }
    if (m_provider && !m_commandText.trimmed().isEmpty()) {
        DataSetBuilder builder;
        m_provider->fetch(m_commandText, m_params, builder);
        std::vector<std::vector<QVariant>> rows = builder.takeRows();
        // Each fetched row becomes a record with the default Unmodified status.
        std::vector<Record> records(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            records[i].values = std::move(rows[i]);
        activate(builder.fieldDefs(), std::move(records));
        return;
    }
    if (!m_fileName.isEmpty())
        throw FileError(prefix() + QStringLiteral("Arquivo '%1' não encontrado").arg(m_fileName));
    fail(QStringLiteral("Sem provedor de dados ou pacote de dados"));
}

void ClientDataSet::close()
{
    if (!isActive())
        return;
    // A pending edit is cancelled, not posted, so typed values are dropped on close.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        cancel();
    // The save runs while the dataset is still active, as saveToByteArray requires; if it throws,
    // close leaves the rows open and the state unchanged.
    if (!m_fileName.isEmpty())
        saveToFile(m_fileName);
    m_state = DataSetState::Inactive;
    m_records.clear();
    m_natural.clear();
    m_view.clear();
    // The structure and field objects are kept, but reads through them throw ClosedDataSet from
    // checkActive.
    m_pos = 0;
    m_bof = m_eof = true;
    m_buffer.clear();
    m_filter.reset();
    m_sortKeys.clear();
    notify(DataSetEvent::LayoutChanged);
    notify(DataSetEvent::StateChanged);
}

void ClientDataSet::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

void ClientDataSet::createDataSet()
{
    if (m_fieldDefs.isEmpty())
        fail(QStringLiteral("Nenhum campo definido para criar o conjunto de dados"));
    if (isActive()) {
        // Recreating replaces the rows; a bound file is rewritten only on close.
        const QString file = m_fileName;
        // With the name cleared, the inner close skips its save; the name is restored for the next
        // close.
        m_fileName.clear();
        close();
        m_fileName = file;
    }
    FieldDefs defs = m_fieldDefs;
    // A copy is activated, so m_fieldDefs keeps its own definitions and the new table has no
    // records.
    activate(std::move(defs), {});
}

// ------------------------------------------------------------------ cursor

void ClientDataSet::moveTo(int viewPos)
{
    m_pos = viewPos;
    // Both flags are false unless the view is empty.
    m_bof = m_eof = m_view.empty();
    notify(DataSetEvent::CursorMoved);
}

void ClientDataSet::first()
{
    checkBrowseMode();
    m_pos = 0;
    // First sets bof even when records exist; eof only when the view is empty.
    m_bof = true;
    m_eof = m_view.empty();
    notify(DataSetEvent::CursorMoved);
}

void ClientDataSet::last()
{
    checkBrowseMode();
    m_pos = m_view.empty() ? 0 : static_cast<int>(m_view.size()) - 1;
    // With one record, first gives bof true and eof false; last gives eof true and bof false.
    m_eof = true;
    m_bof = m_view.empty();
    notify(DataSetEvent::CursorMoved);
}

void ClientDataSet::next()
{
    moveBy(1);
}

void ClientDataSet::prior()
{
    moveBy(-1);
}

int ClientDataSet::moveBy(int distance)
{
    checkBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return 0;
    }
    const int last = static_cast<int>(m_view.size()) - 1;
    // From position 2 of 5, moveBy(10) stops at 4, sets eof and returns 2; moveBy(0) clears both
    // flags, returns 0 and sends nothing.
    int target = m_pos + distance;
    m_bof = m_eof = false;
    if (target > last) {
        target = last;
        m_eof = true;
    } else if (target < 0) {
        target = 0;
        m_bof = true;
    }
    const int moved = target - m_pos;
    m_pos = target;
    if (moved != 0)
        notify(DataSetEvent::CursorMoved);
    return moved;
}

int ClientDataSet::recNo() const
{
    checkActive();
    // While inserting, the new record has no position yet, so this answers 0.
    if (m_state == DataSetState::Insert || m_view.empty())
        return 0;
    return m_pos + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    if (m_view.empty())
        return;
    // Out-of-range numbers are clamped: 0 goes to the first record, 99 of 5 to the fifth; moveTo
    // notifies even when the position is unchanged.
    moveTo(std::clamp(recNo - 1, 0, static_cast<int>(m_view.size()) - 1));
}

Bookmark ClientDataSet::bookmark() const
{
    checkActive();
    // The bookmark holds the record id, not the view position, so reordering and filtering keep
    // it; an empty view gives an invalid bookmark.
    return Bookmark{currentRecord()};
}

bool ClientDataSet::gotoBookmark(const Bookmark& bookmark)
{
    checkBrowseMode();
    if (!bookmark.isValid())
        return false;
    // A linear search of the view; a filtered-out record answers false and leaves the cursor where
    // it is.
    const auto it = std::find(m_view.begin(), m_view.end(), bookmark.record);
    if (it == m_view.end())
        return false;
    moveTo(static_cast<int>(it - m_view.begin()));
    return true;
}

// ------------------------------------------------------------------ files

DataPacket ClientDataSet::toPacket() const
{
    DataPacket packet;
    packet.fields = m_structure;
    packet.rows.reserve(m_natural.size());
    // Rows are written in natural order whatever the index, deleted ones included with their
    // status so the change log survives the file; discarded records are left out.
    for (int id : m_natural) {
        const Record& r = m_records[static_cast<std::size_t>(id)];
        if (r.discarded)
            continue;
        DataPacket::Row row;
        row.values = r.values;
        row.status = r.status;
        row.original = r.original;
        packet.rows.push_back(std::move(row));
    }
    return packet;
}

void ClientDataSet::fromPacket(DataPacket packet)
{
    std::vector<Record> records(packet.rows.size());
    for (std::size_t i = 0; i < packet.rows.size(); ++i) {
        records[i].values = std::move(packet.rows[i].values);
        records[i].original = std::move(packet.rows[i].original);
        records[i].status = packet.rows[i].status;
    }
    // Loading replaces the rows without writing the bound file of the old ones.
    const QString file = m_fileName;
    m_fileName.clear();
    close();
    m_fileName = file;
    // activate renumbers changeOrder from the loaded statuses, and discarded records are never
    // loaded.
    activate(std::move(packet.fields), std::move(records));
}

QByteArray ClientDataSet::saveToByteArray()
{
    // A pending edit is posted or dropped first, so the bytes hold only posted values; an inactive
    // dataset throws.
    checkBrowseMode();
    return writeDataPacketXml(toPacket());
}

void ClientDataSet::saveToFile(const QString& path)
{
    const QByteArray bytes = saveToByteArray();
    // Written under a temporary name, put on the disk and renamed over the
    // older file: a failed or killed save leaves the older one whole.
    if (const std::optional<SaveFailure> failed = platform::saveFile(path, bytes)) {
        // A full disk gets its own message; any other failure reports the path and the reason.
        if (const std::optional<QString> full = noSpaceLeft(path, failed->error))
            throw FileError(prefix() + *full);
        throw FileError(prefix() +
                        QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(path, failed->reason));
    }
}

void ClientDataSet::loadFromByteArray(const QByteArray& bytes, const QString& sourceName)
{
    // Without a source name, error messages name the data after the dataset.
    fromPacket(readDataPacketXml(bytes, sourceName.isEmpty() ? m_name : sourceName));
}

void ClientDataSet::loadFromFile(const QString& path)
{
    QFile file(path);
    // A read or parse failure throws before fromPacket runs, so the open rows stay as they were.
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(prefix() +
                        QStringLiteral("Não foi possível ler o arquivo '%1': %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    fromPacket(readDataPacketXml(bytes, path));
}

// ------------------------------------------------------------------ notifications

void ClientDataSet::notify(DataSetEvent event)
{
    // With no listeners nothing is recorded, not even a pending notification.
    if (m_listeners.empty())
        return;
    if (m_disableCount > 0) {
        // Any event while disabled only marks that something happened; enableControls turns it
        // into one LayoutChanged.
        m_notifyPending = true;
        return;
    }
    // A listener may remove itself while being called.
    const auto listeners = m_listeners;
    // The copy is iterated, so listeners removed or added during a call do not invalidate the
    // loop; one added now is not called this time.
    for (const auto& [id, listener] : listeners)
        listener(event);
}

void ClientDataSet::setState(DataSetState state)
{
    // Only a real change of state is announced.
    if (m_state == state)
        return;
    m_state = state;
    notify(DataSetEvent::StateChanged);
}

int ClientDataSet::addListener(Listener listener)
{
    // Listeners and update handlers draw ids from one counter starting at 1, so their ids never
    // collide.
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void ClientDataSet::removeListener(int id)
{
    // Removing an id that is not registered does nothing.
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

int ClientDataSet::addUpdateRecordHandler(std::function<void()> handler)
{
    const int id = m_nextListenerId++;
    m_updateRecordHandlers.emplace_back(id, std::move(handler));
    return id;
}

void ClientDataSet::removeUpdateRecordHandler(int id)
{
    std::erase_if(m_updateRecordHandlers, [id](const auto& entry) { return entry.first == id; });
}

void ClientDataSet::updateRecord()
{
    // Outside Edit and Insert there is nothing to write into; the handlers are called from a copy,
    // as in notify.
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    const auto handlers = m_updateRecordHandlers;
    for (const auto& [id, handler] : handlers)
        handler();
}

void ClientDataSet::disableControls()
{
    ++m_disableCount;
}

void ClientDataSet::enableControls()
{
    // An extra enableControls is ignored, so the count never goes negative.
    if (m_disableCount == 0)
        return;
    // Only the outermost enable sends; the flag is cleared first, so the send does not repeat.
    if (--m_disableCount == 0 && m_notifyPending) {
        m_notifyPending = false;
        notify(DataSetEvent::LayoutChanged);
    }
}

} // namespace platform
