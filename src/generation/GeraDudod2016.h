#pragma once

#include "generation/ErrorLog.h"
#include "generation/FileFramework.h"
#include "generation/HostChannel.h"
#include "generation/JournalKeys.h"
#include "generation/RunState.h"
#include "platform/data/ClientDataSet.h"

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

// The two generation types, by their position in the type list.
enum class GenerationType
{
    Planejamento = 0, // "SUBANEXO I - PPA - LDO - LOA"
    Balancete = 1,    // "SUBANEXO II - BALANCETES"
};

class GeraDudod2016;

// One writer of a run's fixed order: the file code, the writer, and whether the
// writer is built (a code whose writer is not is never written).
struct WriterEntry
{
    QString code;
    void (GeraDudod2016::*writer)();
    bool available;
};

// The engine of the court-file generation (`TFrmGeraDudod2016` without its
// widgets): the run state, the record framework, the error log, the journal
// keys, the run itself and every file writer. One exists per process and
// outlives the generation window, which hosts each run (RunHost) and reads the
// state, the log and the file-choice lists from here.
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

    // Where the checks, the corrections and the cross-check plug in (RunHooks.h);
    // nullptr puts the default back.
    void setConfigurationChecks(std::unique_ptr<ConfigurationChecks> checks);
    void setDatabaseCorrections(std::unique_ptr<DatabaseCorrections> corrections);
    void setCrossCheckSetup(std::unique_ptr<CrossCheckSetup> setup);

    // ---- the run ("Confirmar")
    // Checks the input and the configuration, writes the files of the chosen
    // type in their fixed order, runs the after-checks, reports, zips and
    // records the run. Database and file errors are not caught.
    void BtnConfirmaClick(RunHost& host);

    // ---- tables the window shows
    platform::ClientDataSet& CdsLog() { return m_log.CdsLog(); }
    platform::ClientDataSet& CdsChaveLnc() { return m_keys.CdsChaveLnc(); }
    // The bank account by resource source cross-check (page "Erros dos Saldos").
    platform::ClientDataSet& CdsFR() { return m_cdsFR; }

    // ---- the record framework (FileFramework.h)
    bool Criar_Arquivo() { return m_files.Criar_Arquivo(); }
    bool VerificaSeFazArquivo() { return m_files.VerificaSeFazArquivo(); }
    void GravaLinha(const QString& Linha) { m_files.GravaLinha(Linha); }
    void Fechar_Arquivo(int Tambranco99) { m_files.Fechar_Arquivo(Tambranco99); }
    void ExecutaSQL(const QString& VarSQL, platform::ClientDataSet& CdsData, const SqlParams& params = {})
    {
        m_files.ExecutaSQL(VarSQL, CdsData, params);
    }
    void Incrementa() { m_files.Incrementa(); }
    int QuantasLin(const QString& NomeDoArquivo) { return m_files.QuantasLin(NomeDoArquivo); }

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
    // Packs PathTXT into PathTXT + Nome + ".ZIP" (the archive inside the folder
    // it packs). A failure leaves no archive; the run reports it afterwards.
    void Zipar(const QString& Nome);
    // Records the run in log_prestacao_contas through DM.CDSLOGSICOM.
    void LOG_GERACAO_DUDOD(const QString& Exercicio, const QString& Mes, const QString& EMPRESA);

    // ---- the writers, in the run's fixed orders
    static const std::vector<WriterEntry>& writers(GenerationType type);
    // Whether the writer of the code (the first three letters of a file-choice
    // item) is built; a code without one cannot be ticked.
    static bool writerAvailable(GenerationType type, const QString& code);
    // The items of the file-choice list of the type (CheckPPA, CheckBal), in order.
    static QStringList fileChoiceItems(GenerationType type);

    // Planning files
    void ANEXO_I_IDE();
    void ANEXO_I_ORGAO();
    void ANEXO_I_ISI();
    void ANEXO_I_UOC();
    void ANEXO_I_LPP();
    void ANEXO_I_PRO();
    void ANEXO_I_AMP();
    void ANEXO_I_LDO();
    void ANEXO_I_LOC();
    void ANEXO_I_REC();
    void ANEXO_I_DSP();

    // Monthly files
    void ANEXO_II_IDE();
    void ANEXO_II_ORGAO();
    void ANEXO_II_ISI();
    void ANEXO_II_UOC();
    void ANEXO_II_REC();
    void ANEXO_II_ARE();
    void ANEXO_II_AOC();
    void ANEXO_II_COB();
    void ANEXO_II_EMP();
    void ANEXO_II_ANL();
    void ANEXO_II_EOC();
    void ANEXO_II_LQD();
    void ANEXO_II_ALQ();
    void ANEXO_II_EXT();
    void ANEXO_II_AEX();
    void ANEXO_II_OPS();
    void ANEXO_II_AOP();
    void ANEXO_II_RSP();
    void ANEXO_II_CON();
    void ANEXO_II_CVC();
    void ANEXO_II_ECL();
    void ANEXO_II_DFR();
    void ANEXO_II_DIC();
    void ANEXO_II_DCL();
    void ANEXO_II_PAR();
    void ANEXO_II_PCT();
    void ANEXO_II_TRB();
    void ANEXO_II_TFR();
    void ANEXO_II_AAL();
    void ANEXO_II_ABL();
    void ANEXO_II_ARP();
    void ANEXO_II_DMR();
    void ANEXO_II_DSI();
    void ANEXO_II_HBL();
    void ANEXO_II_HML();
    void ANEXO_II_JGL();
    void ANEXO_II_LNC();
    void ANEXO_II_PRL();
    void ANEXO_II_RPL();
    void ANEXO_II_CTB();

private:
    // Steps of the run (GeraDudod2016Run.cpp, GeraDudod2016Steps.cpp).
    bool checkInput(RunHost& host);
    void saveSettings(RunHost& host);
    void readOptions();
    void setEntity(RunHost& host, bool monthly);
    void setPeriod(RunHost& host, bool monthly);
    bool checkMonthlyInput(RunHost& host);
    void startWriting(RunHost& host);
    void runWriters(GenerationType type);
    void openJournal(RunHost& host);
    void Conferencias();
    void reportResult(RunHost& host, bool monthly);
    void cleanUpZip();
    void saveLog();
    QString programFile(const QString& name) const;

    // A file of the court layout that holds no data: its trailer alone.
    void writeTrailerOnly(const QString& code, const QString& description, int blanks);

    app::TDM& m_dm;
    RunState m_state;
    HostChannel m_channel;
    ErrorLog m_log;
    JournalKeys m_keys;
    FileFramework m_files;
    platform::ClientDataSet m_cdsFR;
    std::unique_ptr<ConfigurationChecks> m_checks;
    std::unique_ptr<DatabaseCorrections> m_corrections;
    std::unique_ptr<CrossCheckSetup> m_crossCheck;
};

} // namespace generation
