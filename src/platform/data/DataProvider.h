#pragma once

#include "platform/data/FieldDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace platform {

class ParamList;

// Receives the result of a query: first the field definitions, then the rows.
// A data provider fills it; ClientDataSet takes the result over.
class DataSetBuilder
{
public:
    // Declares the next field. A name already declared (ignoring case) gets
    // "_1", "_2"... appended, so that every column of a join keeps a name.
    void addField(const QString& name, FieldType type, int size = 0, bool required = false, int precision = 0);
    void setFieldDefs(const FieldDefs& defs);
    const FieldDefs& fieldDefs() const { return m_defs; }

    void reserveRows(std::size_t rows) { m_rows.reserve(rows); }
    // Appends one row, one value per declared field in field order. Values
    // should already be in the canonical form of their field (FieldValue.h);
    // others are converted (ConversionError when they cannot be).
    void addRow(std::vector<QVariant> values);
    std::size_t rowCount() const { return m_rows.size(); }

    // Hands the rows over, leaving the builder empty.
    std::vector<std::vector<QVariant>> takeRows() { return std::move(m_rows); }

private:
    FieldDefs m_defs;
    std::vector<std::vector<QVariant>> m_rows;
};

enum class ChangeKind
{
    Insert,
    Modify,
    Delete
};

// One pending change of a dataset's change log. Value vectors hold one
// canonical value per field of UpdateTarget::fields, in field order.
struct Change
{
    ChangeKind kind = ChangeKind::Insert;
    // Modify and Delete: the row as the database holds it (as it was read, or
    // as last applied). The key of the WHERE clause comes from here, so that a
    // change to a key field updates the right row. Empty for Insert.
    std::vector<QVariant> oldValues;
    // Insert and Modify: the values to write. Empty for Delete.
    std::vector<QVariant> newValues;
    // Modify: true for each field whose value differs from oldValues; the
    // UPDATE sets only those. Empty for Insert and Delete.
    std::vector<bool> modified;
};

// Where the changes of a dataset go.
struct UpdateTarget
{
    // The query the rows were read with.
    QString commandText;
    // The table to change; empty: the provider takes the table of the query's
    // FROM clause.
    QString table;
    // Fields identifying a row; empty: the provider takes the table's primary key.
    QStringList keyFields;
    // The dataset's fields. Fields that are not columns of the table (joined or
    // computed columns) are not written by the provider.
    FieldDefs fields;
};

// What became of one change.
struct ChangeResult
{
    enum class Status
    {
        NotApplied, // not tried: the apply stopped before it
        Applied,
        Failed,
    };
    Status status = Status::NotApplied;
    // Failed: the database's message, shown to the user through the
    // reconcile handler.
    QString message;
    // Failed: the row as the database holds it now, when the provider read it
    // back (the "refresh" and "merge" answers use it); std::nullopt otherwise.
    std::optional<std::vector<QVariant>> storedValues;
};

// The source of a dataset's rows and the destination of its changes. The
// database layer implements it over a connection; tests fake it in memory.
class DataProvider
{
public:
    virtual ~DataProvider();

    // Runs `commandText` with `params` bound by name (each ":NAME" of the text
    // is a bound parameter; values are never pasted into the SQL) and streams
    // the result into `out`: every field with addField (name as the query
    // gives it, type, width of text columns, decimals and digits of NUMERIC
    // columns, required for NOT NULL columns), then every row with addRow,
    // forward-only. Failures throw platform::Error with the driver's text.
    //
    // Column types map to field types: CHAR -> FixedChar
    // (blank-padded as the server returns it), VARCHAR -> String, SMALLINT ->
    // SmallInt, INTEGER -> Integer, BIGINT -> LargeInt, NUMERIC/DECIMAL ->
    // Bcd (size = scale, precision = digits), FLOAT/DOUBLE PRECISION -> Float,
    // DATE -> Date, TIME -> Time, TIMESTAMP -> DateTime, BOOLEAN -> Boolean,
    // BLOB SUB_TYPE TEXT -> Memo, other BLOBs -> Blob. Row values are best
    // given in the canonical forms of FieldValue.h (Bcd as platform::Currency,
    // TIMESTAMP as QDateTime), which addRow then takes without conversion.
    virtual void fetch(const QString& commandText, const ParamList& params, DataSetBuilder& out) = 0;

    // Applies `changes` in their order with bound INSERT, UPDATE (of the
    // modified columns) and DELETE statements, identifying rows by the key
    // fields' old values, all in ONE transaction: the connection's active
    // transaction when the caller started one (the caller then commits or
    // rolls back), otherwise one of its own, committed at the end unless the
    // apply was stopped, and then rolled back.
    //
    // A change the database refuses, or an UPDATE/DELETE that finds no row, is
    // Failed with the database's message; the apply goes on with the next one
    // until the failures exceed `maxErrors` (-1: no limit; 0: the first failure
    // stops it). Changes after the stop are NotApplied.
    //
    // Returns one result per change, in the same order. Throws platform::Error
    // only when nothing could be tried (no connection, no transaction).
    virtual std::vector<ChangeResult> applyChanges(const UpdateTarget& target, const std::vector<Change>& changes,
                                                   int maxErrors) = 0;
};

} // namespace platform
