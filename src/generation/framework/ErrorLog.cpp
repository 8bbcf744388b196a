/*
 * Keeps the run's problem table, CdsLog, and a hash of keys for every row already in it, so a
 * repeated problem is counted instead of stored again. create must run first: it defines the eight
 * fields and empties both the table and the hash. Log reads and clears the shared run state's
 * warning flag, sets its problem type, and updates the error counters that the file framework
 * later reads per file. record is the same entry point with the severity passed as an argument.
 */
#include "generation/framework/ErrorLog.h"

#include "generation/RunHost.h"
#include "generation/RunState.h"
#include "generation/framework/HostChannel.h"

#include <QDate>
#include <QTime>

namespace generation {

using platform::FieldType;

namespace {

constexpr int kStatusWidth = 11;
constexpr int kFileWidth = 50;
constexpr int kItemWidth = 50;
constexpr int kTextWidth = 5000;

// The four texts as the table holds them (cut to their fields), so that the
// hash finds exactly the rows a look-up of the table would.
QString keyOf(const QString& status, const QString& file, const QString& item, const QString& description)
{
    // The unit separator keeps "AB" plus "C" distinct from "A" plus "BC", as long as the texts
    // themselves never contain that character.
    const QChar separator(u'\x1f');
    return status.left(kStatusWidth) + separator + file.left(kFileWidth) + separator + item.left(kItemWidth) +
           separator + description.left(kTextWidth);
}

} // namespace

ErrorLog::ErrorLog(RunState& state, HostChannel& channel)
    : m_state(state), m_channel(channel), m_cdsLog(QStringLiteral("CdsLog"))
{
}

void ErrorLog::create()
{
    // The table is closed before its field definitions change. The hash is cleared with it, so
    // problems from the previous log no longer count as duplicates; m_rowsAdded is not reset.
    m_cdsLog.close();
    platform::FieldDefs& defs = m_cdsLog.fieldDefs();
    defs.clear();
    defs.add(QStringLiteral("STATUS"), FieldType::FixedChar, kStatusWidth);
    defs.add(QStringLiteral("TIPOARQUIVO"), FieldType::FixedChar, kFileWidth);
    defs.add(QStringLiteral("ARQUIVO"), FieldType::FixedChar, kItemWidth);
    defs.add(QStringLiteral("REGISTRO"), FieldType::Integer);
    defs.add(QStringLiteral("DESCRICAO"), FieldType::FixedChar, kTextWidth);
    defs.add(QStringLiteral("RESOLVER"), FieldType::FixedChar, kTextWidth);
    defs.add(QStringLiteral("DATA"), FieldType::Date);
    defs.add(QStringLiteral("HORA"), FieldType::Time);
    m_cdsLog.createDataSet();
    m_cdsLog.emptyDataSet();
    m_logged.clear();
}

void ErrorLog::Log(const QString& TIPOARQUIVO, const QString& ARQUIVO, const QString& DESCRICAO,
                   const QString& RESOLVER, int REGISTRO)
{
    RunState& s = m_state;
    const bool warning = s.Advertencia;
    s.TipoERRO = warning ? QStringLiteral("ADVERTENCIA") : QStringLiteral("ERRO");

    // The key includes the status but not REGISTRO. The same problem is therefore stored once as a
    // warning and once as an error, but only once across different record numbers.
    const QString key = keyOf(s.TipoERRO, TIPOARQUIVO, ARQUIVO, DESCRICAO);
    if (m_logged.contains(key)) {
        // A duplicate only raises the ignored counter and its label ("1 Erro", "2 Erros"); nothing
        // is added to the table.
        ++s.ErroIgnorado;
        m_channel.host().setLabel(RunLabel::LabErroIgnorado,
                                  QString::number(s.ErroIgnorado) +
                                      (s.ErroIgnorado > 1 ? QStringLiteral(" Erros Ignorados Duplicados.")
                                                          : QStringLiteral(" Erro Ignorados Duplicados.")));
    } else {
        // Warnings are stored but not counted. QtdErros is the per-file count that decides whether
        // the finished file is shown as having errors.
        if (!warning) {
            ++s.ErrosGeral;
            ++s.QtdErros;
            m_channel.host().setLabel(RunLabel::LabContaErros,
                                      QString::number(s.ErrosGeral) + (s.ErrosGeral > 1
                                                                           ? QStringLiteral(" Erros Encontrados.")
                                                                           : QStringLiteral(" Erro Encontrado.")));
        }
        m_cdsLog.append();
        m_cdsLog.fieldByName(QStringLiteral("STATUS")).setAsString(s.TipoERRO);
        m_cdsLog.fieldByName(QStringLiteral("TIPOARQUIVO")).setAsString(TIPOARQUIVO);
        m_cdsLog.fieldByName(QStringLiteral("ARQUIVO")).setAsString(ARQUIVO);
        m_cdsLog.fieldByName(QStringLiteral("REGISTRO")).setAsInteger(REGISTRO);
        m_cdsLog.fieldByName(QStringLiteral("DESCRICAO")).setAsString(DESCRICAO);
        m_cdsLog.fieldByName(QStringLiteral("RESOLVER")).setAsString(RESOLVER);
        m_cdsLog.fieldByName(QStringLiteral("DATA")).setAsDate(QDate::currentDate());
        const QTime now = QTime::currentTime();
        // The time is stored to the second; the milliseconds are dropped.
        m_cdsLog.fieldByName(QStringLiteral("HORA")).setAsTime(QTime(now.hour(), now.minute(), now.second()));
        m_cdsLog.post();
        m_logged.insert(key);
        ++m_rowsAdded;
    }
    // The counters and the grid repaint at the pace of the rest of the run
    // (HostChannel), not with every problem: a repaint costs milliseconds, and
    // a run may log thousands of problems.
    m_channel.processEvents();
    // Cleared on both branches, so every call defaults to an error unless the flag is set again
    // before it.
    s.Advertencia = false;
}

void ErrorLog::record(Severity severity, const QString& TIPOARQUIVO, const QString& ARQUIVO, const QString& DESCRICAO,
                      const QString& RESOLVER, int REGISTRO)
{
    // Log clears the flag again before it returns.
    m_state.Advertencia = severity == Severity::Warning;
    Log(TIPOARQUIVO, ARQUIVO, DESCRICAO, RESOLVER, REGISTRO);
}

void ErrorLog::saveToFile(const QString& path)
{
    m_cdsLog.saveToFile(path);
}

} // namespace generation
