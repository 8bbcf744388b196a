/*
 * Prepares a generation run and closes it: reads the CADCLI options, fixes entity, exercise, month
 * and period into the run context, clears leftovers of killed runs, opens the month's journal, and
 * finally reports the outcome and removes the texts a zip packed. The steps share the engine's run
 * context (m_context), its run state and the data module's datasets. chooseFiles, setEntity,
 * setPeriod and readOptions fill the context that startWriting and removeKilledRunFiles then read
 * for file names and paths. openJournal feeds the journal that JournalKeys filters, and
 * reportResult and cleanUpZip close the run.
 */
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "generation/TceqvParam.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/files/DiskWrite.h"
#include "platform/files/FileLookup.h"

#include <QDate>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

// The steps of the run that prepare it and that finish it.
namespace generation {

using platform::MessageType;

namespace {

// A full path of the output folder fits: a narrower buffer (100 characters)
// would cut deeper folders' paths, whose files would then never be deleted.
constexpr int kPathWidth = 1024;

// Parses a period edit as day.month.year after trimming blanks, e.g. " 05.06.2016 " gives 5 June
// 2016; unlike setPeriod, which stores an invalid date, it throws ConversionError, so the journal
// is never opened with a null bound.
QDate periodDate(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw platform::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return date;
}

} // namespace

// Returns an empty string when the folder can be created and written, or else the message to show;
// the isDir check also refuses a path that exists but is not a folder.
QString outputFolderProblem(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("Não foi possível criar a pasta \"%1\" onde os arquivos serão gerados.\r\r"
                              "Verifique o caminho informado e as permissões da pasta.")
            .arg(shown);
    // A real write tests permissions and free space, which the folder's attributes alone do not
    // show; QTemporaryFile removes the probe when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".gravacao_XXXXXX")));
    if (!probe.open() || probe.write("QV", 2) != 2 || !probe.flush())
        return QStringLiteral("Não é possível gravar na pasta \"%1\" onde os arquivos serão gerados.\r\r"
                              "Verifique as permissões e o espaço livre da pasta.\r\r%2")
            .arg(shown, probe.errorString());
    return QString();
}

// Keeps the window's choices through TceqvParam::write, the three lists by item index rather than
// by text.
void GeraDudod2016::saveSettings()
{
    const RunRequest& r = m_request;
    TceqvParam p;
    p.CAMINHO = r.local;
    p.EDTORGAO = r.orgao;
    p.EDTUNIDADE = r.unidade;
    p.COMBOTIPO = r.tipo.itemIndex;
    p.COMBOMES = r.mes.itemIndex;
    p.COMBOTIPOENT = r.entidade.itemIndex;
    p.write();
}

void GeraDudod2016::readOptions()
{
    RunOptions& o = m_context.options;
    // Every option is reset to off first, so a missing CADCLI row gives a run with all options off
    // rather than those of the previous run.
    o = RunOptions{};
    platform::db::Query q = m_dm.Conexao.connection().query(QStringLiteral("select * from cadcli "));
    q.execute();
    if (!q.next())
        return;
    // A flag is on only when its column's text is exactly "1": null, "0" or "1" with blanks around
    // it all count as off.
    const auto on = [&q](const char* column) {
        return q.value(QString::fromLatin1(column)).toString() == QStringLiteral("1");
    };
    o.zipar = on("TCEQV_ZIPAR");
    o.gerarPlanoConta = on("TCEQV_PLANOCONTA");
    o.dotacao = on("TCEQV_DOTACAO");
    o.fazReg93 = on("TCEQV_REGAOC");
    o.gerarLicitacao = on("TCEQV_LICITACAO");
    o.fornecedorContrato = on("TCEQV_FORNCONTRATO");
    bool ok = false;
    // An empty or non-numeric TCEQV_EXTRA gives 0; any other number is kept as read, without a
    // range check.
    const int extra = q.value(QStringLiteral("TCEQV_EXTRA")).toString().trimmed().toInt(&ok);
    o.descrExtra = ok ? extra : 0;
    q.close();
}

void GeraDudod2016::setEntity(bool monthly)
{
    std::optional<int> entity;
    // A monthly run takes the entity from the request; a planning run reads it from TABEMPRESA,
    // and with no entity of type 1 the context gets entity 0 and an empty CodENTIDADE.
    if (monthly) {
        entity = m_request.entityNumber();
    } else {
        // A planning run is the prefecture's: the first entity of organ type 1.
        platform::db::Query q = m_dm.Conexao.connection().query(
            QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE TIPO_TCE = ? ORDER BY EMPRESA"));
        q.execute({1});
        if (q.next())
            entity = q.value(0).toInt();
        q.close();
    }
    m_context.setEntity(entity);
}

void GeraDudod2016::setPeriod(bool monthly)
{
    RunContext& c = m_context;
    platform::ClientDataSet& cliente = m_dm.CdsCliente;
    if (!cliente.isActive())
        cliente.open();
    // An empty CdsCliente gives an empty exercise, which setMonth turns into exercise 0 and
    // invalid month dates.
    const QString exercicio =
        cliente.isEmpty() ? QString() : cliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    // setMonth resets the period to the month, so the period edits must be read after this call,
    // not before.
    c.setMonth(exercicio, monthly ? m_request.month() : QString());
    // The period edits, when shown, hold the period; a text that is not a
    // date leaves it invalid, and the checks that read it refuse the run.
    if (m_request.periodShown) {
        c.periodStart = QDate::fromString(m_request.datIni.trimmed(), QStringLiteral("dd.MM.yyyy"));
        c.periodEnd = QDate::fromString(m_request.datFim.trimmed(), QStringLiteral("dd.MM.yyyy"));
    }
}

void GeraDudod2016::startWriting(RunHost& host)
{
    // Clears the writing state before any writer runs: the zip flag, the confirm button, the names
    // table, the journal keys, the file list and both progress bars.
    m_zipped = false;
    host.setConfirmEnabled(false);

    // Only a zipping run records the paths of the files it writes, so that cleanUpZip deletes just
    // those; the table is redefined each run with a path field kPathWidth characters wide.
    if (m_context.options.zipar) {
        platform::ClientDataSet& names = m_dm.CdsNomesArquivos;
        names.close();
        platform::FieldDefs& defs = names.fieldDefs();
        defs.clear();
        defs.add(QStringLiteral("Endereco"), platform::FieldType::String, kPathWidth);
        names.createDataSet();
        names.emptyDataSet();
    }
    // The journal keys of an earlier run go; its error log stays until this
    // run ends with its own.
    if (const QString keys = programFile(QStringLiteral("CHAVE_LNC.XML")); QFileInfo::exists(keys))
        QFile::remove(keys);
    // Leftovers go before the keys table is created and the writers start, so no writer meets a
    // half-written file of a killed run.
    removeKilledRunFiles();
    m_keys.create();
    if (!m_dm.CdsCliente.isActive())
        m_dm.CdsCliente.open();
    host.clearFileList();

    int ticked = 0;
    for (const FileChoice& choice : m_request.choices)
        if (choice.checked)
            ++ticked;
    for (ProgressBar bar : {ProgressBar::ProgTotal, ProgressBar::ProgParcial}) {
        host.setProgressPartsComplete(bar, 0);
        host.setProgressTotalParts(bar, 0);
    }
    host.setProgressTotalParts(ProgressBar::ProgParcial, 1);
    // The total bar counts one part more than the ticked files: three ticked files give 4 parts.
    host.setProgressTotalParts(ProgressBar::ProgTotal, 1 + ticked);
}

// For each built writer of the run's type, deletes the temporary file of its output and, when its
// code is ticked, the output itself; a file that exists and cannot be deleted stops the run with
// FileError.
void GeraDudod2016::removeKilledRunFiles()
{
    const RunContext& c = m_context;
    for (const WriterEntry& entry : registry::writers(c.type)) {
        if (!entry.built())
            continue;
        const QString name = entry.fileName(c) + QStringLiteral(".TXT");
        QStringList leftovers{platform::lookupFile(c.PathTXT, temporaryPathOf(name))};
        // A file not ticked keeps its older file; a ticked one is written anew.
        if (c.isChosen(entry.codeText()))
            leftovers.append(platform::lookupFile(c.PathTXT, name));
        for (const QString& path : leftovers)
            if (QFileInfo(path).isFile() && !QFile::remove(path))
                throw platform::FileError(QStringLiteral("Não foi possível apagar o arquivo ") + path);
    }
    // The tables the run saves in the program folder are written under a
    // temporary name and renamed: a kill between the two leaves the temporary.
    for (const char* name : {"temporario1.XML", "temporario2.XML", "CHAVE_LNC.XML", "LOG_ERROS.XML"})
        platform::removeSaveLeftovers(programFile(QString::fromLatin1(name)));
}

void GeraDudod2016::openJournal()
{
    const RunContext& c = m_context;
    platform::ClientDataSet& journal = m_dm.CdsGerarLnc;
    // Filter and filter text are cleared before reopening because JournalKeys::GravaLNC leaves its
    // last filter on the journal; the case-insensitive option then applies to the criteria
    // GravaLNC sets.
    journal.close();
    journal.setFiltered(false);
    journal.setFilter(QString());
    platform::FilterOptions options;
    options.caseInsensitive = true;
    journal.setFilterOptions(options);
    // All conditions must hold: a period of 01.06.2016 to 15.07.2016 with month 6 and exercise
    // 2016 selects only the entries of 1 to 30 June.
    journal.setCommandText(QStringLiteral(
        "SELECT RECEIT, DESALD, PKEMP, EVENTO, CHAVE, ORDPGSEQ, BANCO, SEQUENCIA, EXTRA, CONTA FROM CONDIA_TCE "
        "WHERE UG = :UG AND DATAE BETWEEN :DATAINI AND :DATAFIM AND EXTRACT(MONTH FROM DATAE) = :MES "
        "AND EXTRACT(YEAR FROM DATAE) = :ANO"));
    journal.paramByName(QStringLiteral("UG")).setValue(c.entity);
    journal.paramByName(QStringLiteral("DATAINI")).setAsDate(periodDate(m_request.datIni));
    journal.paramByName(QStringLiteral("DATAFIM")).setAsDate(periodDate(m_request.datFim));
    journal.paramByName(QStringLiteral("MES")).setValue(c.month);
    journal.paramByName(QStringLiteral("ANO")).setValue(c.exercise);
    journal.open();
}

void GeraDudod2016::reportResult(RunHost& host, bool monthly)
{
    RunState& s = m_state;
    platform::Prompter& prompter = host.prompter();
    // Errors show the error message and the log page; the success and warning messages below are
    // given only when ErrosGeral is 0.
    if (s.ErrosGeral > 0) {
        platform::tell(prompter, MessageType::Error, QStringLiteral("ERRO"),
                       QStringLiteral("Existem Arquivos Gerados com Erro!"));
        saveLog();
        host.showLogPage();
    }
    // In a monthly run, a FONTES_RECURSOS.XML in the chosen folder is loaded into m_cdsFR,
    // filtered to its rows marked ERRO.
    if (monthly) {
        const QString crossCheck = platform::lookupFile(m_request.local, QStringLiteral("FONTES_RECURSOS.XML"));
        if (QFileInfo::exists(crossCheck)) {
            m_cdsFR.close();
            m_cdsFR.loadFromFile(crossCheck);
            m_cdsFR.setFilter(QStringLiteral("ERRO = 'ERRO'"));
            m_cdsFR.setFiltered(true);
        }
    }
    if (s.ErrosGeral == 0) {
        // Without errors, an empty log means plain success; a log with entries still counts as
        // success but is saved and shown as warnings.
        if (CdsLog().recordCount() == 0) {
            // A run without a problem leaves no log: an earlier run's goes now.
            if (const QString log = programFile(QStringLiteral("LOG_ERROS.XML")); QFileInfo::exists(log))
                QFile::remove(log);
            platform::tell(prompter, MessageType::Information, QStringLiteral("OK"),
                           QStringLiteral("Arquivos Gerados com Sucesso!"));
        } else {
            platform::tell(prompter, MessageType::Warning, QStringLiteral("Advertências"),
                           QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!"));
            saveLog();
            host.showLogPage();
        }
    }
}

void GeraDudod2016::cleanUpZip()
{
    // An older archive may lie there still: only this run's packing counts.
    if (!m_zipped) {
        platform::tell(
            host().prompter(), MessageType::Custom, QString(),
            QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente"));
        return;
    }
    // The packed texts went with the packing (Zipar); only the files this run
    // wrote go, under their own names too: anything else in the folder stays.
    platform::ClientDataSet& names = m_dm.CdsNomesArquivos;
    platform::Field& endereco = names.fieldByName(QStringLiteral("Endereco"));
    // Each recorded path is resolved with lookupFile before removal; a file already gone is
    // skipped.
    for (names.first(); !names.eof(); names.next()) {
        const QString path = platform::lookupFile(endereco.asString());
        if (QFileInfo::exists(path))
            QFile::remove(path);
    }
    // When jorvanedebug.crc is in the program folder, the .DOC files of the output folder are
    // deleted too.
    if (QFileInfo::exists(programFile(QStringLiteral("jorvanedebug.crc"))))
        app::ApagaArquivos(m_context.PathTXT + QStringLiteral("*.DOC"));
}

void GeraDudod2016::chooseFiles(GenerationType type)
{
    RunContext& c = m_context;
    c.type = type;
    c.organ = m_request.orgao;
    c.unit = m_request.unidade;
    c.folder = m_request.folder();
    c.chosen.clear();
    // wholeReturn stays true unless an unticked file has an available writer: ticking every
    // available file while a pending one stays unticked still gives true.
    bool whole = true;
    for (const FileChoice& choice : m_request.choices) {
        const QString code = registry::codeOfChoice(choice.text);
        if (choice.checked)
            c.chosen.insert(code);
        else if (registry::writerAvailable(type, code))
            whole = false;
    }
    c.wholeReturn = whole;
}

} // namespace generation
