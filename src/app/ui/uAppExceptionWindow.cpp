/*
 * Routes exceptions that no window handles to one TfrmAppException. verificaAppException creates
 * it under the application and installs a handler that forwards to its AppException. AppException
 * translates the exception, writes any crash report to standard error and shows the box; when the
 * translation asks, it reconnects through the set function or by reopening the data module's
 * connection. The destructor clears the global pointer, so the installed handler then does
 * nothing.
 */
#include "app/ui/uAppExceptionWindow.h"

#include "app/BaseDados.h"
#include "app/uAppException.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "platform/ui/MessageDialogs.h"

#include <QCoreApplication>
#include <cstdio>

namespace app {

TfrmAppException* frmAppException = nullptr;

namespace {

void reconnectMainConnection()
{
    // Without a data module there is no connection to make anew.
    if (DM == nullptr)
        return;
    DM->Conexao.close();
    DM->Conexao.open();
}

void toStandardError(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

} // namespace

TfrmAppException::TfrmAppException(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("frmAppException"));
}

TfrmAppException::~TfrmAppException()
{
    // Only the registered instance clears the global; destroying any other instance leaves it
    // alone.
    if (frmAppException == this)
        frmAppException = nullptr;
}

void TfrmAppException::setReconnect(std::function<void()> reconnect)
{
    m_reconnect = std::move(reconnect);
}

void TfrmAppException::AppException(QObject* sender, std::exception_ptr exception)
{
    Q_UNUSED(sender);
    const std::optional<TranslatedMessage> m = translateException(exception);
    // When translateException yields nothing, neither a box nor a reconnect follows.
    if (!m)
        return;
    try {
        if (!m->crashReport.isEmpty())
            toStandardError(m->crashReport);
        platform::tell(platform::ui::messageService(), m->type, m->caption, m->text);
        if (!m->reconnect)
            return;
        if (m_reconnect)
            m_reconnect();
        else
            reconnectMainConnection();
    } catch (...) {
        // The server is still out of reach (or the box itself failed). The
        // user was just told of the failure, and the main connection connects
        // again at its next use: a second box would say the same.
        const std::optional<TranslatedMessage> failure = translateException(std::current_exception());
        toStandardError(QStringLiteral("Falha ao tratar uma exceção: ") + (failure ? failure->text : QString()));
    }
}

void verificaAppException()
{
    if (frmAppException == nullptr)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
    setApplicationExceptionHandler([](QObject* sender, std::exception_ptr exception) {
        // Checked at each call, because the instance may be destroyed after the handler was
        // installed.
        if (frmAppException != nullptr)
            frmAppException->AppException(sender, exception);
    });
}

} // namespace app
