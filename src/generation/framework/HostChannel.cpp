#include "generation/framework/HostChannel.h"

#include "generation/RunHost.h"
#include "platform/Errors.h"

namespace generation {

RunHost& HostChannel::host() const
{
    if (!m_host)
        throw platform::Error(QStringLiteral("A geração de arquivos não está ligada a uma janela."));
    return *m_host;
}

void HostChannel::processEvents(bool force)
{
    if (!force && m_sinceLast.isValid() && m_sinceLast.elapsed() < kMessageInterval)
        return;
    host().processEvents();
    ++m_runs;
    m_sinceLast.start();
}

} // namespace generation
