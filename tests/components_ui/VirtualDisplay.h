#pragma once

// Window tests that need a real display server (the virtual one, Xvfb, that
// the README's pictures use): the offscreen platform has no window system,
// so it cannot show what a modal window blocks or where the keyboard focus
// goes. Such a test starts an Xvfb of its own that picks a free display, and
// runs itself again on it; on the display, `onVirtualDisplay()` is true and
// the test does its work.
//
// A user's desktop always has a window manager, which frames the windows and
// moves the keyboard focus on a click before the program sees the click;
// a test that depends on that asks for one (a small one, Openbox, started on
// the same display), and clicks through the display server itself (xdotool),
// so that the click passes the window manager as a user's does.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace virtualdisplay {

inline constexpr const char* Variable = "QV_ON_VIRTUAL_DISPLAY";

inline bool onVirtualDisplay()
{
    return qEnvironmentVariableIsSet(Variable);
}

enum class WindowManager
{
    None,
    Openbox,
};

// Runs this program's test of that full name ("Suite.Test") on an Xvfb of
// its own (with a window manager when asked) and reports the run's output
// when it fails. A window manager that does not start is a failure.
inline void runOnVirtualDisplay(const QString& test, WindowManager manager = WindowManager::None)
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display));

    // The window manager says it is ready once it manages the screen; its
    // own settings only, whatever the user running the tests has.
    QProcess wm;
    QTemporaryDir wmHome;
    const auto stop = [&] {
        if (wm.state() != QProcess::NotRunning) {
            wm.terminate();
            if (!wm.waitForFinished(5000))
                wm.kill();
            wm.waitForFinished(5000);
        }
        xvfb.terminate();
        if (!xvfb.waitForFinished(5000))
            xvfb.kill();
        xvfb.waitForFinished(5000);
    };
    if (manager == WindowManager::Openbox) {
        QProcessEnvironment wmEnv = env;
        wmEnv.insert(QStringLiteral("HOME"), wmHome.path());
        wmEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), wmHome.path());
        wm.setProcessEnvironment(wmEnv);
        wm.setProcessChannelMode(QProcess::MergedChannels);
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                             QStringLiteral("echo window-manager-ready")});
        if (!wm.waitForStarted(10000)) {
            stop();
            FAIL() << "Openbox does not start (scripts/install-deps installs it)";
        }
        QByteArray said;
        while (!said.contains("window-manager-ready") && wm.waitForReadyRead(10000))
            said += wm.readAll();
        if (!said.contains("window-manager-ready")) {
            stop();
            FAIL() << "Openbox did not take the display: " << said.toStdString();
        }
    }

    QProcess run;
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
    stop();
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace virtualdisplay
