#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "generation/FonteRecursoComparativo.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHooks.h"
#include "generation/RunHost.h"
#include "generation/TabelaReferencia.h"
#include "generation/framework/Writer.h"
#include "generation/framework/WriterContext.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/files/FileLookup.h"

#include <QDate>
#include <chrono>
#include <QDir>
#include <QFileInfo>

// The run of "Confirmar", step by step. "Ends" means the run returns at once;
// what the earlier steps saved or corrected stays.
namespace generation {

using platform::MessageType;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

} // namespace

// What a scope of the run cost, added to a profile's figures when it ends.
class GeraDudod2016::Measure
{
public:
    Measure(const GeraDudod2016& run, WorkFigures* into) : m_run(run), m_into(into)
    {
        if (m_into)
            m_start = m_run.counters();
    }
    ~Measure()
    {
        if (m_into)
            m_run.counters().addSince(m_start, *m_into);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

private:
    const GeraDudod2016& m_run;
    WorkFigures* m_into;
    WorkCounters m_start;
};

WorkCounters GeraDudod2016::counters() const
{
    WorkCounters c;
    c.nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    if (m_dm.Conexao.connected()) {
        platform::db::Connection& connection = m_dm.Conexao.connection();
        c.prepares = connection.prepareCount();
        c.executions = connection.executionCount();
        c.fetches = connection.fetchCount();
        c.transactions = connection.transactionCount();
        const platform::db::Connection::RecordReads reads = connection.recordReads();
        c.sequentialReads = reads.sequential;
        c.indexedReads = reads.indexed;
    }
    c.windowMessages = m_channel.messageRuns();
    c.logRows = m_log.rowsAdded();
    return c;
}

WorkFigures* GeraDudod2016::stepFigures(const char* name)
{
    return m_profile ? &m_profile->step(QString::fromLatin1(name)).work : nullptr;
}

void GeraDudod2016::BtnConfirmaClick(RunHost& host)
{
    // The run reads one database from its first statement to its last: a
    // year changed in KLAV.INI meanwhile waits for the run's end.
    const app::MainConnection::Hold sameDatabase(m_dm.Conexao);
    try {
        confirm(host);
    } catch (const app::DatabaseChangedError&) {
        // The connection was lost and KLAV.INI names another database now:
        // the files read so far come from the run's database, but the run is
        // not whole, so none of them stays (nor its temporary) and no row
        // records it. An archive already made, and the files of a run that
        // told its result, stay: every file in them was read from the run's
        // database.
        m_files.abandon();
        m_files.discardUnpublished();
        if (!m_resultTold)
            for (const QString& path : m_files.completedFiles())
                QFile::remove(path);
        throw;
    } catch (...) {
        // With the zip option the finished files wait under their temporary
        // names for the archive; a run that ends by an error leaves them under
        // their own names instead, on the disk, as a run without the option
        // does.
        try {
            m_files.publishCompleted();
        } catch (...) {
            // The error under way is the one the user is told.
        }
        throw;
    }
}

void GeraDudod2016::confirm(RunHost& host)
{
    setHost(&host);
    RunState& s = m_state;
    const Measure whole(*this, m_profile ? &m_profile->total : nullptr);
    // The court's tables are read once in the run, not once per code asked.
    const TabelasDaExecucao tabelas;

    // 1. Reset. A stop pressed before this run belongs to no run.
    s.QtdErros = 0;
    s.ErroIgnorado = 0;
    s.ErrosGeral = 0;
    s.TipoERRO.clear();
    s.marks.clear();
    s.Fechar = false;
    m_files.startRun();
    m_resultTold = false;
    // The window's widgets, read once: nothing later reads them again.
    m_request = host.request();
    const RunRequest& request = m_request;
    struct InRun
    {
        bool& flag;
        explicit InRun(bool& f) : flag(f) { flag = true; }
        ~InRun() { flag = false; }
    } inRun(m_inRun);

    // 2 and 3. Type and folder; at least one file ticked.
    if (!checkInput(host))
        return;
    const bool monthly = request.monthly();
    // What the run is about starts anew from the request: the files, and for
    // a monthly run the entity, which the checks below read.
    m_context = RunContext{};
    chooseFiles(monthly ? GenerationType::Balancete : GenerationType::Planejamento);
    if (monthly)
        m_context.setEntity(request.entityNumber());

    // 4. Settings.
    saveSettings();

    // 5. Screen.
    host.setLabel(RunLabel::LabContaErros, QStringLiteral("..."));
    host.setLabel(RunLabel::LabErroIgnorado, QStringLiteral("..."));
    host.showMainPage();
    host.clearSqlPage();

    // 6. Configuration checks, first group.
    if (m_checks) {
        const Measure checking(*this, stepFigures("checks"));
        if (!m_checks->firstGroup(*this))
            return;
    }

    // 7. Options.
    readOptions();

    // 8. Configuration checks, second group.
    if (monthly && m_checks) {
        const Measure checking(*this, stepFigures("checks"));
        if (!m_checks->secondGroup(*this))
            return;
    }

    // 10 and 11. Entity and period.
    setEntity(monthly);
    setPeriod(monthly);

    // The output folder, made and tried before anything is corrected or saved:
    // a run that cannot write its files changes nothing.
    if (!prepareOutputFolder(host, monthly))
        return;

    // 9. Error log, empty. The previous "LOG_ERROS.XML" stays on disk until
    // the run ends with a log of its own: a run stopped, failed or killed
    // before leaves it as it was.
    m_log.create();

    // 12. Database corrections.
    if (m_corrections) {
        const Measure correcting(*this, stepFigures("corrections"));
        m_corrections->FazAjustes(*this);
    }

    // 13. Configuration checks, third group, and the bank accounts.
    if (m_checks) {
        const Measure checking(*this, stepFigures("checks"));
        m_checks->sourceChecks(*this);
    }
    platform::ClientDataSet& conf = m_dm.CdsCliConfMunic;
    conf.close();
    conf.open();
    m_context.CodMunic = conf.isEmpty() ? QString() : conf.fieldByName(QStringLiteral("COD_MUNIC")).asString();
    m_context.ContaTce = conf.isEmpty() ? QString() : conf.fieldByName(QStringLiteral("CONTATCE")).asString();
    host.setLabel(RunLabel::LabArqATU, QStringLiteral("Iniciando Processo..."));
    host.setLabel(RunLabel::LabRegAtu, QStringLiteral("Iniciando Processo..."));
    if (m_checks) {
        const Measure checking(*this, stepFigures("checks"));
        m_checks->bankAccountChecks(*this);
    }
    if (s.Fechar) {
        endStopped(host);
        return;
    }

    // 14. Verdict on the checks.
    if (s.ErrosGeral > 0) {
        platform::tell(host.prompter(), MessageType::Error, QStringLiteral("ERRO"),
                       QStringLiteral("Existem Configurações Inválidas!"));
        saveLog();
        host.showLogPage();
        return;
    }

    // 15. Input of a monthly run.
    s.ErrosGeral = 0;
    if (monthly && !checkMonthlyInput(host))
        return;

    // 16. Start of writing.
    startWriting(host);

    if (!monthly) {
        // 17. Planning run.
        {
            const Measure writing(*this, stepFigures("writers"));
            runWriters(GenerationType::Planejamento);
        }
        if (s.Fechar) {
            endStopped(host);
            return;
        }
        if (m_context.options.zipar) {
            const Measure zipping(*this, stepFigures("zip"));
            Zipar(m_context.ArqZIP);
        }
    } else {
        // 18.1 Monthly run.
        // 18.2 Payment checks, over the whole month.
        bool paymentsChecked = true;
        if (m_checks) {
            const Measure checking(*this, stepFigures("checks"));
            paymentsChecked = m_checks->paymentChecks(*this, m_context.monthStart, m_context.monthEnd);
        }
        if (!paymentsChecked) {
            // The run stopped: the labels no longer say it is starting.
            host.setLabel(RunLabel::LabArqATU, QString());
            host.setLabel(RunLabel::LabRegAtu, QString());
            host.setConfirmEnabled(true);
            return;
        }
        if (s.Fechar) {
            endStopped(host);
            return;
        }
        {
            const Measure journal(*this, stepFigures("journal"));
            platform::db::Transaction reading(m_dm.Conexao.connection(), platform::db::TransactionMode::ReadOnly);
            // 18.3 The month's journal.
            if (m_context.options.gerarPlanoConta)
                openJournal();
            // 18.4 The bank account by resource source cross-check.
            if (m_crossCheck)
                m_crossCheck->CriarARQ_FR_Comparativo(*this);
            reading.commit();
        }
        // 18.5 The writers.
        {
            const Measure writing(*this, stepFigures("writers"));
            runWriters(GenerationType::Balancete);
        }
        if (s.Fechar) {
            endStopped(host);
            return;
        }
        if (m_context.options.zipar) {
            const Measure zipping(*this, stepFigures("zip"));
            Zipar(m_context.ArqZIP);
        }
        m_dm.CdsGerarLnc.close();

        // 19. After-checks.
        {
            const Measure checking(*this, stepFigures("after-checks"));
            Conferencias();
        }
    }

    // 20. The run's last part.
    host.stepProgress(ProgressBar::ProgTotal);

    // 21. Result. The run's work is over: while the result shows, the labels
    // no longer name the file or the after-check that came last.
    host.setLabel(RunLabel::LabArqATU, QString());
    host.setLabel(RunLabel::LabRegAtu, QString());
    m_resultTold = true;
    reportResult(host, monthly);

    // 22. Zip clean-up.
    if (m_context.options.zipar) {
        const Measure zipping(*this, stepFigures("zip"));
        cleanUpZip();
    }

    // 23. Run log row.
    host.selectFirstLogRow();
    LOG_GERACAO_DUDOD(m_context.Exerc, m_context.Mes, m_context.CodENTIDADE);
    host.setConfirmEnabled(true);
    processEvents(true);
}

bool GeraDudod2016::checkInput(RunHost& host)
{
    platform::Prompter& prompter = host.prompter();
    const RunRequest& request = m_request;
    if (request.tipo.text.isEmpty()) {
        platform::tell(prompter, MessageType::Warning, kAtencao, QStringLiteral("Informe o Tipo de Geração!"));
        host.focusControl(RunControl::ComboTipo);
        return false;
    }
    const QString& local = request.local;
    if (local.trimmed().isEmpty()) {
        platform::tell(prompter, MessageType::Warning, kAtencao,
                       QStringLiteral("Informe o caminho onde os arquivos seräo gerados!"));
        host.chooseFolder();
        return false;
    }
    if (!QFileInfo(platform::lookupFile(local)).isDir()) {
        platform::tell(prompter, MessageType::Warning, kAtencao,
                       QStringLiteral("Local onde o Arquivo será gerado Inexistente!"));
        host.chooseFolder();
        return false;
    }
    // A run without a file would pack an empty archive over the last good one
    // and record a return that sent nothing.
    if (!request.anyChosen()) {
        platform::tell(prompter, MessageType::Warning, kAtencao,
                       QStringLiteral("Selecione ao menos um arquivo na aba \"Escolha os Arquivos\" para a geração!"));
        return false;
    }
    return true;
}

bool GeraDudod2016::prepareOutputFolder(RunHost& host, bool monthly)
{
    RunContext& c = m_context;
    const QString folder = m_request.folder();
    if (!monthly) {
        c.PathTXT = platform::lookupFile(folder, QStringLiteral("PPA_LDO_LOA")) + u'/';
        c.ArqZIP = QStringLiteral("PPA_LDO_LOA");
    } else {
        c.PathTXT = platform::lookupFile(folder, QStringLiteral("BALANCETE")) + u'/';
        c.ArqZIP = QStringLiteral("BALANCETE_") + c.Mes;
    }
    const QString problem = outputFolderProblem(c.PathTXT);
    if (problem.isEmpty())
        return true;
    platform::tell(host.prompter(), MessageType::Error, QStringLiteral("ERRO"), problem);
    return false;
}

void GeraDudod2016::endStopped(RunHost& host)
{
    m_files.abandon();
    m_dm.CdsGerarLnc.close();
    // With the zip option the text files only ever lived to be packed: the
    // stopped run's are deleted, and the folder holds what it held before.
    if (m_context.options.zipar) {
        m_files.discardUnpublished();
        for (const QString& path : m_files.completedFiles())
            QFile::remove(path);
    }
    platform::tell(host.prompter(), MessageType::Warning, kAtencao,
                   QStringLiteral("Geração interrompida pelo usuário!\r\rNenhum arquivo foi compactado e o arquivo "
                                  "compactado anterior foi mantido."));
    host.setLabel(RunLabel::LabArqATU, QString());
    host.setLabel(RunLabel::LabRegAtu, QString());
    host.setConfirmEnabled(true);
}

bool GeraDudod2016::checkMonthlyInput(RunHost& host)
{
    platform::Prompter& prompter = host.prompter();
    const RunRequest& request = m_request;
    if (request.entidade.text.isEmpty()) {
        platform::tell(prompter, MessageType::Warning, kAtencao,
                       QStringLiteral("Informe o Tipo de Balancete para a geração dos Arquivos!"));
        host.setLabel(RunLabel::LabArqATU, QString());
        host.setLabel(RunLabel::LabRegAtu, QString());
        host.setEdtOrgao(QString());
        host.setEdtUnidade(QString());
        host.setConfirmEnabled(true);
        host.focusControl(RunControl::ComboTipoENT);
        return false;
    }
    if (request.orgao.isEmpty()) {
        platform::tell(prompter, MessageType::Custom, QString(),
                       QStringLiteral("Código do Orgão Necessário para realizar a Geração do Balancete.\r\r"
                                      "Processo Cancelado!"));
        host.focusControl(RunControl::EdtOrgao);
        return false;
    }
    if (request.unidade.isEmpty()) {
        platform::tell(prompter, MessageType::Custom, QString(),
                       QStringLiteral("Código de Unidade Necessária para realizar a Geração do Balancete.\r\r"
                                      "Processo Cancelado!"));
        host.focusControl(RunControl::EdtUnidade);
        return false;
    }
    return true;
}

void GeraDudod2016::runWriters(GenerationType type)
{
    chooseFiles(type);
    for (const WriterEntry& entry : registry::writers(type))
        runEntry(entry);
}

void GeraDudod2016::runWriter(GenerationType type, const QString& code)
{
    // Outside a run the window's input is read for this writer alone.
    (void)request();
    const TabelasDaExecucao tabelas;
    chooseFiles(type);
    if (const WriterEntry* entry = registry::find(type, code))
        runEntry(*entry);
    // Outside a run no archive packs the file: it takes its name at once.
    m_files.publishCompleted();
}

void GeraDudod2016::runEntry(const WriterEntry& entry)
{
    writeEntry(entry);
    // The journal's key table becomes "CHAVE_LNC.XML" in the program's folder
    // when the journal's turn comes, also when its file is not ticked or the
    // run was stopped; a run without the chart-of-accounts option keeps no keys.
    if (m_context.monthly() && m_context.options.gerarPlanoConta && entry.codeText() == u"LNC" &&
        m_keys.CdsChaveLnc().isActive())
        m_keys.CdsChaveLnc().saveToFile(programFile(QStringLiteral("CHAVE_LNC.XML")));
}

void GeraDudod2016::writeEntry(const WriterEntry& entry)
{
    // A file not built or not ticked is skipped without a trace: no file, no
    // row in the list, and an older file of its name stays as it was.
    if (!entry.built() || !m_context.isChosen(entry.codeText()))
        return;
    m_state.NomeARQ = entry.fileName(m_context);
    // No record type of this file has begun: the SQL page must not head its
    // first statement with the previous file's record.
    m_state.DescrREG.clear();
    WriterFigures* figures = nullptr;
    if (m_profile) {
        m_profile->writers.push_back({entry.codeText(), m_state.NomeARQ, {}, 0});
        figures = &m_profile->writers.back();
    }
    const Measure writing(*this, figures ? &figures->work : nullptr);
    if (!m_files.Criar_Arquivo())
        return;
    // A writer only reads: its queries run in one read-only transaction
    // instead of each starting and committing one of its own, which the
    // engine writes to disk.
    platform::db::Transaction reading(m_dm.Conexao.connection(), platform::db::TransactionMode::ReadOnly);
    // The cross-check file is saved once per writer instead of once per
    // amount; what the file holds after each writer is the same.
    CrossCheckBatch batch(*this);
    FonteRecursoComparativo* comparativo = FonteRecursoComparativo::of(*this);
    ProviderQuerySource queries(m_dm.provider());
    WriterContext ctx({m_context, m_state, m_files, m_log, m_channel, queries, &m_keys,
                       comparativo != nullptr && comparativo->ativo() ? comparativo : nullptr});
    const std::unique_ptr<Writer> writer = entry.make();
    try {
        writer->write(ctx);
        // A stop pressed since the writer's last step leaves its file
        // unfinished too: the window's input is delivered once more before the trailer.
        m_channel.processInput();
        if (m_state.Fechar)
            throw RunStopped{};
        // A connection lost under the writer fails here at the latest: the
        // file it was writing is abandoned with the rest of its failures.
        reading.commit();
    } catch (const RunStopped&) {
        m_files.abandon();
        FileRowCompletion row;
        row.status = QStringLiteral("INTERROMPIDO!");
        row.image = FileStatusImage::ComErros;
        m_channel.host().completeFileRow(row);
        return;
    } catch (...) {
        m_files.abandon();
        throw;
    }
    m_files.Fechar_Arquivo(writer->fileWidth().trailerBlanks());
    if (figures)
        figures->lines = static_cast<std::uint64_t>(m_state.QtdLinha);
}

} // namespace generation
