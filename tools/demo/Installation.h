#pragma once

#include "demo/DemoData.h"

#include <QString>

class QTextStream;

namespace demo {

// The folders and files of the demo installation of the accounting product
// under one folder, laid out as the product installs itself:
//   KLAV_8/DUDOD/                         program folder, holds KLAV.INI
//   KLAV_8/DADOS/ARQ2016/KLAV2016.FDB     the database of the exercise (and the data folder)
//   KLAV_8/MORVIL/                        the court's reference tables
//   KLAV_8/SAIDA/                         where the demo's returns are written
struct Installation
{
    explicit Installation(const QString& folder);

    QString root;            // <folder>/KLAV_8/
    QString programFolder;   // .../DUDOD/
    QString databasesFolder; // .../DADOS/, the INI's Caminho_Base_Dados
    QString dataFolder;      // .../DADOS/ARQ2016/
    QString databasePath;    // .../DADOS/ARQ2016/KLAV2016.FDB
    QString previousDatabasePath; // .../DADOS/ARQ2015/KLAV2015.FDB, last year's
    QString referenceFolder; // .../MORVIL/
    QString iniPath;         // .../DUDOD/KLAV.INI
    QString outputFolder;    // .../SAIDA/, the generation window's folder
};

// Where the installation's pieces come from.
struct Sources
{
    QString scriptsFolder;   // db/ of the repository
    QString referenceFolder; // data/ of the repository; may not exist
};

// Prepares the installation without asking anything: makes the folders, writes
// KLAV.INI when there is none (an existing one is kept, with whatever the user
// changed in it), gives the generation window the output folder to offer when
// it has none yet (the folder the user last chose stays), copies every reference table of the repository, and builds
// the database anew from the scripts and the demo data, replacing an existing
// one only once the new one is complete. Reports each step on `out`.
// Throws platform::Error (FileError, DatabaseError) on failure.
Installation prepareInstallation(const QString& folder, const Options& options, const Sources& sources,
                                 QTextStream& out);

} // namespace demo
