#pragma once

#include "generation/RunRequest.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {
class Prompter;
}

namespace generation {

// The two progress bars of the generation window.
enum class ProgressBar
{
    ProgTotal,   // files of the run
    ProgParcial, // records of the current file
};

// The labels the run writes.
enum class RunLabel
{
    LabArqATU,       // current file
    LabRegAtu,       // current record type or check
    LabContaErros,   // error count
    LabErroIgnorado, // ignored-duplicate count
};

// The status pictures of the file list, in the order of the window's image list.
enum class FileStatusImage
{
    EmAndamento = 0,    // in progress
    ComErros = 1,       // with errors
    Sucesso = 2,        // success
    Vazio = 3,          // empty: the trailer only
    ComAdvertencia = 4, // with warnings
};

// Controls the run sends the focus to, or enables, when it sends the user back.
enum class RunControl
{
    ComboTipo,
    ComboTipoENT,
    ComboMes,
    EdtLocal,
    EdtOrgao,
    EdtUnidade,
};

// What the user answered in the "DIARIO TCE" dialog of the payment checks.
enum class DiarioTceAnswer
{
    VouEfetuar, // "&Vou efetuar!"
    JaEfetuei,  // "&Já efetuei!"
    Fechado,    // closed with the window button, no answer
};

// What the framework writes into a file's row when it closes the file.
struct FileRowCompletion
{
    QString lines;  // "Linhas"
    QString date;   // "Data"
    QString size;   // "Tamanho"
    QString status; // "Status"
    FileStatusImage image = FileStatusImage::Sucesso;
};

// The generation window as the run sees it. The window implements it; tests
// and headless runs fake it. The run reads the user's input through it, shows
// its progress on it and asks the user through it; it never sees a widget.
// Stopping is the run state's flag (RunState::Fechar), which the window sets.
class RunHost
{
public:
    virtual ~RunHost() = default;

    // ---- file list (LstArqs)
    virtual void clearFileList() = 0;
    // Adds the row of a file being started and scrolls it into view.
    virtual void addFileRow(const QString& caption, FileStatusImage image, const QString& firstSubItem) = 0;
    // Completes the row added last: lines, date, size, status and picture.
    virtual void completeFileRow(const FileRowCompletion& row) = 0;

    // ---- labels and progress bars
    virtual void setLabel(RunLabel label, const QString& text) = 0;
    // TotalParts of the bar; what is complete stays as it is.
    virtual void setProgressTotalParts(ProgressBar bar, int totalParts) = 0;
    virtual void setProgressPartsComplete(ProgressBar bar, int partsComplete) = 0;
    // One part further.
    virtual void stepProgress(ProgressBar bar) = 0;

    // ---- page "SQL do Arquivo" (Memo1)
    virtual void clearSqlPage() = 0;
    virtual void appendSqlPage(const QStringList& lines) = 0;

    // ---- input of the run
    // What the user asked for, as the widgets hold it now: read once, when a
    // run starts (and when a single writer is run outside a run).
    virtual RunRequest request() const = 0;
    // The organ and unit edits, emptied when the run sends the user back.
    virtual void setEdtOrgao(const QString& text) = 0;
    virtual void setEdtUnidade(const QString& text) = 0;

    // ---- sending the user back
    virtual void setConfirmEnabled(bool enabled) = 0; // BtnConfirma
    virtual void enableControl(RunControl control) = 0;
    virtual void focusControl(RunControl control) = 0;
    // Opens the folder chooser as the button beside EdtLocal does.
    virtual void chooseFolder() = 0;

    // ---- pages
    // Page "Geração de Arquivos" to the front.
    virtual void showMainPage() = 0;
    // Shows the tab "Log de Erros", selects the log's first row and brings the
    // page to the front.
    virtual void showLogPage() = 0;
    // Selects the first row of the log grid.
    virtual void selectFirstLogRow() = 0;

    // ---- asking the user
    // The "DIARIO TCE" dialog of the payment checks: an information box titled
    // "DIARIO TCE" with `text` and the buttons "&Vou efetuar!" and "&Já efetuei!".
    virtual DiarioTceAnswer askDiarioTce(const QString& text) = 0;
    // Every other message box of the run.
    virtual platform::Prompter& prompter() = 0;

    // Lets pending window messages run (repaints, the "Fechar" button).
    virtual void processEvents() = 0;
    // Lets the pending input (the "Fechar" button) reach the run at once,
    // leaving the window's repaint to the next processEvents.
    virtual void processInputEvents() { processEvents(); }
};

} // namespace generation
