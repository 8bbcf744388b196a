#pragma once

#include <functional>

class QDialog;

// How the registry windows show the dialogs they open themselves (lookups,
// counters): modally, through one routine that tests and tools replace to
// answer for the user.
namespace app {

// Shows the dialog modally and gives its result (QDialog::Accepted or
// QDialog::Rejected).
using DialogRunner = std::function<int(QDialog& dialog)>;

int runDialog(QDialog& dialog);

// Puts `runner` in place and hands back the one it replaces; an empty runner
// brings back QDialog::exec.
DialogRunner setDialogRunner(DialogRunner runner);

// Installs a runner for the life of the guard.
class ScopedDialogRunner
{
public:
    explicit ScopedDialogRunner(DialogRunner runner) : m_previous(setDialogRunner(std::move(runner))) {}
    ~ScopedDialogRunner() { setDialogRunner(std::move(m_previous)); }
    ScopedDialogRunner(const ScopedDialogRunner&) = delete;
    ScopedDialogRunner& operator=(const ScopedDialogRunner&) = delete;

private:
    DialogRunner m_previous;
};

} // namespace app
