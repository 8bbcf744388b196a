#pragma once

#include "generation/RunContext.h"
#include "generation/RunRequest.h"
#include "generation/RunState.h"
#include "generation/WriterRegistry.h"
#include "generation/framework/ErrorLog.h"
#include "generation/framework/FileFramework.h"
#include "generation/framework/HostChannel.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/RunProfile.h"
#include "platform/data/ClientDataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace app {
class TDM;
}

namespace generation {

class ConfigurationChecks;
class CrossCheckSetup;
class DatabaseCorrections;
class RunHost;

// The engine of the court-file generation (`TFrmGeraDudod2016` without its
// widgets): the run state, the record framework, the error log, the journal
// keys and the run itself, which calls the writers of the registry
// (WriterRegistry.h) in their order. One exists per process and outlives the
// generation window, which hosts each run (RunHost) and reads the state, the
// log and the file-choice lists from here.
class GeraDudod2016
{
public:
    explicit GeraDudod2016(app::TDM& dm);
    ~GeraDudod2016();
    GeraDudod2016(const GeraDudod2016&) = delete;
    GeraDudod2016& operator=(const GeraDudod2016&) = delete;

    RunState& state() { return m_state; }
    const RunState& state() const { return m_state; }
    app::TDM& dm() const { return m_dm; }

    // The window the run reports to; the run takes the one it is given. It
    // must stay alive while a run uses it, or be replaced with nullptr.
    void setHost(RunHost* host) { m_channel.setHost(host); }
    RunHost& host() const { return m_channel.host(); }
    // Lets pending window messages run: at most every few tens of
    // milliseconds, or at once with `force`.
    void processEvents(bool force = false) { m_channel.processEvents(force); }

    // Where the checks, the corrections and the cross-check plug in
    // (RunHooks.h). The engine makes its own at construction: the
    // configuration checks (VerificaConfiguracao), the database corrections
    // (AjustesBaseDados) and the bank account by resource source cross-check
    // (FonteRecursoComparativo). Tests put others in their place; nullptr
    // leaves the step out of the run.
    void setConfigurationChecks(std::unique_ptr<ConfigurationChecks> checks);
    void setDatabaseCorrections(std::unique_ptr<DatabaseCorrections> corrections);
    void setCrossCheckSetup(std::unique_ptr<CrossCheckSetup> setup);

    // ---- measuring (the generation benchmark)
    // The runs add what their steps and writers cost to `profile` (nullptr,
    // the default: nothing is measured). It must outlive the runs.
    void setProfile(RunProfile* profile) { m_profile = profile; }

    // ---- the run ("Confirmar")
    // Checks the input and the configuration, writes the files of the chosen
    // type in their fixed order, runs the after-checks, reports, zips and
    // records the run. Database and file errors are not caught. The run keeps
    // the database it began on (app::MainConnection::Hold): when its
    // connection is lost and KLAV.INI now names another database, it ends in
    // app::DatabaseChangedError, leaves none of its text files and records
    // nothing.
    void BtnConfirmaClick(RunHost& host);

    // ---- tables the window shows
    platform::ClientDataSet& CdsLog() { return m_log.CdsLog(); }
    platform::ClientDataSet& CdsChaveLnc() { return m_keys.CdsChaveLnc(); }
    // The bank account by resource source cross-check (page "Erros dos Saldos").
    platform::ClientDataSet& CdsFR() { return m_cdsFR; }

    // ---- the record framework (FileFramework.h)
    bool Criar_Arquivo() { return m_files.Criar_Arquivo(); }
    void GravaLinha(const QString& Linha) { m_files.GravaLinha(Linha); }
    void Fechar_Arquivo(int Tambranco99) { m_files.Fechar_Arquivo(Tambranco99); }
    int QuantasLin(const QString& NomeDoArquivo) { return m_files.QuantasLin(NomeDoArquivo); }

    // ---- what the user asked for: read from the window once when a run
    // starts and fixed until it ends; outside a run (a check or a writer run
    // on its own) the window's input as it is now.
    const RunRequest& request() const;

    // ---- the run's context, read by every check and writer
    const RunContext& context() const { return m_context; }
    // The same to set: the run's own steps as they derive it, the window's
    // entity list before a run (the checks of the month list read it), and
    // tests that run a writer on its own.
    RunContext& context() { return m_context; }
    // Runs the writer of `code` as the run calls it: when it is built, ticked
    // and the run was not stopped, its file is started, written and closed.
    // The files ticked on the window are read first; the rest of the context
    // is what the last run (or a test) set.
    void runWriter(GenerationType type, const QString& code);

    // ---- the error log (ErrorLog.h)
    void Log(const QString& TIPOARQUIVO, const QString& ARQUIVO, const QString& DESCRICAO, const QString& RESOLVER,
             int REGISTRO)
    {
        m_log.Log(TIPOARQUIVO, ARQUIVO, DESCRICAO, RESOLVER, REGISTRO);
    }
    // Defines the log anew, empty (step 9 of the run; tests).
    void criarLog() { m_log.create(); }

    // ---- the journal keys (JournalKeys.h)
    void GravaLNC(const QString& VsCriterio, const QString& VsArquivo, const QString& VsTamanho)
    {
        m_keys.GravaLNC(VsCriterio, VsArquivo, VsTamanho);
    }
    QString Obter_Chave_Arquivo(const QString& VsSequencia) const { return m_keys.Obter_Chave_Arquivo(VsSequencia); }
    // Defines the key table anew, empty (step 16 of the run; tests).
    void criarChaveLnc() { m_keys.create(); }

    // ---- operations of the run
    // Packs the files this run completed, and the documents its writers named
    // for the court, into PathTXT + Nome + ".ZIP" (inside the folder); nothing
    // else of the folder goes in. The archive replaces an older one only once
    // it is complete. False when it could not be made (the older archive then
    // stays as it was); the run reports it afterwards.
    bool Zipar(const QString& Nome);
    // Records the run in log_prestacao_contas through DM.CDSLOGSICOM.
    void LOG_GERACAO_DUDOD(const QString& Exercicio, const QString& Mes, const QString& EMPRESA);

    // ---- the file-choice lists (the registry's)
    static bool writerAvailable(GenerationType type, const QString& code)
    {
        return registry::writerAvailable(type, code);
    }
    static QStringList fileChoiceItems(GenerationType type) { return registry::fileChoiceItems(type); }

private:
    // The run of BtnConfirmaClick, under its hold on the connection.
    void confirm(RunHost& host);
    // Steps of the run (GeraDudod2016Run.cpp, GeraDudod2016Steps.cpp).
    bool checkInput(RunHost& host);
    void saveSettings();
    void readOptions();
    void setEntity(bool monthly);
    void setPeriod(bool monthly);
    bool checkMonthlyInput(RunHost& host);
    // Sets PathTXT and ArqZIP, makes the folder and tries writing
    // in it; false, after the message naming the folder, when it cannot.
    bool prepareOutputFolder(RunHost& host, bool monthly);
    // The end of a run the user stopped: nothing packed or recorded, the
    // previous log left as it was, the message that says so.
    void endStopped(RunHost& host);
    void startWriting(RunHost& host);
    // Removes from PathTXT what an earlier run of the same type, killed
    // midway, left there: the temporary file of any of its court files, and
    // the completed files this run is to write. Nothing else of the folder.
    // And from the program folder the temporaries of its own tables' saves.
    void removeKilledRunFiles();
    void runWriters(GenerationType type);
    void runEntry(const WriterEntry& entry);
    void writeEntry(const WriterEntry& entry);
    // The type and the files ticked, from the request.
    void chooseFiles(GenerationType type);
    void openJournal();
    void Conferencias();
    void reportResult(RunHost& host, bool monthly);
    void cleanUpZip();
    void saveLog();
    QString programFile(const QString& name) const;
    // Measures a scope of the run into a profile's figures (nothing without a profile).
    class Measure;
    WorkCounters counters() const;
    WorkFigures* stepFigures(const char* name);

    app::TDM& m_dm;
    RunState m_state;
    mutable RunRequest m_request;
    bool m_inRun = false;
    // The run has told its result: its files are whole and stay, whatever
    // happens to the run's row afterwards.
    bool m_resultTold = false;
    RunContext m_context;
    HostChannel m_channel;
    ErrorLog m_log;
    JournalKeys m_keys;
    FileFramework m_files;
    platform::ClientDataSet m_cdsFR;
    bool m_zipped = false;
    std::unique_ptr<ConfigurationChecks> m_checks;
    std::unique_ptr<DatabaseCorrections> m_corrections;
    std::unique_ptr<CrossCheckSetup> m_crossCheck;
    RunProfile* m_profile = nullptr;
};

// Why a run cannot write its files into `folder`: the Portuguese message
// naming it, or an empty text when the folder exists (it is made when
// missing) and takes a file.
QString outputFolderProblem(const QString& folder);

} // namespace generation
