#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The file dialogs of the program: the toolkit's own dialog (the same on
// every desktop), wholly in Portuguese. Its buttons and labels come from the
// toolkit's translations (app::QtTranslations); its list of files shows the
// kind of a folder as "Pasta", sizes and dates in the Brazilian form
// ("14/12/2016 09:30") and Portuguese column headings, whatever the
// machine's locale.
namespace platform::ui {

// A folder, or "" when the user gave up.
QString chooseFolder(QWidget* parent, const QString& caption, const QString& start);
// A file to write, or "" when the user gave up; `selectedFilter` (when
// given) takes the filter chosen.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filters,
                       QString* selectedFilter = nullptr);
// Gives a dialog made elsewhere (tests) the program's form.
void prepareFileDialog(QFileDialog& dialog);

} // namespace platform::ui
