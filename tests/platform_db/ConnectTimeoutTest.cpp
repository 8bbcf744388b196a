/*
 * Tests how Connection fails and how it reports the failure. A server that accepts TCP but never
 * answers must be named within the timeout given as the fourth constructor argument, and an
 * over-long user or password must be refused rather than cut. A database file held by another
 * process must be reported at once by the engine. For that last case the test runs this same
 * binary again as a child, filtered to the holder test, and passes the path through
 * QV_BANCO_SEGURO. It waits for the child's line on stdout and ends the child by closing its
 * stdin.
 */
#include "platform/db/Connection.h"

#include "db/SilentServer.h"
#include "db/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using platform::db::Connection;
using platform::db::DatabaseError;

using testsupport::SilentServer;

TEST(ConnectTimeout, AServerThatNeverAnswersIsNamedWithinTheTimeout)
{
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    // The host is written as address/port; the error message is expected to quote exactly this
    // part, before the colon and path.
    const QString host = QStringLiteral("127.0.0.1/%1").arg(server.port());
    QElapsedTimer waited;
    waited.start();
    try {
        // The last argument is the connect timeout in seconds, the same 2 the expected message
        // repeats.
        Connection c(host + QStringLiteral(":/dados/KLAV2016.FDB"), QStringLiteral("segredo"), Connection::defaultUser(),
                     2);
        FAIL() << "connected to a server that never answers";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("O servidor de banco de dados \"%1\" não respondeu em 2 segundos.").arg(host)))
            << e.message().toStdString();
        // The password given to the constructor must not appear in the error text.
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
    // 256 is one past the 255-character limit the messages name. endsWith checks that the length
    // error, not a missing-file error for the nonexistent path, is what ends the message.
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
            // The over-long value itself must not be echoed back in the message.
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
    // The parent connects a second time only after reading this line. The flush is needed because
    // stdout to a pipe is fully buffered.
    std::fputs("aberto\n", stdout);
    std::fflush(stdout);
    char buffer[16];
    // fread returns 0 only at end of input or on error, so the child blocks here, holding the
    // database, until the parent closes its write channel.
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
    // applicationFilePath is this test binary, so the child runs only the holder test above.
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ConnectTimeout.HoldsTheDatabaseForTheTestBelow")});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray said;
    // Output can arrive in pieces, so it is gathered until the marker appears or 60 s pass with no
    // new data.
    while (!said.contains("aberto") && holder.waitForReadyRead(60000))
        said += holder.readAllStandardOutput();
    ASSERT_TRUE(said.contains("aberto")) << said.toStdString();

    QElapsedTimer waited;
    waited.start();
    try {
        // The timeout here is 15 s, and the 10 s bound below shows the refusal came from the
        // engine rather than from waiting out the timeout.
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

    // Closing stdin ends the child's read loop so it releases the file; holder is destroyed before
    // folder, so the child is done before the folder is removed.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(60000));
}
