#pragma once

#include <QString>

#include <functional>

// Where the accounting product keeps its INI file, its databases and its data
// folders: everything is resolved from section `KLAV` of "KLAV.INI", read again
// at every call, so a changed INI file takes effect at the next call; except
// while a run or a print keeps its database (pinKlavSettings), when its data
// folders are those of the database it began on.
namespace app {

// The folder (ending in a separator) that holds the INI file `arqIni`: the
// program's folder, or, when "KLAV.INI" there sets `TERMINAL_SERVICES` to "S",
// the user's own copy under `APPDATA` + "Domtrel" + "KLAV_8", made from the
// program's one the first time (never overwritten). When `APPDATA` is empty, or
// the copy cannot be made, the program's folder is the answer. Every caller
// passes "KLAV.INI" and false, then appends the file name.
//
// The first call also installs the application-wide exception handler, through
// the installer set with setAppExceptionInstaller.
QString camIniUsuario(const QString& arqIni, bool substituir);

// The windows layer gives here the routine that creates the exception window
// and makes it the application's exception handler. camIniUsuario runs it once,
// at its first call after it is set; without one nothing is installed (engine
// tests, tools).
void setAppExceptionInstaller(std::function<void()> installer);

// The value of the environment variable, empty when it is not set.
QString GetEnvVarValue(const QString& name);

// The folder or database path of a type code (compared in capitals), creating
// some folders when missing. The codes this system uses: "D" data folder of the
// exercise, "TD" the court's reference tables, "B" folder of the exercise's
// database, "BA" folder of the previous exercise's database.
//
// Database paths (codes beginning with "B", "TB") are written as the database
// server sees them, with "/" when `SO_Servidor` is "LINUX" and "\" otherwise;
// data folders (`Diretorio_Servidor`...) are this workstation's, with "/".
// A code not known gives an empty text when `Servidor` is set, and the
// schema-definition folder (`Caminho_Base_Dados` cut after "KLAV_8" + "MORVIL")
// on a local installation.
//
// Throws platform::ConversionError when a code that computes a year meets a
// non-numeric `Ano` or suffix ("DAX"), and platform::FileError with
// "Não é possível criar o diretório: " + the folder when a folder cannot be
// created.
QString CaminhoDB(const QString& tipo);

// While a run or a print keeps the database it began on (MainConnection::Hold),
// the folders CaminhoDB names are those of that database: true reads "KLAV.INI"
// now and answers from that reading until false, so that a year changed in the
// file meanwhile does not send the run to the other year's data folder.
void pinKlavSettings(bool pinned);

// The connection's before-connect step: while one lives, CaminhoDB reads
// "KLAV.INI" as it is written now, pinned or not, so that a reconnection
// names the database the file names (and a hold can refuse another one).
class LiveKlavSettings
{
public:
    LiveKlavSettings();
    ~LiveKlavSettings();
    LiveKlavSettings(const LiveKlavSettings&) = delete;
    LiveKlavSettings& operator=(const LiveKlavSettings&) = delete;
};

} // namespace app
