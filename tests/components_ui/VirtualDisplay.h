#pragma once

// Window tests that need a real display server (the virtual one, Xvfb, that
// the README's pictures use): the offscreen platform has no window system,
// so it cannot show what a modal window blocks or where the keyboard focus
// goes. Such a test starts an Xvfb of its own that picks a free display, and
// runs itself again on it; on the display, `onVirtualDisplay()` is true and
// the test does its work.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace virtualdisplay {

inline constexpr const char* Variable = "QV_ON_VIRTUAL_DISPLAY";

inline bool onVirtualDisplay()
{
    return qEnvironmentVariableIsSet(Variable);
}

// Runs this program's test of that full name ("Suite.Test") on an Xvfb of
// its own and reports the run's output when it fails.
inline void runOnVirtualDisplay(const QString& test)
{
    QProcess xvfb;
    xvfb.setProgram(QStringLiteral("Xvfb"));
    xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
    xvfb.start();
    ASSERT_TRUE(xvfb.waitForStarted(10000)) << "Xvfb does not start (scripts/install-deps installs it)";
    QByteArray display;
    while (!display.contains('\n') && xvfb.waitForReadyRead(10000))
        display += xvfb.readAllStandardOutput();
    display = display.trimmed();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display: " << xvfb.readAllStandardError().toStdString();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(Variable), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    const bool finished = run.waitForFinished(240000);
    const QByteArray output = run.readAll();
    if (!finished) {
        run.kill();
        run.waitForFinished(5000);
    }
    xvfb.terminate();
    if (!xvfb.waitForFinished(5000))
        xvfb.kill();
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace virtualdisplay
