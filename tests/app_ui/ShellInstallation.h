/*
 * Builds, for each test, a throwaway installation in a temporary folder and removes it afterwards.
 * SetUp makes the folder tree, points the program directory at it, hides APPDATA, writes the INI,
 * copies a fresh database and seeds it through a second connection, and writes the auxiliary
 * executable. Only then does it install a recording message handler and build the data module with
 * the message service. Helpers let tests rewrite or remove files, run SQL beside the data module
 * and read rows back as joined strings. TearDown releases everything in reverse order and restores
 * the program directory, APPDATA and the quit-on-close setting.
 */
#pragma once

// An installation of the accounting product in a temporary folder, laid out as
// the demo installs it, for the window tests of the application shell: the
// program's folder KLAV_8/DUDOD/ with "KLAV.INI" and the auxiliary executable
// "qorvex.exe" (version 8.0.0.212), and the exercise's database
// KLAV_8/DADOS/ARQ2016/KLAV2016.FDB, fresh from db/, holding a 2016 client and
// the structure version 10515: a start-up on it passes every check. The data
// module DM works on it, and every box goes to `boxes`.

#include "../platform/PeImageBuilder.h"
#include "app/BaseDados.h"
#include "db/TestDatabase.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Win1252.h"
#include "platform/ui/MessageDialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

class ShellInstallation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary folder and all it holds are deleted when m_dir is reset at teardown. If
        // creation failed, the assertion ends SetUp here.
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        // Every path built here keeps a trailing slash, so file and folder names can be appended
        // directly.
        m_root = m_dir->path() + QStringLiteral("/KLAV_8/");
        m_program = m_root + QStringLiteral("DUDOD/");
        m_databases = m_root + QStringLiteral("DADOS/");
        // mkpath also creates the missing parents, so KLAV_8/ appears together with DUDOD/.
        ASSERT_TRUE(QDir().mkpath(m_program));
        ASSERT_TRUE(QDir().mkpath(m_databases + QStringLiteral("ARQ2016")));
        platform::setProgramDir(m_program);
        // The fixture keeps both whether APPDATA existed and its value, since an absent variable
        // and an empty one differ. TearDown puts it back only if it existed; otherwise it stays
        // unset.
        m_hadAppData = qEnvironmentVariableIsSet("APPDATA");
        m_savedAppData = qgetenv("APPDATA");
        qunsetenv("APPDATA");
        // The refused main window closes; the test program goes on.
        m_quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);

        writeIni(m_databases);
        {
            // The fresh database exists only inside this block. The tests work on its copy under
            // ARQ2016.
            testsupport::TestDatabase fresh;
            ASSERT_TRUE(QFile::copy(fresh.path(), databasePath()));
        }
        // The copy is made owner-readable and writable, so both connections can write to it
        // whatever permissions the source had.
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        m_connection =
            std::make_unique<platform::db::Connection>(databasePath(), testsupport::TestDatabase::password());
        // The rows are seeded through m_connection before the data module exists, so they are in
        // place when it first reads the database.
        execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER, EST) VALUES (?, ?, ?)"),
                {QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), QStringLiteral("2016"), QStringLiteral("QV")});
        execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"), {10515});
        writeAuxiliary(QStringLiteral("qorvex.exe"), 8, 0, 0, 212);

        // A raw pointer to the recorder is kept before ownership passes to the handler. It stays
        // valid until m_handler is reset.
        auto recording = std::make_unique<platform::RecordingPrompter>();
        m_boxes = recording.get();
        m_handler = std::make_unique<platform::ui::ScopedMessageDialogHandler>(std::move(recording));
        // The end callback only counts calls, so a test can see that the program asked to end
        // while the test process keeps running.
        m_dm = std::make_unique<app::TDM>(platform::ui::messageService(), [this] { ++m_endRequests; });
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
    }

    void TearDown() override
    {
        // The data module goes first, before the handler it was built after and before the folder
        // holding the database file.
        m_dm.reset();
        m_handler.reset();
        m_connection.reset();
        m_dir.reset();
        platform::setProgramDir(QString());
        if (m_hadAppData)
            qputenv("APPDATA", m_savedAppData);
        QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
    }

    QString databasePath() const { return m_databases + QStringLiteral("ARQ2016/KLAV2016.FDB"); }

    // `caminho` is the root of the exercise folders ("Caminho_Base_Dados").
    void writeIni(const QString& caminho)
    {
        // Lines end in CR LF, and %1 puts the same folder in both path keys. The text is stored in
        // Windows-1252.
        const QString text = QStringLiteral("[KLAV]\r\nAno=2016\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                                            "Caminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n"
                                            "TERMINAL_SERVICES=N\r\n")
                                 .arg(caminho);
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(platform::toWin1252(text));
    }

    // Another user of the database, beside the data module.
    void execute(const QString& sql, const QVariantList& values = {}) { m_connection->execute(sql, values); }

    // Each row becomes its cells joined by '|', with NULL written as null and other values trimmed
    // of surrounding spaces. For example, a row (1, 2, NULL) reads "1|2|null".
    QStringList rows(const QString& sql) const
    {
        auto q = m_connection->query(sql);
        q.execute();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells.append(q.isNull(i) ? QStringLiteral("null") : q.value(i).toString().trimmed());
            out.append(cells.join(u'|'));
        }
        return out;
    }

    // The four numbers become the version of a generated PE image, written into the program folder
    // over any earlier file of that name.
    void writeAuxiliary(const QString& name, quint16 major, quint16 minor, quint16 release, quint16 build)
    {
        pe_test::ImageOptions options;
        options.major = major;
        options.minor = minor;
        options.release = release;
        options.build = build;
        writeFile(name, pe_test::makeImage(options));
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_program + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The assertion fails if the file is already gone.
    void removeAuxiliary() { ASSERT_TRUE(QFile::remove(m_program + QStringLiteral("qorvex.exe"))); }

    // Returns the texts of the recorded boxes, in the order they were shown.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const platform::MessageRequest& r : m_boxes->requests())
            texts.append(r.text);
        return texts;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_program;
    QString m_databases;
    bool m_hadAppData = false;
    QByteArray m_savedAppData;
    bool m_quitOnLastWindowClosed = true;
    std::unique_ptr<platform::db::Connection> m_connection;
    // Owned by m_handler and valid only while it lives.
    platform::RecordingPrompter* m_boxes = nullptr;
    std::unique_ptr<platform::ui::ScopedMessageDialogHandler> m_handler;
    std::unique_ptr<app::TDM> m_dm;
    int m_endRequests = 0;
};

} // namespace shelltest
