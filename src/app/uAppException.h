#pragma once

#include "platform/Messages.h"

#include <QString>
#include <exception>
#include <optional>

// The words of the application-wide exception handler: every exception that
// no window handles reaches the user as one Portuguese box, chosen by the
// exception's kind, the Firebird error code or the wording of its message.
// Nothing here shows the box; the window layer does (TfrmAppException).
namespace app {

// The box for one exception, and what must happen after it.
struct TranslatedMessage
{
    QString caption;
    // With "\r" as the line break, as every message of the system.
    QString text;
    platform::MessageType type = platform::MessageType::Information;
    // The connection to the database was lost: once the box is closed the
    // main connection is closed and opened again.
    bool reconnect = false;
    // Not a failure of the data or of the infrastructure but a fault of the
    // program itself (a standard-library exception, an exception of no known
    // class). The user still gets a box; this line goes to standard error so
    // that the fault is never lost.
    QString crashReport;
};

// The box for the exception, or nothing when the system shows none for it (a
// dataset failure without a message). Never throws.
std::optional<TranslatedMessage> translateException(std::exception_ptr exception);
std::optional<TranslatedMessage> translateException(const std::exception& exception);

} // namespace app
