#pragma once

#include "platform/data/DataPacket.h"
#include "platform/data/DataProvider.h"
#include "platform/data/Field.h"
#include "platform/data/FieldDef.h"
#include "platform/data/IndexDef.h"
#include "platform/data/Params.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Error;
class FilterExpression;
enum class DataSetErrorKind;

enum class DataSetState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

// What the reconcile handler answers for a change the database refused:
enum class ReconcileAction
{
    Skip,    // leave the change pending, untouched
    Abort,   // leave this and every later refused change pending, ask no more
    Merge,   // take the row as the database holds it, with the user's changed fields on top; still pending
    Correct, // keep the change pending with the values the handler left in ReconcileError::values
    Cancel,  // back the change out: the row returns to the values it had before it
    Refresh, // take the row as the database holds it and drop the change
};

// A refused change as the reconcile handler sees it.
struct ReconcileError
{
    ChangeKind kind = ChangeKind::Insert;
    QString message;
    // The row as the dataset holds it; the handler may change it before
    // answering Correct.
    std::vector<QVariant> values;
    // Modify and Delete: the row before the change.
    std::vector<QVariant> oldValues;
    // The row as the database holds it now, when the provider read it.
    std::optional<std::vector<QVariant>> storedValues;
    FieldDefs fields;

    QVariant value(const QString& fieldName) const;
    void setValue(const QString& fieldName, const QVariant& value);
};

struct LocateOptions
{
    bool caseInsensitive = false;
    // Text fields match when they begin with the value.
    bool partialKey = false;
};

struct FilterOptions
{
    // Text compared ignoring case in comparisons, LIKE and IN.
    bool caseInsensitive = false;
};

// What listeners (grids, bound controls) hear.
enum class DataSetEvent
{
    LayoutChanged, // opened, closed, rows added or removed, order or filter changed: show everything again
    DataChanged,   // a value of the current record changed
    CursorMoved,   // another record became current
    StateChanged,  // browse, edit or insert state changed
};

// A position in a dataset that survives reordering and filtering.
struct Bookmark
{
    int record = -1;
    bool isValid() const { return record >= 0; }
};

// The in-memory table of the system (the Cds... datasets): rows read through a
// DataProvider or from a data-packet file, or built at run time from field
// definitions; a cursor; index orders; filters; editing with a change log that
// is applied to the database in one transaction; the XML data-packet file.
// Errors name the dataset (its name, such as "CdsAux").
class ClientDataSet
{
public:
    using NewRecordHandler = std::function<void(ClientDataSet&)>;
    using PostErrorHandler = std::function<void(ClientDataSet&, const Error&)>;
    using ReconcileHandler = std::function<ReconcileAction(ClientDataSet&, ReconcileError&)>;
    using Listener = std::function<void(DataSetEvent)>;

    explicit ClientDataSet(QString name = QString());
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    const QString& name() const { return m_name; }
    void setName(const QString& name);

    // ---- source
    // The provider is not owned; it must outlive every open and apply.
    void setProvider(DataProvider* provider) { m_provider = provider; }
    DataProvider* provider() const { return m_provider; }
    // The query; its ":NAME" markers become the parameters, keeping the
    // values of names that remain.
    void setCommandText(const QString& sql);
    const QString& commandText() const { return m_commandText; }
    ParamList& params() { return m_params; }
    Param& paramByName(const QString& name) { return m_params.paramByName(name); }
    // A dataset bound to a file loads it when opened (if it exists) and saves
    // itself to it when closed.
    void setFileName(const QString& path) { m_fileName = path; }
    const QString& fileName() const { return m_fileName; }
    // Where applyUpdates writes; without it the provider derives table and key.
    void setUpdateTable(const QString& table, const QStringList& keyFields);

    // ---- structure
    // Definitions for createDataSet. Opening, loading or creating sets them to
    // the structure opened; changing them later takes effect at the next
    // createDataSet, never on the open rows.
    FieldDefs& fieldDefs();
    const FieldDefs& fieldDefs() const { return m_fieldDefs; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field& field(int index) const;
    // Case-insensitive. fieldByName throws DataSetError
    // ("CdsAux: Campo 'X' não encontrado"); findField gives nullptr.
    Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name) const;
    QStringList fieldNames() const { return m_structure.names(); }

    // ---- opening
    // From the file when bound to an existing one, else through the provider
    // with the command text and parameters.
    void open();
    void close();
    void setActive(bool active);
    bool isActive() const { return m_state != DataSetState::Inactive; }
    // An empty table with the current field definitions, opened.
    void createDataSet();
    DataSetState state() const { return m_state; }

    // ---- cursor
    void first();
    void last();
    void next();
    void prior();
    // Moves up to `distance` records (negative: backwards); returns the count moved.
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    // Records that pass the filter.
    int recordCount() const { return static_cast<int>(m_view.size()); }
    // 1-based position of the current record in the current order; 0 when empty.
    int recNo() const;
    void setRecNo(int recNo);
    // The values of the record at position recNo (1-based, current order and
    // filter) without moving the cursor: grids read any row while the user edits
    // another. The record being edited gives its edit buffer.
    std::vector<QVariant> rowAt(int recNo) const;
    Bookmark bookmark() const;
    // False when the record is gone or filtered out.
    bool gotoBookmark(const Bookmark& bookmark);

    // ---- order
    // Ascending order on "A;B"; clears the index name. Empty: natural order.
    void setIndexFieldNames(const QString& fields);
    const QString& indexFieldNames() const { return m_indexFieldNames; }
    const IndexDefs& indexDefs() const { return m_indexDefs; }
    void addIndex(const QString& name, const QString& fields, const QString& descFields = QString(),
                  IndexOptions options = {});
    // Deleting the current index returns to the natural order.
    void deleteIndex(const QString& name);
    void clearIndexDefs();
    // Orders by a defined index; clears the index field names. Empty: natural order.
    void setIndexName(const QString& name);
    const QString& indexName() const { return m_indexName; }

    // Moves to the first record, in the current order, whose fields ("A;B")
    // equal the values; false (cursor unchanged) when none does.
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    // Moves to the record whose leading current-index fields equal `values`.
    bool findKey(const QVariantList& values);

    // ---- filter
    void setFilter(const QString& text);
    const QString& filter() const { return m_filterText; }
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }
    void setFilterOptions(FilterOptions options);
    FilterOptions filterOptions() const { return m_filterOptions; }

    // ---- editing
    void append();
    // A new record before the current one.
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Removes every record; nothing of it reaches the change log.
    void emptyDataSet();
    // Appends and posts one record with `values` in field order.
    void appendRecord(const QVariantList& values);
    // True when a field was set since edit, insert or append.
    bool isModified() const { return m_bufferModified; }
    // Called after append and insert, to give new records their first values.
    void setOnNewRecord(NewRecordHandler handler) { m_onNewRecord = std::move(handler); }
    // Called when a post fails, before the error reaches the caller.
    void setOnPostError(PostErrorHandler handler) { m_onPostError = std::move(handler); }

    // ---- change log
    // Records with a pending change.
    int changeCount() const;
    UpdateStatus updateStatus() const;
    void mergeChangeLog();
    void cancelUpdates();
    // Backs out the pending change of the current record.
    void revertRecord();
    // Hands the pending changes to the provider (one transaction), then
    // passes each refused change to the reconcile handler (without one, the
    // change stays pending). maxErrors: -1 no limit; otherwise the apply stops
    // once the refused changes exceed it, and then no change leaves the log.
    // When it did not stop, each applied change leaves the log. Returns the
    // number of refused changes.
    int applyUpdates(int maxErrors);
    void setOnReconcileError(ReconcileHandler handler) { m_onReconcileError = std::move(handler); }
    const ReconcileHandler& onReconcileError() const { return m_onReconcileError; }

    // ---- aggregates over the records that pass the filter (null counts as 0)
    Currency sumCurrency(const QString& fieldName) const;
    double sumFloat(const QString& fieldName) const;

    // ---- data-packet files (always the XML format)
    void saveToFile(const QString& path);
    void loadFromFile(const QString& path);
    QByteArray saveToByteArray();
    // `sourceName` names the data in error messages.
    void loadFromByteArray(const QByteArray& bytes, const QString& sourceName = QString());

    // ---- notifications
    int addListener(Listener listener);
    void removeListener(int id);
    // Suspends notifications until the matching enableControls, which then
    // sends one LayoutChanged when anything happened meanwhile.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // Bound controls that hold a value not yet written to the record (a date
    // being typed) write it when asked: post asks them first. A handler may
    // throw to stop the post (AbortError stops it without a message).
    int addUpdateRecordHandler(std::function<void()> handler);
    void removeUpdateRecordHandler(int id);
    // Asks every bound control to write what it holds into the record.
    void updateRecord();

private:
    friend class Field;

    struct Record
    {
        std::vector<QVariant> values;
        // Modified and Deleted: the values before the first pending change.
        std::vector<QVariant> original;
        UpdateStatus status = UpdateStatus::Unmodified;
        // Removed without trace (an insert deleted or cancelled).
        bool discarded = false;
        quint64 changeOrder = 0;
    };

    struct SortKey
    {
        int column = 0;
        FieldType type = FieldType::String;
        bool descending = false;
        Qt::CaseSensitivity cs = Qt::CaseSensitive;
    };

    // ClientDataSet.cpp
    QString prefix() const;
    [[noreturn]] void fail(const QString& message) const;
    [[noreturn]] void fail(DataSetErrorKind kind, const QString& message, const QString& fieldName = {}) const;
    void checkActive() const;
    void checkBrowseMode();
    void buildFields();
    void activate(FieldDefs defs, std::vector<Record> records);
    void notify(DataSetEvent event);
    void setState(DataSetState state);
    int currentRecord() const;
    const QVariant& currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);
    DataPacket toPacket() const;
    void fromPacket(DataPacket packet);

    // ClientDataSetOrder.cpp
    std::vector<SortKey> resolveSortKeys() const;
    void applySortKeys();
    std::unique_ptr<FilterExpression> compileFilter() const;
    bool passesFilter(int record) const;
    bool sortLess(int a, int b) const;
    void rebuildView(int keepRecord);
    void placeInView(int record, int viewPos);
    void removeFromView(int viewPos);
    int columnOf(const QString& name) const;
    void moveTo(int viewPos);

    // ClientDataSetEditing.cpp
    void startInsert(bool appending);
    void checkRequired() const;
    void postInsert();
    void postEdit();
    Change changeOf(int record) const;
    void acceptChange(int record);
    void revertChange(int record);
    void reconcile(int record, const ChangeResult& result, bool& aborted);
    std::vector<QVariant> normalizedRow(std::vector<QVariant> values) const;

    QString m_name;
    DataProvider* m_provider = nullptr;
    QString m_commandText;
    ParamList m_params;
    QString m_fileName;
    QString m_updateTable;
    QStringList m_updateKeys;

    FieldDefs m_fieldDefs; // as the user sees and edits them
    FieldDefs m_structure; // of the open rows
    std::vector<std::unique_ptr<Field>> m_fieldPool;
    std::vector<Field*> m_fields;
    DataSetState m_state = DataSetState::Inactive;

    std::vector<Record> m_records;
    std::vector<int> m_natural; // record ids in natural order (deleted ones included until merged)
    std::vector<int> m_view;    // record ids that pass the filter, in the current order
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;

    std::vector<QVariant> m_buffer;
    int m_editRecord = -1;
    int m_insertBefore = -1; // record id the new record goes before; -1: at the end
    bool m_bufferModified = false;
    quint64 m_changeCounter = 0;

    QString m_indexFieldNames;
    QString m_indexName;
    IndexDefs m_indexDefs;
    std::vector<SortKey> m_sortKeys;

    QString m_filterText;
    bool m_filtered = false;
    FilterOptions m_filterOptions;
    std::unique_ptr<FilterExpression> m_filter;

    NewRecordHandler m_onNewRecord;
    PostErrorHandler m_onPostError;
    ReconcileHandler m_onReconcileError;

    std::vector<std::pair<int, Listener>> m_listeners;
    std::vector<std::pair<int, std::function<void()>>> m_updateRecordHandlers;
    int m_nextListenerId = 1;
    int m_disableCount = 0;
    bool m_notifyPending = false;
};

} // namespace platform
