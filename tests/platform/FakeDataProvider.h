/*
 * Tests fill fields, keyFields and table, then the dataset under test calls fetch, which records
 * the command and its parameters and replays every stored row, and applyChanges, which plays each
 * change against a copy of the table. The copy replaces table only when the batch ends within the
 * error limit. The refuse hook forces a failure without touching the copy, and readBackStoredRow
 * makes a failure carry the row as the copy holds it. lastTarget, lastChanges and applyCalls let a
 * test check what was sent.
 */
#pragma once

// An in-memory database table behind the DataProvider interface, for tests of
// ClientDataSet. It keeps the contract the database layer keeps: rows found
// by the key fields' old values, all changes of one apply in one transaction,
// rolled back when the failures exceed maxErrors.
#include "platform/data/DataProvider.h"
#include "platform/data/FieldValue.h"
#include "platform/data/Params.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace testsupport {

class FakeDataProvider : public platform::DataProvider
{
public:
    using Row = std::vector<QVariant>;

    platform::FieldDefs fields;
    std::vector<Row> table;
    // Each name must be one of the names in fields, because find uses its position there to index
    // both the stored row and the key row.
    QStringList keyFields;

    // Refuses a change with the returned message (empty: accepted).
    std::function<QString(const platform::Change&)> refuse;
    // Whether a refused change comes back with the row as stored.
    bool readBackStoredRow = false;

    // What the dataset asked.
    QString lastCommandText;
    QVariantMap lastParams;
    platform::UpdateTarget lastTarget;
    std::vector<platform::Change> lastChanges;
    int applyCalls = 0;

    void fetch(const QString& commandText, const platform::ParamList& params, platform::DataSetBuilder& out) override
    {
        lastCommandText = commandText;
        lastParams.clear();
        for (int i = 0; i < params.count(); ++i)
            lastParams.insert(params.at(i).name(), params.at(i).value());
        out.setFieldDefs(fields);
        for (const Row& r : table)
            out.addRow(r);
    }

    std::vector<platform::ChangeResult> applyChanges(const platform::UpdateTarget& target,
                                                     const std::vector<platform::Change>& changes,
                                                     int maxErrors) override
    {
        ++applyCalls;
        lastTarget = target;
        lastChanges = changes;
        // Changes land on this copy, so a batch that stops leaves table exactly as it was before
        // the call.
        std::vector<Row> working = table;
        std::vector<platform::ChangeResult> results(changes.size());
        int failures = 0;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // A negative maxErrors never stops the loop. With maxErrors 0, the first failure makes
            // failures 1, which is greater than 0, so no later change is tried and its result
            // stays default-constructed.
            if (maxErrors >= 0 && failures > maxErrors)
                break;
            // The hook runs before applyOne, so a refused change never reaches the working rows.
            QString message = refuse ? refuse(changes[i]) : QString();
            if (message.isEmpty())
                message = applyOne(working, changes[i]);
            if (message.isEmpty()) {
                results[i].status = platform::ChangeResult::Status::Applied;
            } else {
                results[i].status = platform::ChangeResult::Status::Failed;
                results[i].message = message;
                if (readBackStoredRow) {
                    // An insert has no old values, so its row is looked up by the key in its new
                    // values.
                    const Row& key =
                        changes[i].kind == platform::ChangeKind::Insert ? changes[i].newValues : changes[i].oldValues;
                    const int at = find(working, key);
                    if (at >= 0)
                        results[i].storedValues = working[static_cast<std::size_t>(at)];
                }
                ++failures;
            }
        }
        // This check is repeated after the loop because the change that pushes failures past the
        // limit may be the last one. For example, with maxErrors 1 and two failures, 2 > 1, so
        // table is kept.
        const bool stopped = maxErrors >= 0 && failures > maxErrors;
        if (!stopped)
            table = std::move(working);
        return results;
    }

    // Returns the index of the first row whose key fields all compare equal under their field
    // type, or -1. With no key fields, every row matches, so the first row is returned.
    int find(const std::vector<Row>& rows, const Row& key) const
    {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            bool same = true;
            for (const QString& k : keyFields) {
                const int c = fields.indexOf(k);
                same = same && platform::fieldvalue::compare(rows[r][static_cast<std::size_t>(c)],
                                                             key[static_cast<std::size_t>(c)], fields.at(c).type) == 0;
            }
            if (same)
                return static_cast<int>(r);
        }
        return -1;
    }

private:
    // Returns an empty string on success, or a message in the database's words that applyChanges
    // reports as the failure.
    QString applyOne(std::vector<Row>& rows, const platform::Change& c) const
    {
        using platform::ChangeKind;
        if (c.kind == ChangeKind::Insert) {
            if (find(rows, c.newValues) >= 0)
                return QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint");
            rows.push_back(c.newValues);
            return QString();
        }
        const int at = find(rows, c.oldValues);
        if (at < 0)
            return QStringLiteral("Record not found or changed by another user");
        if (c.kind == ChangeKind::Delete) {
            rows.erase(rows.begin() + at);
            return QString();
        }
        // Only columns flagged in modified take the new value; the rest keep what the row holds,
        // even if newValues differs there.
        for (std::size_t i = 0; i < c.modified.size(); ++i) {
            if (c.modified[i])
                rows[static_cast<std::size_t>(at)][i] = c.newValues[i];
        }
        return QString();
    }
};

} // namespace testsupport
