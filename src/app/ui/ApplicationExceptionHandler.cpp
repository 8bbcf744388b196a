/*
 * Holds one process-wide handler for exceptions that no window caught. Each exception goes to that
 * handler, and to standard error when no handler is installed or when the handler itself throws.
 */
#include "app/ui/ApplicationExceptionHandler.h"

#include <cstdio>

namespace app {

namespace {

ApplicationExceptionHandler& installedHandler()
{
    // A function-local static, built on first use, whatever the order of start-up.
    static ApplicationExceptionHandler handler;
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

void setApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    installedHandler() = std::move(handler);
}

bool hasApplicationExceptionHandler()
{
    return static_cast<bool>(installedHandler());
}

void handleApplicationException(QObject* sender, std::exception_ptr exception)
{
    if (installedHandler()) {
        try {
            installedHandler()(sender, exception);
            return;
        } catch (...) {
            // A throwing handler is reported as well, then the original exception follows below.
            writeToStandardError(std::current_exception());
        }
    }
    writeToStandardError(exception);
}

} // namespace app
