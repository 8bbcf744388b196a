// The program TCEQV2016 as a process: what a service manager, a script or a
// second copy of the program meets. Each test lays out an installation (see
// ShellInstallation.h) with a copy of the built program in its folder, which
// is the program's folder, and starts it offscreen.
#include "../app_ui/ShellInstallation.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/uAppExceptionWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <memory>

namespace {

// What a test waits at most for the program to start or to end; a program
// that takes longer has failed.
constexpr int kPrazoMs = 60000;

class ProgramProcess : public shelltest::ShellInstallation
{
protected:
    void SetUp() override
    {
        ShellInstallation::SetUp();
        // The fixture's own connection would hold the database.
        m_connection.reset();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_FILE), m_program + QStringLiteral("TCEQV2016")));
        QFile::setPermissions(m_program + QStringLiteral("TCEQV2016"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        if (m_child && m_child->state() != QProcess::NotRunning) {
            m_child->kill();
            m_child->waitForFinished(kPrazoMs);
        }
        m_child.reset();
        ShellInstallation::TearDown();
    }

    // Starts the program and returns once it holds the database open, that is
    // once its start-up connected.
    void startProgram()
    {
        m_child = std::make_unique<QProcess>();
        m_child->setWorkingDirectory(m_program);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_child->setProcessEnvironment(env);
        m_child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_child->start(m_program + QStringLiteral("TCEQV2016"), {});
        ASSERT_TRUE(m_child->waitForStarted(kPrazoMs));
        const QString database = QFileInfo(databasePath()).canonicalFilePath();
        const QString descriptors = QStringLiteral("/proc/%1/fd").arg(m_child->processId());
        QDeadlineTimer prazo(kPrazoMs);
        while (!prazo.hasExpired()) {
            ASSERT_EQ(m_child->state(), QProcess::Running) << "the program ended during its start-up";
            for (const QFileInfo& fd : QDir(descriptors).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget() == database)
                    return;
            QThread::msleep(50);
        }
        FAIL() << "the program did not open the database";
    }

    void signalProgram(int signal) { ASSERT_EQ(::kill(static_cast<pid_t>(m_child->processId()), signal), 0); }

    std::unique_ptr<QProcess> m_child;
};

TEST_F(ProgramProcess, EndsCleanlyOnSigtermAndSigintWithItsDatabaseClosed)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        startProgram();
        signalProgram(signal);
        ASSERT_TRUE(m_child->waitForFinished(kPrazoMs)) << "the program did not end";
        EXPECT_EQ(m_child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_child->exitCode(), 0);
        // Closed: another program opens it and reads it at once.
        platform::db::Connection after(databasePath(), testsupport::TestDatabase::password());
        auto client = after.query(QStringLiteral("SELECT MEXER FROM CADCLI"));
        client.execute();
        ASSERT_TRUE(client.next());
        EXPECT_EQ(client.value(0).toString(), QStringLiteral("2016"));
    }
}

TEST_F(ProgramProcess, ASecondProgramOnTheSameDatabaseIsToldItIsInUseAndDoesNotStayOpen)
{
    startProgram();
    // This test program is the second one on the same database.
    app::verificaAppException();
    auto principal = std::make_unique<app::TFrmPrincipalQV8_Dudod>();
    principal->show();
    QCoreApplication::processEvents();
    // One box: the connection message, and below it why, as the application's
    // handler words the database in use.
    ASSERT_EQ(m_boxes->count(), 1u);
    const QString text = m_boxes->requests()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível efetuar a conexão com a base de dados\r\r")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("O banco de dados \"%1\" está em uso por outro programa.").arg(databasePath())))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Outro programa neste computador"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("servidor"), Qt::CaseInsensitive)) << qPrintable(text);
    EXPECT_FALSE(principal->isVisible());
    principal.reset();
    delete app::frmAppException;
    app::setApplicationExceptionHandler(nullptr);

    // The first program was not disturbed.
    signalProgram(SIGTERM);
    ASSERT_TRUE(m_child->waitForFinished(kPrazoMs));
    EXPECT_EQ(m_child->exitCode(), 0);
}

} // namespace
