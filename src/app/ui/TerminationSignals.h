#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM and SIGINT (a service manager, a script, Ctrl+C in a terminal)
// reach the program as an ordinary event of its window thread: no handler runs
// inside another thread's wait. The program blocks both signals before it
// starts any thread (blockInThisProcess, the first line of main), so that every
// thread, the database engine's included, is born blocking them; the instance
// then reads them from a signal descriptor and calls `onSignal` at the next
// turn of the event loop. One instance at a time.
namespace app {

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Blocks SIGTERM and SIGINT in the calling thread and in every thread it
    // starts from then on.
    static void blockInThisProcess();

    // Blocks both signals in the calling thread too (they may be blocked
    // already) and watches them.
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void readSignal();

    std::function<void(int)> m_onSignal;
    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace app
