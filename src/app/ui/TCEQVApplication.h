#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace app {

// The program's application object. Every event the program handles (a
// click, a key, a timer, a queued call) is delivered through notify(); an
// exception that escapes the window's handler stops there and goes to the
// application's exception handler (ApplicationExceptionHandler.h, where
// TfrmAppException::AppException installs itself), and the event loop goes on:
// one failed click never ends the program.
class TCEQVApplication : public QApplication
{
    Q_OBJECT

public:
    // Also makes the window layer known to the application shell: the boxes
    // of its routines go to the message service, and the first camIniUsuario
    // installs the exception handler (verificaAppException).
    TCEQVApplication(int& argc, char** argv);
    ~TCEQVApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The application's exception handler (ApplicationExceptionHandler.h).
    using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr exception)>;
    static void setExceptionHandler(ExceptionHandler handler);
    static bool hasExceptionHandler();
    // What notify() does with an exception it caught. Never throws.
    static void handleException(QObject* sender, std::exception_ptr exception);
};

} // namespace app
