#pragma once

#include "generation/framework/IssueSink.h"
#include "platform/data/ClientDataSet.h"

#include <QSet>
#include <QString>
#include <cstdint>

namespace generation {

class HostChannel;
struct RunState;

// The run's error log: every problem that the configuration checks and the
// writers find, with the place where the user corrects it. A problem already
// in the log (same status, file, item and description) is counted as an
// ignored duplicate and not added again; the test looks the problem up in a
// hash of the logged ones, so a run that logs thousands of rows stays fast.
class ErrorLog
{
public:
    ErrorLog(RunState& state, HostChannel& channel);

    // The table CdsLog, as the log grid shows it and "LOG_ERROS.XML" keeps it.
    platform::ClientDataSet& CdsLog() { return m_cdsLog; }

    // Defines CdsLog anew with its eight fields and opens it empty.
    void create();

    // Records one problem: an error, or a warning when the run state's
    // `Advertencia` is set; `Advertencia` is cleared by every call.
    void Log(const QString& TIPOARQUIVO, const QString& ARQUIVO, const QString& DESCRICAO, const QString& RESOLVER,
             int REGISTRO);

    // The same, with the problem's severity given instead of `Advertencia`.
    void record(Severity severity, const QString& TIPOARQUIVO, const QString& ARQUIVO, const QString& DESCRICAO,
                const QString& RESOLVER, int REGISTRO);

    // Saves the whole log in the XML data-packet format.
    void saveToFile(const QString& path);

    // Rows added since the engine began, over every run (for measuring).
    std::uint64_t rowsAdded() const { return m_rowsAdded; }

private:
    RunState& m_state;
    HostChannel& m_channel;
    platform::ClientDataSet m_cdsLog;
    QSet<QString> m_logged;
    std::uint64_t m_rowsAdded = 0;
};

} // namespace generation
