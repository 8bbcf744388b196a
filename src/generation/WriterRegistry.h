#pragma once

#include "generation/RunContext.h"
#include "generation/framework/Writer.h"

#include <QString>
#include <QStringList>
#include <span>

namespace generation {

// How a file's name is made from its code.
enum class FileNamePattern
{
    Code,          // the bare code: "IDE", "ORGAO"
    CodeYear,      // the code and the exercise year: "ISI2016"
    CodeMonthYear, // the code and MesAno: "REC0116"
};

// One court file of a generation type, as the registry lists it.
struct WriterEntry
{
    const char* code;        // "AAL", "ORGAO": the file's code, and the key of its file-choice item
    const char* name;        // the writer's routine name ("ANEXO_II_AAL"); empty for a file never written
    FileNamePattern pattern; // how the file is named
    const char* choice;      // the file-choice item ("AAL   – ARQUIVO DE ALTERAÇÃO DE ÓRGÃO / UNIDADE"), UTF-8
    WriterFactory make;      // the writer; nullptr while it is not built

    bool built() const { return make != nullptr; }
    QString codeText() const { return QString::fromLatin1(code); }
    QString choiceText() const { return QString::fromUtf8(choice); }
    // The file's name without extension in the run of `run`.
    QString fileName(const RunContext& run) const;
};

// The writers of each generation type, in the order the run calls them, with
// the file-choice item, the file name pattern and the writer of each. It is
// the one table of the files: the window's file-choice list, the run's order
// and what can be ticked all come from it.
namespace registry {

// The entries of the type in the run's order (the vetoed BLC, listed for the
// choice only, last).
std::span<const WriterEntry> writers(GenerationType type);
// The entry of the code, or nullptr.
const WriterEntry* find(GenerationType type, const QString& code);
// Whether the writer of the code is built; a code without one cannot be ticked.
bool writerAvailable(GenerationType type, const QString& code);
// The items of the file-choice list of the type, in the list's order (by code).
QStringList fileChoiceItems(GenerationType type);
// The code of a file-choice item ("ORGAO - ARQUIVO DO ÓRGÃO" gives "ORGAO").
QString codeOfChoice(const QString& item);

} // namespace registry

} // namespace generation
