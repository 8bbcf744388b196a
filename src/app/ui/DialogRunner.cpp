/*
 * Keeps one process-wide runner in a function-local static; runDialog calls it when set and
 * otherwise falls back to QDialog::exec.
 */
#include "app/ui/DialogRunner.h"

#include <QDialog>

namespace app {

namespace {

DialogRunner& current()
{
    static DialogRunner runner;
    return runner;
}

} // namespace

int runDialog(QDialog& dialog)
{
    if (const DialogRunner& runner = current())
        return runner(dialog);
    return dialog.exec();
}

DialogRunner setDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(current());
    current() = std::move(runner);
    return previous;
}

} // namespace app
