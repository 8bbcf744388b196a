#pragma once

#include <exception>
#include <functional>

class QObject;

// Where an exception goes that escapes the handler of an event: the
// application object catches it and hands it here; the application's
// exception window (TfrmAppException) installs itself as the handler. Neither
// knows the other.
namespace app {

// `sender` is the object whose event was being handled.
using ApplicationExceptionHandler = std::function<void(QObject* sender, std::exception_ptr exception)>;

// An empty handler leaves only the line on standard error.
void setApplicationExceptionHandler(ApplicationExceptionHandler handler);
bool hasApplicationExceptionHandler();
// Hands the exception to the handler, or, without one (or when the handler
// itself fails), writes it to standard error. Never throws.
void handleApplicationException(QObject* sender, std::exception_ptr exception);

} // namespace app
