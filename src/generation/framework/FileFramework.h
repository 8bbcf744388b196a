#pragma once

#include "generation/framework/WriterQuery.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace platform {
class ClientDataSet;
}

namespace generation {

class HostChannel;
struct RunContext;
struct RunState;

// How every court file is written: a file is started, its record lines are
// appended one by one, and it is closed with its trailer, while the window's
// file list, labels and bars show how far the run has come.
//
// Bytes: Windows-1252 (through platform::appendWin1252), each line ending in CR LF.
// A file is written under a temporary name beside its final one (the final
// name + ".tmp") and takes its final name only once its trailer is written:
// a writer that fails, is stopped or is killed leaves no file under the name
// the court reads, only a temporary file that no archive takes. With the zip
// option a completed file keeps its temporary name until it is packed (below).
// File and folder errors throw platform::FileError.
//
// The framework keeps the files the run completed and the documents its
// writers named for the archive (`attach`): the archive holds those and
// nothing else of the folder.
class FileFramework
{
public:
    // `cdsNomesArquivos` receives, with the zip option, each file closed
    // (DM.CdsNomesArquivos, field Endereco).
    FileFramework(const RunContext& context, RunState& state, HostChannel& channel, platform::ClientDataSet& cdsNomesArquivos);
    ~FileFramework();

    // Starts the file PathTXT + NomeARQ + ".TXT" (an older file of that name is
    // deleted; the lines go to its temporary name). False (and nothing done)
    // when the run was stopped. Whether the file is ticked the run decides before
    // (the registry's code against the run's chosen files).
    bool Criar_Arquivo();
    // Appends one complete record line.
    void GravaLinha(const QString& Linha);
    // Writes the trailer "99" + Tambranco99 blanks + the sequence (none when
    // Tambranco99 is 0), closes the file, gives it its final name (once its
    // bytes are on the disk), notes it as completed and completes its row in
    // the list. With the zip option the file keeps its temporary name instead
    // (below).
    void Fechar_Arquivo(int Tambranco99);
    // Runs one record query on `CdsData`, echoing it (with its bound values) to
    // the SQL page, and leaves it open on its first row. Database errors pass.
    void ExecutaSQL(const QString& VarSQL, platform::ClientDataSet& CdsData, const SqlParams& params = {});
    // The number of lines of a text file less one (0 for an empty file).
    int QuantasLin(const QString& NomeDoArquivo);

    // The full path, under its final name, of the file being written (empty
    // when none is open).
    QString currentPath() const { return m_file.isOpen() ? m_finalPath : QString(); }
    // Closes an open file without a trailer or list row and deletes it (a
    // writer that failed or was stopped): nothing of it stays.
    void abandon();

    // ---- what the run's archive holds
    // Forgets the files of an earlier run (the start of a run); files an
    // earlier run left under their temporary names are deleted.
    void startRun();
    // The full paths of the files this run completed, by their final names
    // (with the zip option their bytes may still be under the temporary
    // names: sourceOf), in the order written.
    const QStringList& completedFiles() const { return m_completed; }

    // With the zip option the text files only live to be packed, and are
    // deleted once the archive is made: what the court receives is the
    // archive, synced to the disk before it takes its name. So a completed
    // file keeps its temporary name and is not synced (a flush to the disk per
    // file, 0.5 ms for a few lines and tens of milliseconds for the journal,
    // that the deletion made useless); the archive reads it from there under
    // its final name. A crash then leaves only temporary files, never a file
    // under the court's name that lacks its bytes.
    // Where the bytes of a completed file are: its temporary file while it
    // keeps that name, else the file itself.
    QString sourceOf(const QString& completedPath) const;
    // The files kept under their temporary names take their final names,
    // each synced to the disk first (the archive could not be made: the user
    // packs them by hand). Throws platform::FileError.
    void publishCompleted();
    // The files kept under their temporary names are deleted (packed, or the
    // run was stopped).
    void discardUnpublished();
    // A document the court receives with the run's files (a law's text the
    // user put in the output folder): it goes into the archive, and stays in
    // the folder afterwards.
    void attach(const QString& path);
    const QStringList& attachedFiles() const { return m_attached; }

private:
    const RunContext& m_context;
    RunState& m_state;
    HostChannel& m_channel;
    platform::ClientDataSet& m_cdsNomesArquivos;
    QFile m_file;
    QByteArray m_lineBytes; // the line being written, in the file's bytes
    qint64 m_fileBytes = 0;    // bytes written to the open file
    qint64 m_fileNewlines = 0; // line feeds among them
    QString m_finalPath;
    QStringList m_completed;
    QStringList m_unpublished; // completed, final paths, still under their temporary names
    QStringList m_attached;
};

// The temporary name of a court file while it is written.
QString temporaryPathOf(const QString& finalPath);

// The SQL page's form of a bound value: texts and dates quoted, NULL for none.
QString sqlEchoValue(const QVariant& value);

} // namespace generation
