#pragma once

// A database server that takes connections (the system completes them) and
// never says a word: a socket listening on a port of the loopback, never
// read. It counts the connections made to it, so that a test can tell how
// many times the program tried.

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class SilentServer
{
public:
    // `port` 0: a free port of the system's choice.
    explicit SilentServer(int port = 0)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        const int reuse = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 8) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        for (const int s : m_accepted)
            ::close(s);
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // 0 when the port could not be taken.
    int port() const { return m_port; }

    // Connections made to the server so far (those it completed and no one
    // has taken yet are taken now, and still never answered).
    int connections()
    {
        if (m_socket < 0)
            return 0;
        const int flags = ::fcntl(m_socket, F_GETFL, 0);
        ::fcntl(m_socket, F_SETFL, flags | O_NONBLOCK);
        for (;;) {
            const int s = ::accept(m_socket, nullptr, nullptr);
            if (s < 0)
                break;
            m_accepted.push_back(s);
        }
        ::fcntl(m_socket, F_SETFL, flags);
        return static_cast<int>(m_accepted.size());
    }

private:
    int m_socket = -1;
    int m_port = 0;
    std::vector<int> m_accepted;
};

} // namespace testsupport
