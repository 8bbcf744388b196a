#include "platform/db/Connection.h"

#include "db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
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

// The holder of the database in the test below: another process, which opens
// the file named by QV_BANCO_SEGURO, says so on its output and keeps it open
// until its input closes. Skipped when run on its own.
TEST(ConnectTimeout, HoldsTheDatabaseForTheTestBelow)
{
    const QString path = qEnvironmentVariable("QV_BANCO_SEGURO");
    if (path.isEmpty())
        GTEST_SKIP() << "processo filho do teste de banco em uso";
    Connection held(path, testsupport::TestDatabase::password());
    std::fputs("aberto\n", stdout);
    std::fflush(stdout);
    char buffer[16];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
}

TEST(ConnectTimeout, ALocalDatabaseHeldByAnotherProcessIsNamedAtOnceWithoutServerWords)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("KLAV2016.FDB"));
    Connection::createDatabase(path, testsupport::TestDatabase::password());
    // Something on the loopback's database port that takes connections and
    // never answers (when the port is free): the local file must not wait on it.
    SilentServer loopback(3050);
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_BANCO_SEGURO"), path);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ConnectTimeout.HoldsTheDatabaseForTheTestBelow")});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray said;
    while (!said.contains("aberto") && holder.waitForReadyRead(60000))
        said += holder.readAllStandardOutput();
    ASSERT_TRUE(said.contains("aberto")) << said.toStdString();

    QElapsedTimer waited;
    waited.start();
    try {
        Connection second(path, testsupport::TestDatabase::password(), Connection::defaultUser(), 15);
        ADD_FAILURE() << "opened a database another process holds";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("O banco de dados \"%1\" está em uso por outro programa.").arg(path)))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("servidor"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    // Nowhere near the connect timeout: the engine's own answer, at once.
    EXPECT_LT(waited.elapsed(), 10000);

    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(60000));
}
