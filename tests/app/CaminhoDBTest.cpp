/*
 * Tests app::CaminhoDB, which turns a code into a folder or database name read from KLAV.INI at
 * each call, and camIniUsuario, which chooses the folder whose KLAV.INI counts. Each test writes
 * the INI in Windows-1252 into a temporary prog/ folder, sets that folder as the program folder
 * and clears APPDATA. The check helper compares a code's result and, where a case names one,
 * removes that folder first so the call itself has to create it. The tables cover servers on
 * Windows and Linux, local installations, a missing INI, bad years and offsets, folders that
 * cannot be made, per-user copies and the one-time exception installer.
 */
#include "app/TrataErros.h"
#include "platform/Errors.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using app::CaminhoDB;

namespace {

// An installation in a temporary folder: the program's folder "prog/" with its
// "KLAV.INI", and the data folders beside it.
class CaminhoDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path() + u'/';
        m_program = m_root + "prog/";
        ASSERT_TRUE(QDir().mkpath(m_program));
        platform::setProgramDir(m_program);
        m_savedAppData = qgetenv("APPDATA");
        m_hadAppData = qEnvironmentVariableIsSet("APPDATA");
        // With APPDATA unset, camIniUsuario falls back to the program folder unless a test sets
        // the variable.
        qunsetenv("APPDATA");
    }

    void TearDown() override
    {
        platform::setProgramDir(QString());
        // Clears any installer a test set, and restores APPDATA both when it was set and when it
        // was not.
        app::setAppExceptionInstaller(nullptr);
        if (m_hadAppData)
            qputenv("APPDATA", m_savedAppData);
        else
            qunsetenv("APPDATA");
    }

    // Writes the INI as the accounting product does; "<T>" stands for the
    // temporary root folder.
    void writeIni(const QString& keys, const QString& folder = QString()) const
    {
        // Writes only the [KLAV] section. A non-empty folder writes the file elsewhere, as the
        // per-user copy test does.
        QString text = QStringLiteral("[KLAV]\r\n") + keys;
        text.replace(QStringLiteral("<T>"), m_root);
        QFile file((folder.isEmpty() ? m_program : folder) + "KLAV.INI");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform::toWin1252(text));
    }

    QString t(const char* relative) const { return m_root + QString::fromUtf8(relative); }

    void makeFolder(const char* relative) const { ASSERT_TRUE(QDir().mkpath(t(relative))); }

    void makeFile(const char* relative) const
    {
        QFile file(t(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    bool isFolder(const char* relative) const { return QFileInfo(t(relative)).isDir(); }

    struct Case
    {
        const char* code;
        const char* expected; // "<T>" stands for the temporary root folder
        const char* created;  // workstation folder made by the call, relative to the root
    };

    void check(const Case& c) const
    {
        // An empty `created` means the case makes no folder. Otherwise the folder is removed
        // first, so a folder that existed before cannot pass for one the call made.
        if (c.created[0]) {
            ASSERT_TRUE(QDir(t(c.created)).removeRecursively()) << c.code;
        }
        QString expected = QString::fromUtf8(c.expected);
        expected.replace(QStringLiteral("<T>"), m_root);
        EXPECT_EQ(CaminhoDB(QString::fromUtf8(c.code)), expected) << "code " << c.code;
        if (c.created[0]) {
            EXPECT_TRUE(isFolder(c.created)) << "code " << c.code << " should create " << c.created;
        }
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_program;
    QByteArray m_savedAppData;
    bool m_hadAppData = false;
};

} // namespace

TEST_F(CaminhoDBTest, ServerOnWindowsResolvesEveryCode)
{
    writeIni("Ano=2016\r\n"
             "Servidor=SRV\r\n"
             "ServidorFOTOS=SRVF\r\n"
             "Caminho_Base_Dados=C:\\KLAV_8\\DADOS\\\r\n"
             "Caminho_Base_Fotos=C:\\KLAV_8\\\r\n"
             "Diretorio_Servidor=<T>KLAV_8/CIDADE/\r\n");
    // The exercise folder must exist, because the call makes BCK, TEMP and similar folders only
    // one level deep.
    makeFolder("KLAV_8/CIDADE/ARQ2016");
    // The codes are case-insensitive ("d" equals "D"). A trailing number counts years: DA2 gives
    // 2014 and DS2 gives 2018. B<n>A counts n years back, and B2AX resolves like B2A. BK codes
    // give the bare Caminho_Base_Dados path without the server prefix. Unknown and empty codes
    // give "".
    const Case cases[] = {
        {"D", "<T>KLAV_8/CIDADE/ARQ2016/", ""},
        {"d", "<T>KLAV_8/CIDADE/ARQ2016/", ""},
        {"DF", "<T>KLAV_8/CIDADE/FOTOS/", ""},
        {"B", "SRV:C:\\KLAV_8\\DADOS\\ARQ2016\\", ""},
        {"BF", "SRVF:C:\\KLAV_8\\FOTOS\\KLAVFOTOS.FDB", ""},
        {"DA", "<T>KLAV_8/CIDADE/ARQ2015/", ""},
        {"DA2", "<T>KLAV_8/CIDADE/ARQ2014/", ""},
        {"DS", "<T>KLAV_8/CIDADE/ARQ2017/", ""},
        {"DS2", "<T>KLAV_8/CIDADE/ARQ2018/", ""},
        {"BA", "SRV:C:\\KLAV_8\\DADOS\\ARQ2015\\", ""},
        {"BS3", "SRV:C:\\KLAV_8\\DADOS\\ARQ2019\\", ""},
        {"B2A", "SRV:C:\\KLAV_8\\DADOS\\ARQ2014\\", ""},
        {"B3A", "SRV:C:\\KLAV_8\\DADOS\\ARQ2013\\", ""},
        {"B4A", "SRV:C:\\KLAV_8\\DADOS\\ARQ2012\\", ""},
        {"B2AX", "SRV:C:\\KLAV_8\\DADOS\\ARQ2014\\", ""},
        {"TD", "<T>KLAV_8/MORVIL/", "KLAV_8/MORVIL"},
        {"TB", "SRV:C:\\KLAV_8\\MORVIL\\", ""},
        {"BK", "C:\\KLAV_8\\DADOS\\ARQ2016\\", ""},
        {"BKF", "C:\\KLAV_8\\FOTOS\\KLAVFOTOS.FDB", ""},
        {"BKA", "C:\\KLAV_8\\DADOS\\ARQ2015\\", ""},
        {"BKT", "C:\\KLAV_8\\DADOS\\ARQ2016\\TEMP\\", ""},
        {"BKAD", "<T>KLAV_8/CIDADE/ARQ2016/BCK/", "KLAV_8/CIDADE/ARQ2016/BCK"},
        {"BKAB", "C:\\KLAV_8\\DADOS\\ARQ2016\\BCK\\", "KLAV_8/CIDADE/ARQ2016/BCK"},
        {"AP", "<T>KLAV_8/CIDADE/", ""},
        {"TPD", "<T>KLAV_8/CIDADE/ARQ2016/TEMP/", "KLAV_8/CIDADE/ARQ2016/TEMP"},
        {"TPB", "C:\\KLAV_8\\DADOS\\ARQ2016\\TEMP\\", "KLAV_8/CIDADE/ARQ2016/TEMP"},
        {"DE", "<T>KLAV_8/CIDADE/ARQ2016/EXPORTA/", "KLAV_8/CIDADE/ARQ2016/EXPORTA"},
        {"DI", "<T>KLAV_8/CIDADE/ARQ2016/IMPORTA/", "KLAV_8/CIDADE/ARQ2016/IMPORTA"},
        {"RTM", "<T>KLAV_8/CIDADE/RTM/", "KLAV_8/CIDADE/RTM"},
        {"EXE", "<T>KLAV_8/", ""},
        {"XYZ", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_F(CaminhoDBTest, ServerOnLinuxNamesDatabasesWithSlashes)
{
    writeIni("Ano=2016\r\n"
             "Servidor=SRV\r\n"
             "SO_Servidor=LINUX\r\n"
             "ServidorFOTOS=SRVF\r\n"
             "ServidorMORVIL=SRVM\r\n"
             "Caminho_Base_Dados=/opt/klav_8/dados/\r\n"
             "Caminho_Base_Fotos=/opt/fotos/KLAVFOTOS.fdb \r\n"
             "Caminho_Base_Dados_MORVIL=/srv/morvil\r\n"
             "Diretorio_Servidor=<T>cidade\r\n"
             "Diretorio_Servidor_MORVIL=<T>morvil/klav_8/x/\r\n"
             "Diretorio_Servidor_FOTOS=<T>fotos/\r\n");
    // Only the lowercase klav_8 exists, so TD has to reuse it instead of creating KLAV_8.
    makeFolder("morvil/klav_8");
    // Diretorio_Servidor has no trailing slash, so pieces are appended straight onto it: RTM gives
    // "<T>cidadeRTM/". The trailing space after the photo path is dropped.
    const Case cases[] = {
        {"B", "SRV:/opt/klav_8/dados/ARQ2016/", ""},
        {"BA", "SRV:/opt/klav_8/dados/ARQ2015/", ""},
        {"BF", "SRVF:/opt/fotos/KLAVFOTOS.fdb", ""},
        {"BKF", "/opt/fotos/KLAVFOTOS.fdb", ""},
        {"TB", "SRVM:/srv/morvil/MORVIL/", ""},
        {"BKT", "/opt/klav_8/dados/ARQ2016/TEMP/", ""},
        {"BKAB", "/opt/klav_8/dados/ARQ2016/BCK/", "cidadeARQ2016/BCK"},
        {"DF", "<T>fotos/FOTOS/", ""},
        // The cut root ends in "KLAV_8" in capitals; the folder is made in the
        // existing "klav_8", not in a second one.
        {"TD", "<T>morvil/KLAV_8/MORVIL/", "morvil/klav_8/MORVIL"},
        {"EXE", "<T>cidade/", ""},
        {"RTM", "<T>cidadeRTM/", "cidadeRTM"},
    };
    for (const Case& c : cases)
        check(c);
    EXPECT_FALSE(isFolder("morvil/KLAV_8"));
}

TEST_F(CaminhoDBTest, MorvilRootFallsBackToTheDatabaseRoot)
{
    writeIni("Ano=2016\r\nServidor=SRV\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/opt/klav_8/dados/\r\n"
             "Diretorio_Servidor=/srv/KLAV_8/CIDADE/\r\n");
    // With no MORVIL keys, /opt/klav_8/dados/ gives /opt/KLAV_8/MORVIL/. The same capitalised root
    // minus its last folder is what EXE gives from Diretorio_Servidor.
    EXPECT_EQ(CaminhoDB("TB"), "SRV:/opt/KLAV_8/MORVIL/");
    EXPECT_EQ(CaminhoDB("EXE"), "/srv/KLAV_8/");
}

TEST_F(CaminhoDBTest, LocalInstallationUsesTheDatabaseRootEverywhere)
{
    writeIni("Ano=2016\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=<T>klav_8/dados/\r\n"
             "Diretorio_Servidor=<T>ignorado/\r\n");
    makeFolder("klav_8/dados/ARQ2016");
    // Without Servidor, every database or data code resolves under Caminho_Base_Dados, and
    // Diretorio_Servidor is ignored. Every other code, including the unknown XYZ, resolves to
    // <T>KLAV_8/MORVIL/ without making that folder.
    const Case cases[] = {
        {"B", "<T>klav_8/dados/ARQ2016/", ""},
        {"D", "<T>klav_8/dados/ARQ2016/", ""},
        {"BK", "<T>klav_8/dados/ARQ2016/", ""},
        {"BA", "<T>klav_8/dados/ARQ2015/", ""},
        {"DA3", "<T>klav_8/dados/ARQ2013/", ""},
        {"B4A", "<T>klav_8/dados/ARQ2012/", ""},
        {"AP", "<T>klav_8/dados/", ""},
        {"BKAD", "<T>klav_8/dados/ARQ2016/BCK/", "klav_8/dados/ARQ2016/BCK"},
        {"BKAB", "<T>klav_8/dados/ARQ2016/BCK/", "klav_8/dados/ARQ2016/BCK"},
        {"TPB", "<T>klav_8/dados/ARQ2016/TEMP/", "klav_8/dados/ARQ2016/TEMP"},
        {"TPD", "<T>klav_8/dados/ARQ2016/TEMP/", "klav_8/dados/ARQ2016/TEMP"},
        {"DE", "<T>klav_8/dados/ARQ2016/EXPORTA/", "klav_8/dados/ARQ2016/EXPORTA"},
        {"DI", "<T>klav_8/dados/ARQ2016/IMPORTA/", "klav_8/dados/ARQ2016/IMPORTA"},
        {"RTM", "<T>klav_8/dados/RTM/", "klav_8/dados/RTM"},
        {"EXE", "<T>KLAV_8/", ""},
        {"TD", "<T>KLAV_8/MORVIL/", ""},
        {"TB", "<T>KLAV_8/MORVIL/", ""},
        {"DF", "<T>KLAV_8/MORVIL/", ""},
        {"BF", "<T>KLAV_8/MORVIL/", ""},
        {"DS", "<T>KLAV_8/MORVIL/", ""},
        {"BS2", "<T>KLAV_8/MORVIL/", ""},
        {"BKF", "<T>KLAV_8/MORVIL/", ""},
        {"BKA", "<T>KLAV_8/MORVIL/", ""},
        {"BKT", "<T>KLAV_8/MORVIL/", ""},
        {"XYZ", "<T>KLAV_8/MORVIL/", ""},
    };
    for (const Case& c : cases)
        check(c);
    EXPECT_FALSE(isFolder("klav_8/MORVIL"));
    EXPECT_FALSE(isFolder("ignorado"));
}

TEST_F(CaminhoDBTest, LocalInstallationOnWindowsPaths)
{
    writeIni("Ano=2016\r\nCaminho_Base_Dados=C:\\KLAV_8\\DADOS\\\r\n");
    // Windows paths in the INI keep their backslashes.
    EXPECT_EQ(CaminhoDB("B"), "C:\\KLAV_8\\DADOS\\ARQ2016\\");
    EXPECT_EQ(CaminhoDB("BA"), "C:\\KLAV_8\\DADOS\\ARQ2015\\");
    EXPECT_EQ(CaminhoDB("TD"), "C:\\KLAV_8\\MORVIL\\");
    EXPECT_EQ(CaminhoDB("EXE"), "C:\\KLAV_8\\");
}

TEST_F(CaminhoDBTest, MissingIniBuildsPathsFromEmptyParts)
{
    // With no INI, the empty parts give "ARQ\\" and "\\MORVIL\\". BA has to compute a year from an
    // empty Ano, so it throws ConversionError.
    EXPECT_EQ(CaminhoDB("B"), "ARQ\\");
    EXPECT_EQ(CaminhoDB("TD"), "\\MORVIL\\");
    EXPECT_THROW(CaminhoDB("BA"), platform::ConversionError);
}

TEST_F(CaminhoDBTest, YearCodesNeedNumbers)
{
    writeIni("Ano=20X6\r\nServidor=SRV\r\nCaminho_Base_Dados=C:\\D\\\r\nDiretorio_Servidor=<T>\r\n");
    // A non-numeric Ano is used as text when no arithmetic is needed. Every code that adds to or
    // subtracts from the year throws.
    EXPECT_EQ(CaminhoDB("D"), m_root + "ARQ20X6/");
    EXPECT_EQ(CaminhoDB("B"), "SRV:C:\\D\\ARQ20X6\\");
    for (const char* code : {"DA", "DS2", "BA", "BS", "B2A", "BKA"})
        EXPECT_THROW(CaminhoDB(code), platform::ConversionError) << code;

    writeIni("Ano=2016\r\nServidor=SRV\r\n");
    EXPECT_THROW(CaminhoDB("DAX"), platform::ConversionError);
    try {
        // The text after the two letters "BA" must be a number. Here it is "D", and the message
        // quotes it.
        CaminhoDB("BAD");
        FAIL() << "BAD has no numeric suffix";
    } catch (const platform::ConversionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'D' não é um valor inteiro válido"));
    }
}

TEST_F(CaminhoDBTest, ExtremeYearsAndOffsetsAreRefusedInsteadOfOverflowing)
{
    struct Case
    {
        const char* ano;
        const char* code;
        const char* expected; // empty: refused
    };
    // Results that would overflow or leave the range are refused: Ano -1 with BA, and Ano 10000
    // with BS. Nearby values work: 9999 with DA gives 9998, 0 with DS gives 1, and 2016 with
    // DS9999 gives 12015.
    const Case cases[] = {
        {"2147483647", "DS", ""}, {"-2147483648", "DA", ""}, {"-1", "BA", ""},      {"10000", "BS", ""},
        {"2016", "DS2147483647", ""}, {"2016", "DA2147483647", ""}, {"2016", "DS-1", ""},
        {"9999", "DA", "ARQ9998/"},   {"0", "DS", "ARQ1/"},      {"2016", "DS9999", "ARQ12015/"},
    };
    for (const Case& c : cases) {
        writeIni(QStringLiteral("Ano=%1\r\nServidor=SRV\r\nDiretorio_Servidor=<T>\r\n").arg(QString::fromLatin1(c.ano)));
        const QString code = QString::fromLatin1(c.code);
        if (*c.expected == '\0')
            EXPECT_THROW(CaminhoDB(code), platform::ConversionError) << c.ano << " " << c.code;
        else
            EXPECT_EQ(CaminhoDB(code), m_root + QString::fromLatin1(c.expected)) << c.ano << " " << c.code;
    }
}

TEST_F(CaminhoDBTest, FolderThatCannotBeMadeNamesItself)
{
    makeFile("arquivo.txt");
    writeIni("Ano=2016\r\nServidor=SRV\r\nDiretorio_Servidor=<T>arquivo.txt/CIDADE/\r\n");
    try {
        // A path running through a regular file throws FileError naming the whole folder it tried
        // to make.
        CaminhoDB("DE");
        FAIL() << "no exception";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: ") + m_root +
                                   "arquivo.txt/CIDADE/ARQ2016/EXPORTA/");
    }

    // Temporary folders are made one level only: the exercise folder must exist.
    writeIni("Ano=2016\r\nServidor=SRV\r\nDiretorio_Servidor=<T>KLAV_8/CIDADE/\r\n");
    makeFolder("KLAV_8/CIDADE");
    try {
        CaminhoDB("TPD");
        FAIL() << "no exception";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não é possível criar o diretório: ") + m_root + "KLAV_8/CIDADE/ARQ2016/TEMP/");
    }
    // Because TEMP could not be made, the missing ARQ2016 folder was not made either.
    EXPECT_FALSE(isFolder("KLAV_8/CIDADE/ARQ2016"));
}

TEST_F(CaminhoDBTest, ChangedIniTakesEffectAtTheNextCall)
{
    writeIni("Ano=2016\r\nServidor=SRV\r\nCaminho_Base_Dados=C:\\D\\\r\n");
    // Each call reads the INI again, so the year and the server change at once. Without Servidor,
    // the unknown code falls to the MORVIL path.
    EXPECT_EQ(CaminhoDB("B"), "SRV:C:\\D\\ARQ2016\\");
    writeIni("Ano=2017\r\nServidor=SRV\r\nCaminho_Base_Dados=C:\\D\\\r\n");
    EXPECT_EQ(CaminhoDB("B"), "SRV:C:\\D\\ARQ2017\\");
    writeIni("Ano=2017\r\nCaminho_Base_Dados=C:\\D\\\r\n");
    EXPECT_EQ(CaminhoDB("XYZ"), "C:\\D\\MORVIL\\");
}

TEST_F(CaminhoDBTest, TerminalServerKeepsAPerUserCopy)
{
    // A value of " S " with spaces still counts as yes.
    writeIni("TERMINAL_SERVICES= S \r\nAno=2016\r\nCaminho_Base_Dados=C:\\D\\\r\n");
    qputenv("APPDATA", (m_root + "usuario/AppData").toUtf8());
    const QString userFolder = m_root + "usuario/AppData/Domtrel/KLAV_8/";

    // Returns the per-user folder under APPDATA and copies the program's KLAV.INI into it byte for
    // byte.
    EXPECT_EQ(app::camIniUsuario("KLAV.INI", false), userFolder);
    QFile copy(userFolder + "KLAV.INI");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    QFile original(m_program + "KLAV.INI");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
    copy.close();

    // The user's copy is what counts from now on, and it is never overwritten.
    writeIni("TERMINAL_SERVICES=S\r\nAno=2020\r\nCaminho_Base_Dados=C:\\D\\\r\n", userFolder);
    // From now on CaminhoDB reads the per-user copy, and passing true does not overwrite it.
    EXPECT_EQ(CaminhoDB("B"), "C:\\D\\ARQ2020\\");
    writeIni("TERMINAL_SERVICES=S\r\nAno=2017\r\nCaminho_Base_Dados=C:\\D\\\r\n");
    EXPECT_EQ(app::camIniUsuario("KLAV.INI", true), userFolder);
    EXPECT_EQ(CaminhoDB("B"), "C:\\D\\ARQ2020\\");
}

TEST_F(CaminhoDBTest, ProgramFolderWhenThereIsNoPerUserCopy)
{
    writeIni("TERMINAL_SERVICES=N\r\n");
    qputenv("APPDATA", (m_root + "usuario").toUtf8());
    // With TERMINAL_SERVICES=N the program folder is used, and nothing is made under APPDATA.
    EXPECT_EQ(app::camIniUsuario("KLAV.INI", false), m_program);
    EXPECT_FALSE(isFolder("usuario"));

    writeIni("TERMINAL_SERVICES=S\r\n");
    // An APPDATA that is blank, unset, or names a file where no folder can be made all fall back
    // to the program folder.
    qputenv("APPDATA", "   ");
    EXPECT_EQ(app::camIniUsuario("KLAV.INI", false), m_program);
    qunsetenv("APPDATA");
    EXPECT_EQ(app::camIniUsuario("KLAV.INI", false), m_program);

    // A per-user folder that cannot be made.
    makeFile("arquivo.txt");
    qputenv("APPDATA", (m_root + "arquivo.txt").toUtf8());
    EXPECT_EQ(app::camIniUsuario("KLAV.INI", false), m_program);
}

TEST_F(CaminhoDBTest, FirstCallInstallsTheExceptionHandlerOnce)
{
    int installed = 0;
    // The installer runs at the first call to either function and never again. TearDown clears it.
    app::setAppExceptionInstaller([&installed] { ++installed; });
    app::camIniUsuario("KLAV.INI", false);
    app::camIniUsuario("KLAV.INI", false);
    CaminhoDB("B");
    EXPECT_EQ(installed, 1);
}

TEST_F(CaminhoDBTest, EnvironmentVariables)
{
    qputenv("QV_TESTE_VARIAVEL", "valor");
    EXPECT_EQ(app::GetEnvVarValue("QV_TESTE_VARIAVEL"), "valor");
    qunsetenv("QV_TESTE_VARIAVEL");
    // An unset variable gives an empty string.
    EXPECT_EQ(app::GetEnvVarValue("QV_TESTE_VARIAVEL"), "");
}
