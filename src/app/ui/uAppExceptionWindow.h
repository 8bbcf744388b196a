#pragma once

#include <QObject>
#include <exception>
#include <functional>

namespace app {

// The application's handler of every exception that no window handles: a
// window that is never shown (caption "frmAppException"), one instance for
// the whole run. Its AppException shows the translated box (at most one)
// through the message service and, after a lost connection, makes the main
// connection anew.
class TfrmAppException : public QObject
{
    Q_OBJECT

public:
    explicit TfrmAppException(QObject* owner = nullptr);
    ~TfrmAppException() override;

    // Never throws. A window that catches an exception itself may pass
    // std::current_exception(). `sender` is the object whose event was being
    // handled; the box does not depend on it.
    void AppException(QObject* sender, std::exception_ptr exception);

    // What making the connection anew means. By default the data module's
    // Conexao is closed and opened again (its before-connect step runs again);
    // tests put their own. An empty function brings the default back.
    void setReconnect(std::function<void()> reconnect);

private:
    std::function<void()> m_reconnect;
};

// The one instance, null until created (by the program body or
// verificaAppException) and again after it is destroyed.
extern TfrmAppException* frmAppException;

// Creates frmAppException (owner: the application) when it does not exist yet
// and installs its AppException as the application's exception handler.
void verificaAppException();

} // namespace app
