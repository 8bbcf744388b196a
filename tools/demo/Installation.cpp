#include "demo/Installation.h"

#include "demo/DemoExercicioAnterior.h"
#include "demo/DemoStatements.h"
#include "demo/TipoOrgao.h"
#include "demo/DemoCorrelacoes.h"

#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/files/FileLookup.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace demo {

namespace {

// The accounting product's database user and password are the same in every
// installation; the password is never shown.
const QString kPassword = QStringLiteral("vrol");
const QString kYear = QStringLiteral("2016");

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw platform::FileError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(path));
}

void writeIni(const Installation& at)
{
    platform::IniFile ini(at.iniPath);
    const QString section = QStringLiteral("KLAV");
    ini.writeString(section, QStringLiteral("Ano"), kYear);
    // Empty: the database is a local file, opened by the embedded engine.
    ini.writeString(section, QStringLiteral("Servidor"), QString());
    ini.writeString(section, QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini.writeString(section, QStringLiteral("Caminho_Base_Dados"), at.databasesFolder);
    ini.writeString(section, QStringLiteral("Diretorio_Servidor"), at.databasesFolder);
    ini.writeString(section, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
}

// The generation window opens on the output folder kept in "TCEQVPARAM.INI"
// of the data folder: a newcomer's first run finds the demo's folder there,
// made, instead of an empty field. A folder already kept (the user's last
// choice) is left as it is.
bool offerOutputFolder(const Installation& at)
{
    platform::IniFile settings(platform::lookupFile(at.dataFolder, QStringLiteral("TCEQVPARAM.INI")));
    const QString section = QStringLiteral("TCEQV");
    const QString key = QStringLiteral("CAMINHO");
    if (!settings.readString(section, key, QString()).trimmed().isEmpty())
        return false;
    settings.writeString(section, key, at.outputFolder);
    return true;
}

int copyReferenceTables(const QString& from, const QString& to)
{
    const QDir source(from);
    if (from.isEmpty() || !source.exists())
        return 0;
    int copied = 0;
    const QFileInfoList files = source.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString target = QDir(to).filePath(file.fileName());
        // The repository's tables are the current ones: they replace older copies.
        if (QFile::exists(target) && !QFile::remove(target))
            throw platform::FileError(QStringLiteral("Não foi possível substituir \"%1\".").arg(target));
        if (!QFile::copy(file.filePath(), target))
            throw platform::FileError(
                QStringLiteral("Não foi possível copiar \"%1\" para \"%2\".").arg(file.filePath(), target));
        ++copied;
    }
    return copied;
}

// The engine keeps each index's selectivity from the day the index was built
// or last measured, and the scripts build them on empty tables. A database of
// the accounting product has them from its last restore; without them the
// engine cannot tell an entity's journal index from the date index, and reads
// every entity's month for each one.
void measureIndexes(platform::db::Connection& connection)
{
    QStringList names;
    platform::db::Query q = connection.query(
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    q.execute();
    while (q.next())
        names << q.value(0).toString();
    q.close();
    // The names are the schema's own, read from the catalogue.
    for (const QString& name : names)
        connection.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name));
}

void buildDatabase(const QString& path, const Options& options, const QString& scriptsFolder)
{
    platform::db::Connection::createDatabase(path, kPassword);
    platform::db::Connection connection(path, kPassword);
    platform::db::ScriptRunner(connection).runFolder(scriptsFolder);
    fillDatabase(connection, options);
    measureIndexes(connection);
}

} // namespace

Installation::Installation(const QString& folder)
{
    const QString base = QDir(folder).absolutePath();
    root = base + QStringLiteral("/KLAV_8/");
    programFolder = root + QStringLiteral("DUDOD/");
    databasesFolder = root + QStringLiteral("DADOS/");
    dataFolder = databasesFolder + QStringLiteral("ARQ") + kYear + u'/';
    databasePath = dataFolder + QStringLiteral("KLAV") + kYear + QStringLiteral(".FDB");
    referenceFolder = root + QStringLiteral("MORVIL/");
    iniPath = programFolder + QStringLiteral("KLAV.INI");
    outputFolder = root + QStringLiteral("SAIDA/");
    previousDatabasePath = databasesFolder + QStringLiteral("ARQ2015/KLAV2015.FDB");
}

Installation prepareInstallation(const QString& folder, const Options& options, const Sources& sources,
                                 QTextStream& out)
{
    const Installation at(folder);
    out << "Instalação de demonstração: " << at.root << '\n';
    for (const QString& f : {at.programFolder, at.dataFolder, at.referenceFolder, at.outputFolder})
        makeFolder(f);

    if (QFile::exists(at.iniPath)) {
        out << "  KLAV.INI mantido: " << at.iniPath << '\n';
    } else {
        writeIni(at);
        out << "  KLAV.INI criado: " << at.iniPath << '\n';
    }

    if (offerOutputFolder(at))
        out << "  Pasta de saída dos arquivos: " << at.outputFolder << '\n';
    else
        out << "  Pasta de saída dos arquivos mantida em TCEQVPARAM.INI\n";

    const int tables = copyReferenceTables(sources.referenceFolder, at.referenceFolder);
    out << "  Tabelas de referência copiadas: " << tables << " (" << at.referenceFolder << ")\n";

    // The new database is made beside the old one and takes its place only when
    // complete, so a failure leaves the previous installation usable.
    const QString building = at.dataFolder + QStringLiteral("KLAV") + kYear + QStringLiteral(".NOVO.FDB");
    if (QFile::exists(building) && !QFile::remove(building))
        throw platform::FileError(QStringLiteral("Não foi possível apagar \"%1\".").arg(building));
    try {
        buildDatabase(building, options, sources.scriptsFolder);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    const bool replacing = QFile::exists(at.databasePath);
    if (replacing && !QFile::remove(at.databasePath))
        throw platform::FileError(
            QStringLiteral("Não foi possível substituir o banco de dados \"%1\".").arg(at.databasePath));
    if (!QFile::rename(building, at.databasePath))
        throw platform::FileError(
            QStringLiteral("Não foi possível gravar o banco de dados \"%1\".").arg(at.databasePath));
    out << (replacing ? "  Banco de dados substituído: " : "  Banco de dados criado: ") << at.databasePath << '\n';
    {
        platform::db::Connection connection(at.databasePath, kPassword);
        writeTipoOrgao(connection, at.dataFolder, at.referenceFolder);
        writePlanoContasPadrao(connection, at.referenceFolder);
        writeAssinaturas(connection, at.dataFolder);
    }
    prepareExercicioAnterior(at.databasePath, at.previousDatabasePath, kPassword, out);
    out << "  Tabela de órgãos do município gravada: " << at.dataFolder << "TIPO_ORGAO.XML\n";
    out << "  Dados de demonstração: semente " << options.seed << ", escala " << options.scale << '\n';
    out.flush();
    return at;
}

} // namespace demo
