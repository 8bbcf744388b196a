#pragma once

#include <QApplication>
#include <QElapsedTimer>

// Waiting in window tests for what the event loop delivers (focus changes,
// queued calls), with a bound so that a missing event fails instead of hanging.
namespace componentstest {

// Runs the event loop until the condition holds; false after five seconds.
template <typename Condition>
bool waitFor(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets every queued reaction to a focus change run.
inline void settle()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace componentstest
