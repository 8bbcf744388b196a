#pragma once

#include <QString>

namespace generation {

// What a problem found by a check or a writer is: an error (the run ends with
// "Existem Arquivos Gerados com Erro!") or a warning (the file is marked).
enum class Severity
{
    Error,
    Warning,
};

// Where checks and writers report the problems they find. The sink knows the
// place: a writer's sink names the file being written and the line the record
// gets; a check made before the files are written names the check. The run
// goes on after every report.
class IssueSink
{
public:
    virtual ~IssueSink() = default;

    // `field`: the field or item at fault ("Código do Órgão"); `description`:
    // the problem with the values that identify it; `where`: the menu path
    // where the user corrects it (menu:: in MenuPaths.h).
    virtual void report(Severity severity, const QString& field, const QString& description, const QString& where) = 0;

    void error(const QString& field, const QString& description, const QString& where)
    {
        report(Severity::Error, field, description, where);
    }
    void warning(const QString& field, const QString& description, const QString& where)
    {
        report(Severity::Warning, field, description, where);
    }
};

} // namespace generation
