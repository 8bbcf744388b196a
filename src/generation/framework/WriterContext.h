#pragma once

#include "generation/RunContext.h"
#include "generation/framework/CheckContext.h"
#include "generation/framework/FileFramework.h"
#include "generation/framework/RecordWriter.h"
#include "generation/framework/WriterQuery.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/Currency.h"

#include <QHash>
#include <memory>
#include <vector>

namespace generation {

class CrossCheck;
class ErrorLog;
class HostChannel;
class JournalKeys;
struct JournalCriterion;
struct RunState;

// What the run lends a writer for its file: the run's context, the records of
// the open file, the error log (as an issue sink on the record about to be
// written), the journal keys, the cross-check, the progress shown on the
// window, and the writer's own queries. Nothing else of the run is reachable
// from a writer.
class WriterContext : public CheckContext
{
public:
    // The parts of the run a context uses; `keys` and `crossCheck` may be
    // absent (a planning run has neither).
    struct Parts
    {
        const RunContext& run;
        RunState& state;
        FileFramework& file;
        ErrorLog& log;
        HostChannel& channel;
        QuerySource& queries;
        JournalKeys* keys = nullptr;
        CrossCheck* crossCheck = nullptr;
    };

    explicit WriterContext(const Parts& parts);
    ~WriterContext() override;
    WriterContext(const WriterContext&) = delete;
    WriterContext& operator=(const WriterContext&) = delete;

    const RunContext& run() const override { return m_run; }

    // ---- records of the open file
    // Writes one record of `layout` (RecordWriter::write).
    template <std::size_t N> void write(const RecordLayout<N>& layout, std::initializer_list<FieldValue> values)
    {
        m_records.write(layout, values);
    }
    template <std::size_t N> void write(const RecordLayout<N>& layout, std::span<const FieldValue> values)
    {
        m_records.write(layout, values);
    }
    // The sequence number the next record gets: the line a problem of the
    // record being checked is logged on.
    int sequence() const;
    // The file's name as the log names it ("AAL0616.TXT").
    QString fileName() const;
    // The last line written (the journal keys take their key from it).
    QString lastLine() const;

    // ---- the error log, on the record about to be written
    void report(Severity severity, const QString& field, const QString& description, const QString& where) override;
    // The same on a given line of the file, for a check that names the file
    // rather than the record about to be written.
    void reportOnLine(int line, Severity severity, const QString& field, const QString& description,
                      const QString& where);
    // An error of the whole file rather than of one record: logged on line 0.
    void fileError(const QString& field, const QString& description, const QString& where);
    // An error on the record about to be written that the log names under
    // `file` (a file's code, "LNC") instead of the file's name.
    void errorIn(const QString& file, const QString& field, const QString& description, const QString& where);

    // ---- queries
    // Starts the record type of `layout`: its description goes to the window
    // and the SQL echo. For a record type written without a query.
    template <std::size_t N> void beginRecordType(const RecordLayout<N>& layout)
    {
        beginRecordType(layout.description);
    }
    void beginRecordType(std::string_view description);
    void beginRecordType(const QString& description);
    // Starts the record type of `layout` and runs its main query: the rows,
    // on their first; the file's progress bar gets one part per row.
    template <std::size_t N>
    platform::ClientDataSet& open(const RecordLayout<N>& layout, const WriterQuery& query, const SqlParams& params = {})
    {
        beginRecordType(layout.description);
        platform::ClientDataSet& rows = open(query, params);
        setProgressTotal(rows.recordCount());
        return rows;
    }
    // Runs a further query (the rows of one record, a lookup) into the
    // query's own dataset, which it keeps until the writer ends; on its first row.
    platform::ClientDataSet& open(const WriterQuery& query, const SqlParams& params = {});
    // A lookup of a validator: the query's own dataset, without echo.
    platform::ClientDataSet& lookup(const WriterQuery& query, const SqlParams& params = {}) override;

    // ---- progress
    void setProgressTotal(int parts);
    // One row done: the file's bar a part further; lets window messages run.
    void step();
    // Moves `rows` to its next row and steps (`Incrementa`).
    void next(platform::ClientDataSet& rows);
    // Both throw RunStopped when the user stopped the run meanwhile.

    // ---- the archive
    // A document the court receives with the run's files (the text of a law
    // that the user put in the output folder, found by the writer): the
    // archive takes it with the files the run wrote; it stays in the folder.
    void attach(const QString& path);

    // ---- what earlier writers of the run did
    // Notes that this writer did `what` in this run ("AMP wrote an action"),
    // for a later writer of the same run to ask.
    void mark(const QString& what);
    bool marked(const QString& what) const;

    // ---- journal keys and cross-check
    // Notes, for each journal entry that `criterion` selects, the file number
    // and the first `length` characters of the last line written (`GravaLNC`).
    // Does nothing when the run keeps no journal keys.
    void GravaLNC(const QString& criterion, const QString& fileNumber, int length);
    // The same, with the entries found through the journal's index by the
    // criterion's operation column (JournalKeys.h); the last line is then
    // forgotten (VsLinha cleared), as the budget-execution writers do.
    void GravaLNC(const JournalCriterion& criterion, const QString& fileNumber, int length);
    // The same for several criteria, each on the same last line (a transfer
    // notes the entries of both its accounts), which is forgotten after them.
    void GravaLNC(const std::vector<JournalCriterion>& criteria, const QString& fileNumber, int length);
    // The key noted first for the journal entry numbered `VsSequencia`: the
    // two-digit file number and the key of the record that caused it, or "00"
    // when none was noted or the run keeps no journal keys.
    QString Obter_Chave_Arquivo(const QString& VsSequencia) const;
    // Adds an amount to the bank account by resource source cross-check;
    // nothing when the run keeps none.
    void GravarARQ_FR_Comparativo(const QString& Banco, const QString& Agencia, const QString& Conta, const QString& DV,
                                  const QString& TC, const QString& FR, const QString& TIPO, const QString& Registro,
                                  platform::Currency Valor);

private:
    friend class RecordLine;
    // A line built field by field (RecordLine), written as it is.
    void writeLine(const QString& line);
    platform::ClientDataSet& datasetOf(const WriterQuery& query);

    const RunContext& m_run;
    RunState& m_state;
    FileFramework& m_file;
    ErrorLog& m_log;
    HostChannel& m_channel;
    QuerySource& m_queries;
    JournalKeys* m_keys;
    CrossCheck* m_crossCheck;
    RecordWriter m_records;
    QHash<QString, std::shared_ptr<platform::ClientDataSet>> m_datasets;
};

} // namespace generation
