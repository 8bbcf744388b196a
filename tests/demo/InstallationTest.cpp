/*
 * Tests that demo::prepareInstallation builds the KLAV_8 tree under a temporary folder: the yearly
 * database, the copied reference tables, KLAV.INI and the output folder with its settings, each
 * reported in Portuguese on the given text stream. The second test runs it twice on one folder and
 * checks that only the database is replaced. User edits to KLAV.INI and TCEQVPARAM.INI survive.
 * The global program directory is switched to the demo's and then restored around the settings
 * read.
 */
#include "demo/Installation.h"

#include "db/TestDatabase.h"
#include "generation/TceqvParam.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails the later content
// checks instead of throwing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the first CADCLI row of the given database and joins its two columns with " | ". It
// returns an empty string when the table has no row, and the tests use it to tell one generated
// database from another.
QString client(const QString& database)
{
    platform::db::Connection c(database, testsupport::TestDatabase::password());
    auto q = c.query(QStringLiteral("SELECT CLNT1, CGC FROM CADCLI"));
    q.execute();
    return q.next() ? q.value(0).toString() + QStringLiteral(" | ") + q.value(1).toString() : QString();
}

} // namespace

TEST(DemoInstallation, LaysOutTheProductFolders)
{
    QTemporaryDir folder;
    QTemporaryDir reference;
    // The reference folder holds only this stub table; the test checks that it is copied into
    // MORVIL, not what it contains.
    QFile table(QDir(reference.path()).filePath(QStringLiteral("QV_Receitas_2016.XML")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("<DATAPACKET/>");
    table.close();

    QString report;
    QTextStream out(&report);
    const demo::Sources sources{testsupport::TestDatabase::scriptsFolder(), reference.path()};
    const demo::Installation at = demo::prepareInstallation(folder.path(), {2016, 1}, sources, out);

    const QString root = folder.path() + QStringLiteral("/KLAV_8/");
    EXPECT_EQ(at.databasePath, root + QStringLiteral("DADOS/ARQ2016/KLAV2016.FDB"));
    EXPECT_TRUE(QFile::exists(at.databasePath));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("MORVIL/QV_Receitas_2016.XML")));
    EXPECT_TRUE(client(at.databasePath).startsWith(QStringLiteral("PREFEITURA MUNICIPAL DE ")));

    const QByteArray ini = readAll(root + QStringLiteral("DUDOD/KLAV.INI"));
    const QByteArray dados = QFile::encodeName(root + QStringLiteral("DADOS/"));
    EXPECT_TRUE(ini.startsWith("[KLAV]\r\n")) << ini.constData();
    // Each expected key is wrapped in CRLF on both sides, so it must be a whole line of the INI
    // and not just a prefix of a longer value.
    for (const QByteArray& line :
         {QByteArray("Ano=2016"), QByteArray("Servidor="), QByteArray("SO_Servidor=LINUX"),
          "Caminho_Base_Dados=" + dados, "Diretorio_Servidor=" + dados, QByteArray("TERMINAL_SERVICES=N")})
        EXPECT_TRUE(ini.contains("\r\n" + line + "\r\n")) << line.constData();
    EXPECT_FALSE(ini.contains("vrol"));
    EXPECT_FALSE(report.contains(QStringLiteral("vrol")));

    // The generation window opens on the demo's output folder, which exists:
    // a first run needs no folder made by hand.
    EXPECT_EQ(at.outputFolder, root + QStringLiteral("SAIDA/"));
    EXPECT_TRUE(QDir(at.outputFolder).exists());
    // The program directory is global state: it is saved and restored so later tests see the
    // original. The expectation between these lines does not abort the test, so the restore always
    // runs.
    const QString programDir = platform::programDir();
    platform::setProgramDir(at.programFolder);
    EXPECT_EQ(generation::TceqvParam::read().CAMINHO, at.outputFolder);
    platform::setProgramDir(programDir);
    EXPECT_TRUE(report.contains(QStringLiteral("Pasta de saída dos arquivos: ") + at.outputFolder)) << report.toStdString();
}

TEST(DemoInstallation, RunAgainReplacesTheDatabaseAndKeepsTheRest)
{
    QTemporaryDir folder;
    // An empty reference path: this test copies no reference tables.
    const demo::Sources sources{testsupport::TestDatabase::scriptsFolder(), QString()};
    QString first;
    QTextStream firstOut(&first);
    const demo::Installation at = demo::prepareInstallation(folder.path(), {1, 1}, sources, firstOut);
    EXPECT_TRUE(first.contains(QStringLiteral("Banco de dados criado")));
    const QString firstClient = client(at.databasePath);

    // An extra line is appended to the INI so the second run can show that it keeps the file as
    // the user left it rather than rewriting it.
    QFile ini(at.iniPath);
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("DLL=fbclient.dll\r\n");
    ini.close();
    // The user chose another output folder in the generation window.
    QFile settings(at.dataFolder + QStringLiteral("TCEQVPARAM.INI"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[TCEQV]\r\nCAMINHO=/srv/retornos/\r\nCOMBOTIPO=0\r\n");
    settings.close();

    QString second;
    QTextStream secondOut(&second);
    demo::prepareInstallation(folder.path(), {2, 1}, sources, secondOut);
    EXPECT_TRUE(second.contains(QStringLiteral("Banco de dados substituído: ") + at.databasePath))
        << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("KLAV.INI mantido")));
    EXPECT_TRUE(readAll(at.iniPath).contains("DLL=fbclient.dll\r\n"));
    EXPECT_EQ(readAll(at.dataFolder + QStringLiteral("TCEQVPARAM.INI")),
              QByteArray("[TCEQV]\r\nCAMINHO=/srv/retornos/\r\nCOMBOTIPO=0\r\n"));
    // Replacing the database must leave no KLAV2016.NOVO.FDB file behind in the data folder.
    EXPECT_FALSE(QFile::exists(at.dataFolder + QStringLiteral("KLAV2016.NOVO.FDB")));
    // The client row read after the second run must differ from the one read after the first run.
    EXPECT_NE(client(at.databasePath), firstClient);
}
