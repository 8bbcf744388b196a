#pragma once

#include "generation/framework/WriterQuery.h"

#include <QFile>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace platform {
class ClientDataSet;
}

namespace generation {

class HostChannel;
struct RunState;

// How every court file is written: a file is started, its record lines are
// appended one by one, and it is closed with its trailer, while the window's
// file list, labels and bars show how far the run has come.
//
// Bytes: Windows-1252 (through platform::toWin1252), each line ending in CR LF
// and handed to the system at once, so a stopped or failed run keeps every line
// written so far. File and folder errors throw platform::FileError.
class FileFramework
{
public:
    // `cdsNomesArquivos` receives, with the zip option, each file closed
    // (DM.CdsNomesArquivos, field Endereco).
    FileFramework(RunState& state, HostChannel& channel, platform::ClientDataSet& cdsNomesArquivos);
    ~FileFramework();

    // Starts the file PathTXT + NomeARQ + ".TXT". False (and nothing done) when
    // the run was stopped. Whether the file is ticked the run decides before
    // (the registry's code against the run's chosen files).
    bool Criar_Arquivo();
    // Appends one complete record line.
    void GravaLinha(const QString& Linha);
    // Writes the trailer "99" + Tambranco99 blanks + the sequence (none when
    // Tambranco99 is 0), closes the file and completes its row in the list.
    void Fechar_Arquivo(int Tambranco99);
    // Runs one record query on `CdsData`, echoing it (with its bound values) to
    // the SQL page, and leaves it open on its first row. Database errors pass.
    void ExecutaSQL(const QString& VarSQL, platform::ClientDataSet& CdsData, const SqlParams& params = {});
    // The number of lines of a text file less one (0 for an empty file).
    int QuantasLin(const QString& NomeDoArquivo);

    // The full path of the file being written (empty when none is open).
    QString currentPath() const { return m_file.isOpen() ? m_file.fileName() : QString(); }
    // Closes an open file without a trailer or list row (a run that failed).
    void abandon();

private:
    RunState& m_state;
    HostChannel& m_channel;
    platform::ClientDataSet& m_cdsNomesArquivos;
    QFile m_file;
};

// The SQL page's form of a bound value: texts and dates quoted, NULL for none.
QString sqlEchoValue(const QVariant& value);

} // namespace generation
