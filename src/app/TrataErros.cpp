#include "app/TrataErros.h"

#include "platform/Errors.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace app {

namespace {

const QString kKlavIni = QStringLiteral("KLAV.INI");
const QString kSection = QStringLiteral("KLAV");

std::function<void()>& exceptionInstaller()
{
    static std::function<void()> installer;
    return installer;
}

bool& exceptionInstallerRan()
{
    static bool ran = false;
    return ran;
}

// Capitals of the letters a to z only: accented letters keep their case in every comparison.
QString upperAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return out;
}

// The root up to and including its first "KLAV_8", in any case, which is
// written in capitals; the whole text when it holds none.
QString cutAtKlav8(const QString& text)
{
    static const QString klav8 = QStringLiteral("KLAV_8");
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (upperAscii(text.mid(i, klav8.size())) == klav8)
            return out + klav8;
        out += text[i];
    }
    return out;
}

QString endingIn(const QString& text, const QString& separator)
{
    return text.endsWith(separator) ? text : text + separator;
}

// Years and year offsets are kept to four digits: the folder of a year
// before or after then always has a year of its own, where an extreme value
// would overflow the sum.
constexpr int kMaxYearNumber = 9999;

int toNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw platform::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    if (value < 0 || value > kMaxYearNumber)
        throw platform::ConversionError(
            QStringLiteral("'%1' está fora do intervalo de 0 a %2").arg(text).arg(kMaxYearNumber));
    return value;
}

// n of codes such as DA2: the number written after the first two letters,
// `absent` when there is none.
int suffixOf(const QString& code, int absent)
{
    const QString suffix = code.mid(2);
    return suffix.isEmpty() ? absent : toNumber(suffix);
}

// Creates the folder when missing. The folder is looked for ignoring case, so
// that an existing "arq2016/bck" is not doubled by a new "ARQ2016/BCK".
void ensureFolder(const QString& folder, bool withParents)
{
    const QString actual = platform::lookupFile(folder);
    if (QFileInfo(actual).isDir())
        return;
    const bool made = withParents ? QDir().mkpath(actual) : QDir().mkdir(actual);
    if (!made)
        throw platform::FileError(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

struct KlavSettings
{
    QString ano;
    QString servidor;
    QString servidorFotos;
    QString servidorMorvil;
    QString caminhoBaseDados;
    QString caminhoBaseFotos;
    QString diretorioServidor;
    QString caminhoBaseDadosMorvil;
    QString diretorioServidorMorvil;
    QString diretorioServidorFotos;
    QString barra;
    QString camKlav8;
    QString dirKlav8;
    QString dirKlav8Morvil;

    int year() const { return toNumber(ano); }
    QString arq(int year) const { return QStringLiteral("ARQ") + QString::number(year); }
    QString arqAno() const { return QStringLiteral("ARQ") + ano; }
};

// The reading that path resolution answers from while a run or a print keeps
// its database (pinKlavSettings), and how many before-connect steps read the
// file as it is written now instead (LiveKlavSettings).
std::optional<KlavSettings>& pinnedSettings()
{
    static std::optional<KlavSettings> pinned;
    return pinned;
}

int& liveReaders()
{
    static int readers = 0;
    return readers;
}

KlavSettings readFile();

KlavSettings readSettings()
{
    if (pinnedSettings() && liveReaders() == 0)
        return *pinnedSettings();
    return readFile();
}

KlavSettings readFile()
{
    const platform::IniFile ini(camIniUsuario(kKlavIni, false) + kKlavIni);
    const platform::IniFile::SectionValues klav = ini.readSectionValues(kSection);
    auto read = [&klav](const char* key, const QString& defaultValue = QString()) {
        return klav.value(QString::fromLatin1(key), defaultValue);
    };
    KlavSettings s;
    s.ano = read("Ano");
    s.servidor = read("Servidor");
    s.servidorFotos = read("ServidorFOTOS");
    s.servidorMorvil = read("ServidorMORVIL");
    if (s.servidorMorvil.isEmpty())
        s.servidorMorvil = s.servidor;
    s.barra = read("SO_Servidor", QStringLiteral("WINDOWS")) == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
    s.caminhoBaseDados = read("Caminho_Base_Dados");
    s.caminhoBaseFotos = read("Caminho_Base_Fotos");
    s.diretorioServidor = read("Diretorio_Servidor");
    s.camKlav8 = cutAtKlav8(s.caminhoBaseDados);
    s.caminhoBaseDadosMorvil = read("Caminho_Base_Dados_MORVIL");
    if (s.caminhoBaseDadosMorvil.isEmpty())
        s.caminhoBaseDadosMorvil = s.camKlav8;
    s.diretorioServidorMorvil = read("Diretorio_Servidor_MORVIL");
    if (s.diretorioServidorMorvil.trimmed().isEmpty())
        s.diretorioServidorMorvil = s.diretorioServidor;
    s.diretorioServidorFotos = read("Diretorio_Servidor_FOTOS");
    if (s.diretorioServidorFotos.trimmed().isEmpty())
        s.diretorioServidorFotos = s.diretorioServidor;
    s.dirKlav8 = cutAtKlav8(s.diretorioServidor);
    s.dirKlav8Morvil = cutAtKlav8(s.diretorioServidorMorvil);
    return s;
}

// The photo database: `Caminho_Base_Fotos` names the file itself when it ends
// in ".FDB", otherwise the folder that holds "FOTOS" + "KLAVFOTOS.FDB".
QString photoDatabase(const KlavSettings& s)
{
    const QString path = s.caminhoBaseFotos;
    const qsizetype nameStart = qMax(qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')), path.lastIndexOf(u':')) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString extension = dot >= nameStart ? path.mid(dot) : QString();
    if (upperAscii(extension.trimmed()) == u".FDB")
        return path;
    return path + QStringLiteral("FOTOS") + s.barra + QStringLiteral("KLAVFOTOS.FDB");
}

// `Servidor` set: databases are named as the server sees them ("SRV:" + path,
// separator `Barra`), data folders as this workstation sees them. The
// workstation's separator is "/"; a backslash is no folder separator here.
QString serverPath(const QString& code, const KlavSettings& s)
{
    const QString dir = QStringLiteral("/");
    const QString& b = s.barra;
    const QString server = s.servidor + u':';
    const QString data = s.diretorioServidor + s.arqAno() + dir;

    if (code == u"D")
        return data;
    if (code == u"DF")
        return s.diretorioServidorFotos + QStringLiteral("FOTOS") + dir;
    if (code == u"B")
        return server + s.caminhoBaseDados + s.arqAno() + b;
    if (code == u"BF")
        return s.servidorFotos + u':' + photoDatabase(s);
    if (code.startsWith(u"DA"))
        return s.diretorioServidor + s.arq(s.year() - suffixOf(code, 1)) + dir;
    if (code.startsWith(u"DS"))
        return s.diretorioServidor + s.arq(s.year() + suffixOf(code, 1)) + dir;
    if (code.startsWith(u"BA"))
        return server + s.caminhoBaseDados + s.arq(s.year() - suffixOf(code, 1)) + b;
    if (code.startsWith(u"BS"))
        return server + s.caminhoBaseDados + s.arq(s.year() + suffixOf(code, 1)) + b;
    if (code.startsWith(u"B2A"))
        return server + s.caminhoBaseDados + s.arq(s.year() - 2) + b;
    if (code.startsWith(u"B3A"))
        return server + s.caminhoBaseDados + s.arq(s.year() - 3) + b;
    if (code.startsWith(u"B4A"))
        return server + s.caminhoBaseDados + s.arq(s.year() - 4) + b;
    if (code == u"TD") {
        const QString folder = endingIn(s.dirKlav8Morvil, dir) + QStringLiteral("MORVIL") + dir;
        ensureFolder(folder, true);
        return folder;
    }
    if (code == u"TB")
        return s.servidorMorvil + u':' + endingIn(s.caminhoBaseDadosMorvil, b) + QStringLiteral("MORVIL") + b;
    if (code == u"BK")
        return s.caminhoBaseDados + s.arqAno() + b;
    if (code == u"BKF")
        return photoDatabase(s);
    if (code == u"BKA")
        return s.caminhoBaseDados + s.arq(s.year() - 1) + b;
    if (code == u"BKT")
        return s.caminhoBaseDados + s.arqAno() + b + QStringLiteral("TEMP") + b;
    if (code == u"BKAD") {
        const QString folder = data + QStringLiteral("BCK") + dir;
        ensureFolder(folder, true);
        return folder;
    }
    // The backup and temporary folders of the database exist twice: as the
    // server names them (the answer) and as this workstation reaches them (the
    // folder made here).
    if (code == u"BKAB") {
        ensureFolder(data + QStringLiteral("BCK") + dir, true);
        return s.caminhoBaseDados + s.arqAno() + b + QStringLiteral("BCK") + b;
    }
    if (code == u"AP")
        return s.diretorioServidor;
    if (code == u"TPD") {
        const QString folder = data + QStringLiteral("TEMP") + dir;
        ensureFolder(folder, false);
        return folder;
    }
    if (code == u"TPB") {
        ensureFolder(data + QStringLiteral("TEMP") + dir, false);
        return s.caminhoBaseDados + s.arqAno() + b + QStringLiteral("TEMP") + b;
    }
    if (code == u"DE" || code == u"DI") {
        const QString folder = data + (code == u"DE" ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) + dir;
        ensureFolder(folder, true);
        return folder;
    }
    if (code == u"RTM") {
        const QString folder = s.diretorioServidor + QStringLiteral("RTM") + dir;
        ensureFolder(folder, false);
        return folder;
    }
    if (code == u"EXE")
        return endingIn(s.dirKlav8, dir);
    return QString();
}

// `Servidor` empty: the database lies on this workstation and every path is
// `Caminho_Base_Dados` with the separator `Barra`.
QString localPath(const QString& code, const KlavSettings& s)
{
    const QString& b = s.barra;
    const QString base = s.caminhoBaseDados;
    const QString data = base + s.arqAno() + b;

    if (code == u"B" || code == u"D" || code == u"BK")
        return data;
    if (code.startsWith(u"BA") || code.startsWith(u"DA"))
        return base + s.arq(s.year() - suffixOf(code, 1)) + b;
    if (code.startsWith(u"B2A"))
        return base + s.arq(s.year() - 2) + b;
    if (code.startsWith(u"B3A"))
        return base + s.arq(s.year() - 3) + b;
    if (code.startsWith(u"B4A"))
        return base + s.arq(s.year() - 4) + b;
    if (code == u"AP")
        return base;
    if (code == u"BKAD" || code == u"BKAB") {
        const QString folder = data + QStringLiteral("BCK") + b;
        ensureFolder(folder, true);
        return folder;
    }
    if (code == u"TPB" || code == u"TPD") {
        const QString folder = data + QStringLiteral("TEMP") + b;
        ensureFolder(folder, false);
        return folder;
    }
    if (code == u"DE" || code == u"DI") {
        const QString folder = data + (code == u"DE" ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) + b;
        ensureFolder(folder, true);
        return folder;
    }
    if (code == u"RTM") {
        const QString folder = base + QStringLiteral("RTM") + b;
        ensureFolder(folder, false);
        return folder;
    }
    if (code == u"EXE")
        return endingIn(s.camKlav8, b);
    return endingIn(s.camKlav8, b) + QStringLiteral("MORVIL") + b;
}

} // namespace

void setAppExceptionInstaller(std::function<void()> installer)
{
    exceptionInstaller() = std::move(installer);
    exceptionInstallerRan() = false;
}

QString GetEnvVarValue(const QString& name)
{
    if (name.isEmpty())
        return QString();
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString camIniUsuario(const QString& arqIni, bool substituir)
{
    if (exceptionInstaller() && !exceptionInstallerRan()) {
        exceptionInstallerRan() = true;
        exceptionInstaller()();
    }
    const QString programFolder = platform::programDir();

    QString userFolder;
    const QString appData = GetEnvVarValue(QStringLiteral("APPDATA")).trimmed();
    if (!appData.isEmpty()) {
        const QString sep = appData.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
        userFolder = appData + sep + QStringLiteral("Domtrel") + sep + QStringLiteral("KLAV_8") + sep;
    }

    const platform::IniFile programIni(programFolder + kKlavIni);
    const bool terminal =
        programIni.readString(kSection, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")) == u"S";
    // Without a per-user folder there is nowhere to keep a copy.
    if (!terminal || userFolder.isEmpty())
        return programFolder;

    if (substituir || !QFileInfo::exists(platform::lookupFile(userFolder, arqIni))) {
        // QFile::copy never overwrites: an existing copy stays as the user left it.
        if (QDir().mkpath(platform::lookupFile(userFolder)))
            QFile::copy(platform::lookupFile(programFolder, arqIni), platform::lookupFile(userFolder, arqIni));
    }
    return QFileInfo::exists(platform::lookupFile(userFolder, arqIni)) ? userFolder : programFolder;
}

void pinKlavSettings(bool pinned)
{
    if (pinned)
        pinnedSettings() = readFile();
    else
        pinnedSettings().reset();
}

LiveKlavSettings::LiveKlavSettings()
{
    ++liveReaders();
}

LiveKlavSettings::~LiveKlavSettings()
{
    --liveReaders();
}

QString CaminhoDB(const QString& tipo)
{
    const KlavSettings settings = readSettings();
    const QString code = upperAscii(tipo);
    return settings.servidor.isEmpty() ? localPath(code, settings) : serverPath(code, settings);
}

} // namespace app
