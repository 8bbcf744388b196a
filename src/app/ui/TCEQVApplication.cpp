#include "app/ui/TCEQVApplication.h"

#include "app/AppPrompter.h"
#include "app/TrataErros.h"
#include "app/ui/uAppExceptionWindow.h"
#include "platform/ui/MessageDialogs.h"

#include <cstdio>

namespace app {

namespace {

TCEQVApplication::ExceptionHandler& installedHandler()
{
    static TCEQVApplication::ExceptionHandler handler;
    return handler;
}

void writeToStandardError(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Exceção não tratada: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Exceção não tratada de tipo desconhecido\n");
    }
}

} // namespace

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
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver, std::current_exception());
        return false;
    }
}

void TCEQVApplication::setExceptionHandler(ExceptionHandler handler)
{
    installedHandler() = std::move(handler);
}

bool TCEQVApplication::hasExceptionHandler()
{
    return static_cast<bool>(installedHandler());
}

void TCEQVApplication::handleException(QObject* sender, std::exception_ptr exception)
{
    if (installedHandler()) {
        try {
            installedHandler()(sender, exception);
            return;
        } catch (...) {
            writeToStandardError(std::current_exception());
        }
    }
    writeToStandardError(exception);
}

} // namespace app
