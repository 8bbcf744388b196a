#pragma once

// What the generation tests share: a window that records what the run shows
// and answers from a script, and an installation of the accounting product in
// a temporary folder (KLAV.INI, a fresh database of the exercise 2016, the
// data module and the run engine on it).

#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "db/TestDatabase.h"
#include "files/FileBytes.h"
#include "db/TestInstallation.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHooks.h"
#include "generation/RunHost.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace gentest {

using generation::ComboState;
using generation::DiarioTceAnswer;
using generation::FileChoice;
using generation::FileRowCompletion;
using generation::FileStatusImage;
using generation::GenerationType;
using generation::ProgressBar;
using generation::RunControl;
using generation::RunLabel;

class FakeHost : public generation::RunHost
{
public:
    struct Row
    {
        QString caption;
        FileStatusImage image = FileStatusImage::EmAndamento;
        QString firstSubItem;
        std::optional<FileRowCompletion> completion;
    };

    // ---- what the run showed
    std::vector<Row> rows;
    std::map<RunLabel, QString> labels;
    std::map<ProgressBar, int> totalParts;
    std::map<ProgressBar, int> partsComplete;
    QStringList sql;
    bool confirmEnabled = true;
    std::vector<RunControl> focused;
    std::vector<RunControl> enabled;
    int folderChooserOpened = 0;
    int mainPageShown = 0;
    int logPageShown = 0;
    int firstLogRowSelected = 0;
    int fileListCleared = 0;
    int processEventsCalls = 0;
    QStringList diarioTexts;
    platform::RecordingPrompter recorder;

    // ---- what the user entered
    std::vector<FileChoice> choices;
    ComboState tipo{QStringLiteral("SUBANEXO II - BALANCETES"), 1};
    ComboState tipoEnt;
    ComboState mes;
    QString local;
    QString orgao = QStringLiteral("01");
    QString unidade = QStringLiteral("01");
    QString datIni = QStringLiteral("01.01.2016");
    QString datFim = QStringLiteral("31.12.2016");
    bool periodShown = false;
    DiarioTceAnswer diarioAnswer = DiarioTceAnswer::Fechado;
    // Runs inside processEvents: what the user does while the run lets the
    // window work (pressing "Fechar", for instance).
    std::function<void()> onProcessEvents;
    // Runs once a file's row is added, before the file's first statement.
    std::function<void()> onAddFileRow;
    // Runs as each box comes, before it is recorded: what the user sees on
    // the disk while the box shows, for instance.
    std::function<void(const platform::MessageRequest&)> onMessage;

    // Every item of the type's list, ticked when its writer is built, as the
    // window shows them after "Marcar/Desmarcar Todos.".
    void tickAvailable(GenerationType type)
    {
        choices.clear();
        for (const QString& item : generation::GeraDudod2016::fileChoiceItems(type))
            choices.push_back(
                {item, generation::registry::writerAvailable(type, generation::registry::codeOfChoice(item))});
    }
    void setTicked(const QString& code, bool ticked)
    {
        for (FileChoice& c : choices)
            if (c.text.startsWith(code))
                c.checked = ticked;
    }
    // The texts of the boxes shown, in order.
    QStringList messages() const
    {
        QStringList texts;
        for (const platform::MessageRequest& r : recorder.requests())
            texts.append(r.text);
        return texts;
    }

    void clearFileList() override
    {
        ++fileListCleared;
        rows.clear();
    }
    void addFileRow(const QString& caption, FileStatusImage image, const QString& firstSubItem) override
    {
        rows.push_back({caption, image, firstSubItem, std::nullopt});
        if (onAddFileRow)
            onAddFileRow();
    }
    void completeFileRow(const FileRowCompletion& row) override
    {
        ASSERT_FALSE(rows.empty());
        rows.back().completion = row;
    }
    void setLabel(RunLabel label, const QString& text) override { labels[label] = text; }
    void setProgressTotalParts(ProgressBar bar, int total) override { totalParts[bar] = total; }
    void setProgressPartsComplete(ProgressBar bar, int parts) override { partsComplete[bar] = parts; }
    void stepProgress(ProgressBar bar) override { ++partsComplete[bar]; }
    void clearSqlPage() override { sql.clear(); }
    void appendSqlPage(const QStringList& lines) override { sql.append(lines); }
    generation::RunRequest request() const override
    {
        return {tipo, tipoEnt, mes, local, orgao, unidade, datIni, datFim, periodShown, choices};
    }
    void setEdtOrgao(const QString& text) override { orgao = text; }
    void setEdtUnidade(const QString& text) override { unidade = text; }
    void setConfirmEnabled(bool on) override { confirmEnabled = on; }
    void enableControl(RunControl control) override { enabled.push_back(control); }
    void focusControl(RunControl control) override { focused.push_back(control); }
    void chooseFolder() override { ++folderChooserOpened; }
    void showMainPage() override { ++mainPageShown; }
    void showLogPage() override { ++logPageShown; }
    void selectFirstLogRow() override { ++firstLogRowSelected; }
    DiarioTceAnswer askDiarioTce(const QString& text) override
    {
        diarioTexts.append(text);
        return diarioAnswer;
    }
    platform::Prompter& prompter() override { return m_shown; }
    void processEvents() override
    {
        ++processEventsCalls;
        if (onProcessEvents)
            onProcessEvents();
    }

private:
    // The boxes go to onMessage, then to the recorder.
    class ShownPrompter : public platform::Prompter
    {
    public:
        explicit ShownPrompter(FakeHost& host) : m_host(host) {}
        platform::ModalResult ask(const platform::MessageRequest& request) override
        {
            if (m_host.onMessage)
                m_host.onMessage(request);
            return m_host.recorder.ask(request);
        }

    private:
        FakeHost& m_host;
    };
    ShownPrompter m_shown{*this};
};

// An installation laid out as the demo installs it: KLAV_8/DUDOD/ (program
// folder, KLAV.INI), KLAV_8/DADOS/ARQ2016/ (data folder, KLAV2016.FDB fresh
// from db/), and an output folder KLAV_8/SAIDA/ for the court files.
class GenerationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_installation = std::make_unique<testsupport::TestInstallation>();
        m_program = m_installation->program();
        m_databases = m_installation->databases();
        m_data = m_installation->data();
        m_output = m_installation->output();
        m_db = std::make_unique<platform::db::Connection>(databasePath(), testsupport::TestDatabase::password());

        m_dm = std::make_unique<app::TDM>(m_dmPrompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
        m_engine = std::make_unique<generation::GeraDudod2016>(*m_dm);
        // The engine tests take the checks, corrections and cross-check they
        // test; a run here goes without them unless a test installs one.
        m_engine->setConfigurationChecks(nullptr);
        m_engine->setDatabaseCorrections(nullptr);
        m_engine->setCrossCheckSetup(nullptr);
        m_engine->setHost(&m_host);
        m_host.local = m_output;
    }

    void TearDown() override
    {
        m_engine.reset();
        m_dm.reset();
        m_db.reset();
        m_installation.reset();
    }

    QString databasePath() const { return m_data + QStringLiteral("KLAV2016.FDB"); }

    // The client row and the three entities, with the options given ("1"/"0").
    // The court's reference tables of the repository, in the installation's
    // folder of reference tables, as the demo installs them.
    void installReferenceTables()
    {
        const QString reference = app::CaminhoDB(QStringLiteral("TD"));
        ASSERT_TRUE(QDir().mkpath(reference));
        const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
        const QStringList tables = data.entryList({QStringLiteral("*.xml")}, QDir::Files);
        ASSERT_FALSE(tables.isEmpty()) << "no reference tables in " << data.path().toStdString();
        for (const QString& table : tables) {
            QFile::remove(reference + table);
            ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
        }
    }

    void insertClient(const QString& zip = QStringLiteral("0"), const QString& planoConta = QStringLiteral("0"))
    {
        m_db->execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER, EST, COD_MUNIC, CONTATCE, TCEQV_ZIPAR, "
                                     "TCEQV_PLANOCONTA, TCEQV_DOTACAO, TCEQV_REGAOC, TCEQV_LICITACAO, "
                                     "TCEQV_FORNCONTRATO, TCEQV_EXTRA) "
                                     "VALUES ('PREFEITURA', '2016', 'QV', 1234, 'N', ?, ?, '0', '0', '0', '0', '')"),
                      {zip, planoConta});
        for (int e = 1; e <= 3; ++e)
            m_db->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID, TIPO_TCE) "
                                         "VALUES (?, ?, ?, 1, ?)"),
                          {e, QStringLiteral("ENTIDADE %1").arg(e), e, e});
    }

    // The run context as a monthly run of the entity and month derives it
    // before its writers, with every built file ticked.
    void prepareMonthly(int entity, int month)
    {
        generation::RunContext& c = m_engine->context();
        c.setMonth(QStringLiteral("2016"), QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')));
        c.setEntity(entity);
        c.PathTXT = m_output + QStringLiteral("BALANCETE/");
        c.ArqZIP = QStringLiteral("BALANCETE_") + c.Mes;
        m_engine->state().Fechar = false;
        ASSERT_TRUE(QDir().mkpath(c.PathTXT));
        m_host.tickAvailable(GenerationType::Balancete);
        m_engine->criarLog();
    }

    QByteArray fileBytes(const QString& path) const { return gentest::fileBytes(path); }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    QString m_program;
    QString m_databases;
    QString m_data;
    QString m_output;
    std::unique_ptr<platform::db::Connection> m_db;
    platform::RecordingPrompter m_dmPrompter;
    std::unique_ptr<app::TDM> m_dm;
    FakeHost m_host;
    std::unique_ptr<generation::GeraDudod2016> m_engine;
};

} // namespace gentest
