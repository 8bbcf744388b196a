/*
 * Lays out a throwaway installation inside a temporary folder, with program, data and output
 * folders. The program folder gets an INI file written in Windows-1252 with CRLF lines, pointing
 * the database path at the databases folder. A copy of a fresh test database becomes the year's
 * file. The constructor sets the program folder and unsets APPDATA. The destructor clears the
 * program folder and puts APPDATA back only if it was set before.
 */
#include "db/TestInstallation.h"

#include "db/TestDatabase.h"
#include "platform/Errors.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>

namespace testsupport {

TestInstallation::TestInstallation()
{
    if (!m_dir.isValid())
        throw platform::FileError(QStringLiteral("Não foi possível criar a pasta temporária da instalação."));
    // Every path ends in a slash, so file and folder names are appended directly.
    m_root = m_dir.path() + QStringLiteral("/KLAV_8/");
    m_program = m_root + QStringLiteral("DUDOD/");
    m_databases = m_root + QStringLiteral("DADOS/");
    m_data = m_databases + QStringLiteral("ARQ2016/");
    m_output = m_root + QStringLiteral("SAIDA/");
    // mkpath also creates missing parents, so the root and databases folders come into being with
    // these three.
    for (const QString& folder : {m_program, m_data, m_output})
        if (!QDir().mkpath(folder))
            throw platform::FileError(QStringLiteral("Não foi possível criar %1").arg(folder));

    QFile ini(m_program + QStringLiteral("KLAV.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        throw platform::FileError(QStringLiteral("Não foi possível gravar %1").arg(ini.fileName()));
    ini.write(platform::toWin1252(QStringLiteral("[KLAV]\r\nAno=2016\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                                                 "Caminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n"
                                                 "TERMINAL_SERVICES=N\r\n")
                                      .arg(m_databases)));
    ini.close();
    {
        // The TestDatabase and its temporary folder exist only inside this block; the copied file
        // outlives them.
        TestDatabase fresh;
        if (!QFile::copy(fresh.path(), databasePath()))
            throw platform::FileError(QStringLiteral("Não foi possível copiar o banco de dados de teste."));
    }
    // Only the owner may read and write the installed copy.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);

    platform::setProgramDir(m_program);
    m_hadAppData = qEnvironmentVariableIsSet("APPDATA");
    m_savedAppData = qgetenv("APPDATA");
    qunsetenv("APPDATA");
}

void TestInstallation::createPreviousDatabase() const
{
    if (!QDir().mkpath(m_databases + QStringLiteral("ARQ2015/")))
        throw platform::FileError(QStringLiteral("Não foi possível criar a pasta do exercício anterior."));
    TestDatabase fresh;
    if (!QFile::copy(fresh.path(), previousDatabasePath()))
        throw platform::FileError(QStringLiteral("Não foi possível copiar o banco de dados de teste."));
    QFile::setPermissions(previousDatabasePath(), QFile::ReadOwner | QFile::WriteOwner);
}

TestInstallation::~TestInstallation()
{
    platform::setProgramDir(QString());
    if (m_hadAppData)
        qputenv("APPDATA", m_savedAppData);
}

} // namespace testsupport
