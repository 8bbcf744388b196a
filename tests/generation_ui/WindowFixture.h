#pragma once

#include "demo/TipoOrgao.h"

// What the generation window's tests share: an installation of the accounting
// product in a temporary folder laid out as the demo installs it, with the
// demo municipality's database, the data module and a run engine on it, the
// organ-type table the window asks for, and every message box answered and
// recorded by a RecordingPrompter.

#include "app/BaseDados.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "demo/DemoData.h"
#include "generation/GeraDudod2016.h"
#include "generation/ui/UGeraDudod2016.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Win1252.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace genui {

using generation::TFrmGeraDudod2016;

// KLAV_8/DUDOD/ (program folder, KLAV.INI), KLAV_8/DADOS/ARQ2016/ (data
// folder, KLAV2016.FDB with the demo data, TIPO_ORGAO.XML) and KLAV_8/SAIDA/,
// the folder the user chooses for the court files.
class GenerationWindowTest : public ::testing::Test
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
        demo::fillDatabase(*m_db, {2016, 1});
        writeTipoOrgao();

        auto recorder = std::make_unique<platform::RecordingPrompter>();
        m_prompter = recorder.get();
        m_messages = std::make_unique<platform::ui::ScopedMessageDialogHandler>(std::move(recorder));

        m_dm = std::make_unique<app::TDM>(m_dmPrompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
        m_engine = std::make_unique<generation::GeraDudod2016>(*m_dm);
    }

    void TearDown() override
    {
        for (QPointer<TFrmGeraDudod2016>& window : m_windows)
            delete window.data();
        m_engine.reset();
        m_dm.reset();
        m_messages.reset();
        m_db.reset();
        m_installation.reset();
    }

    QString databasePath() const { return m_data + QStringLiteral("KLAV2016.FDB"); }

    // The organ-type table as the municipality window leaves it: the organ
    // of each entity of the municipality with its organ type.
    void writeTipoOrgao()
    {
        demo::writeTipoOrgao(*m_db, m_data, qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data/"));
    }

    // Opens the window as the main window does: created, shown, and its
    // show handling run. The folder chooser answers the output folder.
    TFrmGeraDudod2016* openWindow()
    {
        auto* window = new TFrmGeraDudod2016(*m_engine);
        m_windows.push_back(window);
        window->setFolderChooser([this](QWidget*, const QString&) {
            ++m_folderChooserOpened;
            return m_chosenFolder;
        });
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // Frees what was closed (windows free themselves once control returns to
    // the event loop).
    static void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList messages() const
    {
        QStringList texts;
        for (const platform::MessageRequest& r : m_prompter->requests())
            texts.append(r.text);
        return texts;
    }

    QString value(const QString& sql)
    {
        auto q = m_db->query(sql);
        q.execute();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    void setOption(const char* column, const char* value)
    {
        m_db->execute(QStringLiteral("UPDATE CADCLI SET %1 = ?").arg(QString::fromLatin1(column)),
                      {QString::fromLatin1(value)});
    }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    QString m_program;
    QString m_databases;
    QString m_data;
    QString m_output;
    QString m_chosenFolder;
    int m_folderChooserOpened = 0;
    std::unique_ptr<platform::db::Connection> m_db;
    platform::RecordingPrompter* m_prompter = nullptr;
    std::unique_ptr<platform::ui::ScopedMessageDialogHandler> m_messages;
    platform::RecordingPrompter m_dmPrompter;
    std::unique_ptr<app::TDM> m_dm;
    std::unique_ptr<generation::GeraDudod2016> m_engine;
    std::vector<QPointer<TFrmGeraDudod2016>> m_windows;
};

} // namespace genui
