/*
 * Turns SIGTERM and SIGINT into a Qt event: both are blocked, a signal descriptor collects them,
 * and a socket notifier on that descriptor calls readSignal, which passes the signal number to the
 * stored callback.
 */
#include "app/ui/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace app {

namespace {

sigset_t terminationSignals()
{
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGTERM);
    sigaddset(&both, SIGINT);
    return both;
}

} // namespace

void TerminationSignals::blockInThisProcess()
{
    const sigset_t both = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &both, nullptr);
}

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal))
{
    const sigset_t both = terminationSignals();
    // signalfd only receives signals that stay pending, so they are blocked first; otherwise their
    // default action would end the process before the descriptor could be read.
    pthread_sigmask(SIG_BLOCK, &both, nullptr);
    m_descriptor = ::signalfd(-1, &both, SFD_NONBLOCK | SFD_CLOEXEC);
    // If this fails, the object has no notifier and the destructor closes nothing.
    if (m_descriptor < 0)
        return;
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals()
{
    delete m_notifier;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void TerminationSignals::readSignal()
{
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so a read with nothing pending fails instead of stalling the
    // loop; a short or failed read is ignored.
    if (::read(m_descriptor, &info, sizeof info) != static_cast<ssize_t>(sizeof info))
        return;
    if (m_onSignal)
        m_onSignal(static_cast<int>(info.ssi_signo));
}

} // namespace app
