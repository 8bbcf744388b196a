#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using platform::db::Connection;
using platform::db::DatabaseError;

namespace {

// A server that takes connections (the system completes them) and never
// says a word: a socket listening on a free port of the loopback, never read.
class SilentServer
{
public:
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 8) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace

TEST(ConnectTimeout, AServerThatNeverAnswersIsNamedWithinTheTimeout)
{
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    const QString host = QStringLiteral("127.0.0.1/%1").arg(server.port());
    QElapsedTimer waited;
    waited.start();
    try {
        Connection c(host + QStringLiteral(":/dados/KLAV2016.FDB"), QStringLiteral("segredo"), Connection::defaultUser(),
                     2);
        FAIL() << "connected to a server that never answers";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("O servidor de banco de dados \"%1\" não respondeu em 2 segundos.").arg(host)))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("segredo")));
    }
    // Well within what the user waited before: minutes.
    EXPECT_LT(waited.elapsed(), 30000);
}

TEST(ConnectTimeout, AUserOrPasswordTooLongIsAnErrorNotCut)
{
    struct Case
    {
        const char* name;
        QString user;
        QString password;
        const char* message;
    };
    const Case cases[] = {
        {"password", Connection::defaultUser(), QString(256, u'x'), "A senha tem mais de 255 caracteres."},
        {"user", QString(256, u'U'), QStringLiteral("vrol"), "O nome do usuário tem mais de 255 caracteres."},
    };
    for (const Case& c : cases) {
        try {
            Connection connection(QStringLiteral("/nao/existe/KLAV2016.FDB"), c.password, c.user);
            ADD_FAILURE() << c.name << ": connected";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(c.message))) << c.name << ": " << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QString(256, u'x'))) << c.name;
        }
    }
}
