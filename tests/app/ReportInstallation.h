#pragma once

// An installation of the accounting product in a temporary folder for the
// print services' tests: the program's folder KLAV_8/DUDOD/ with KLAV.INI, the
// database of 2016 fresh from db/ in KLAV_8/DADOS/ARQ2016/ (also the data
// folder, CaminhoDB("D")), a data module over it in DM, and the tools that read
// a PDF back (pdftotext, pdfinfo: a missing tool fails the test).
#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "db/TestDatabase.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramInfo.h"
#include "platform/report/PdfExport.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace reporttest {

// What a tool prints on its standard output; a missing tool or a failed run
// fails the test.
inline QString runTool(const QString& name, const QStringList& arguments)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << " is not installed (package poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << name.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of a PDF file as `pdftotext -layout` reads them.
inline QStringList pdfPages(const QString& path)
{
    QStringList pages = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                              QStringLiteral("UTF-8"), path, QStringLiteral("-")})
                            .split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The non-empty lines of the pages with runs of blanks made single and the
// fonts' ligatures ("ﬁ") read as their letters.
inline QStringList pdfLines(const QStringList& pages)
{
    QStringList out;
    for (const QString& page : pages) {
        for (const QString& line : page.split(u'\n')) {
            const QString s = line.normalized(QString::NormalizationForm_KC).simplified();
            if (!s.isEmpty())
                out << s;
        }
    }
    return out;
}

// A ShowReport that writes each report it is given to a PDF file of its own, with
// the settings' PDF options, as the preview's export does.
class PdfCapture
{
public:
    PdfCapture() { EXPECT_TRUE(m_dir.isValid()); }

    app::ShowReport show()
    {
        return [this](platform::report::Document document, const app::PrintSettings& settings) {
            const QString path = m_dir.filePath(QStringLiteral("relatorio%1.pdf").arg(m_paths.size() + 1));
            platform::report::writePdf(document, path, settings.pdf);
            m_paths << path;
            m_settings = settings;
            m_pageCount = static_cast<int>(document.pages.size());
        };
    }

    int count() const { return static_cast<int>(m_paths.size()); }
    const QString& lastPath() const { return m_paths.last(); }
    const app::PrintSettings& lastSettings() const { return m_settings; }
    int lastPageCount() const { return m_pageCount; }

private:
    QTemporaryDir m_dir;
    QStringList m_paths;
    app::PrintSettings m_settings;
    int m_pageCount = 0;
};

class Installation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.path() + QStringLiteral("/KLAV_8/DUDOD/");
        m_databases = m_dir.path() + QStringLiteral("/KLAV_8/DADOS/");
        m_dataFolder = m_databases + QStringLiteral("ARQ2016/");
        ASSERT_TRUE(QDir().mkpath(m_program));
        ASSERT_TRUE(QDir().mkpath(m_dataFolder));
        platform::setProgramDir(m_program);
        m_hadAppData = qEnvironmentVariableIsSet("APPDATA");
        m_savedAppData = qgetenv("APPDATA");
        qunsetenv("APPDATA");

        const QString ini = QStringLiteral("[KLAV]\r\nAno=2016\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                                           "Caminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\nTERMINAL_SERVICES=N\r\n")
                                .arg(m_databases);
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform::toWin1252(ini));
        file.close();

        {
            testsupport::TestDatabase fresh;
            ASSERT_TRUE(QFile::copy(fresh.path(), databasePath()));
        }
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        m_db = std::make_unique<platform::db::Connection>(databasePath(), testsupport::TestDatabase::password());

        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
    }

    void TearDown() override
    {
        m_dm.reset();
        m_db.reset();
        app::DM = nullptr;
        app::setSupplierName(QString());
        platform::setProgramDir(QString());
        if (m_hadAppData)
            qputenv("APPDATA", m_savedAppData);
    }

    QString databasePath() const { return m_dataFolder + QStringLiteral("KLAV2016.FDB"); }

    // A statement with bound values on a connection of the test's own.
    void sql(const QString& statement, const QVariantList& values = {}) { m_db->execute(statement, values); }

    void insertClient()
    {
        sql(QStringLiteral("INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EST, EMPRESA) VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"), QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"),
             QStringLiteral("12.345.678/0001-90"), QStringLiteral("2016"), QStringLiteral("QV"), 1});
    }

    QTemporaryDir m_dir;
    QString m_program;
    QString m_databases;
    QString m_dataFolder;
    bool m_hadAppData = false;
    QByteArray m_savedAppData;
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<platform::db::Connection> m_db;
    std::unique_ptr<app::TDM> m_dm;
};

} // namespace reporttest
