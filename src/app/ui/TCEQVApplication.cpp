/*
 * Application object that sends every event through notify() and turns any exception escaping a
 * handler into a call to the shared application exception handler; the constructor installs the
 * prompter and the exception installer, and the destructor removes them in reverse order and drops
 * the handler too.
 */
#include "app/ui/TCEQVApplication.h"

#include "app/AppPrompter.h"
#include "app/TrataErros.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/uAppExceptionWindow.h"
#include "platform/ui/MessageDialogs.h"

namespace app {

TCEQVApplication::TCEQVApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    app::setPrompter(&platform::ui::messageService());
    app::setAppExceptionInstaller(&verificaAppException);
}

TCEQVApplication::~TCEQVApplication()
{
    app::setAppExceptionInstaller(nullptr);
    app::setPrompter(nullptr);
    setExceptionHandler(nullptr);
}

bool TCEQVApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // An exception of any type stops here so the event loop keeps running; returning false
        // reports the event as not handled.
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver, std::current_exception());
        return false;
    }
}

void TCEQVApplication::setExceptionHandler(ExceptionHandler handler)
{
    setApplicationExceptionHandler(std::move(handler));
}

bool TCEQVApplication::hasExceptionHandler()
{
    return hasApplicationExceptionHandler();
}

void TCEQVApplication::handleException(QObject* sender, std::exception_ptr exception)
{
    handleApplicationException(sender, exception);
}

} // namespace app
