/*
 * Limits how often the run lets window messages run, and lengthens the wait after a slow repaint.
 * Pending input can still reach the run between repaints.
 */
#include "generation/framework/HostChannel.h"

#include "generation/RunHost.h"
#include "platform/Errors.h"

#include <algorithm>

namespace generation {

RunHost& HostChannel::host() const
{
    if (!m_host)
        throw platform::Error(QStringLiteral("A geração de arquivos não está ligada a uma janela."));
    return *m_host;
}

void HostChannel::processEvents(bool force)
{
    if (!force && m_sinceLast.isValid() && m_sinceLast.elapsed() < m_interval)
        return;
    QElapsedTimer took;
    took.start();
    host().processEvents();
    ++m_runs;
    // A repaint that took 20 ms sets the next wait to max(100, 180) = 180 ms, while one of 11 ms
    // or less leaves it at 100.
    m_interval = std::max<qint64>(kMessageInterval, took.elapsed() * kRunShareOfWindow);
    m_sinceLast.start();
}

void HostChannel::processInput()
{
    if (!m_sinceLast.isValid() || m_sinceLast.elapsed() >= m_interval) {
        processEvents(true);
        return;
    }
    host().processInputEvents();
    ++m_runs;
}

} // namespace generation
