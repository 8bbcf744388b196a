// Test entry point: a Qt application object exists for the whole run, as in the
// program, so that code that needs one (timers, events, fonts) behaves as there.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#ifdef QV_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// CTest runs many test cases in one process: when one of them crashes, the
// process's output names it, and the crash still ends the process with its signal.
char crashLine[1024];
volatile std::sig_atomic_t crashLineLength = 0;

class CrashNamer : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        crashLineLength = 0;
        const int n = std::snprintf(crashLine, sizeof crashLine, "\n[  CRASHED ] %s.%s\n", info.test_suite_name(),
                                    info.name());
        crashLineLength = n < 0 ? 0 : std::min<int>(n, sizeof crashLine - 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { crashLineLength = 0; }
};

extern "C" void nameCrashedTest(int signal)
{
    if (crashLineLength > 0)
        (void)!write(STDERR_FILENO, crashLine, static_cast<size_t>(crashLineLength));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void nameCrashes()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new CrashNamer);
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, nameCrashedTest);
}

} // namespace

int main(int argc, char** argv)
{
#ifdef QV_TEST_GUI
    // Window tests never need a screen; a run by hand may lack the test
    // environment, so the default is set here too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // A test that starts this program again for one case of its own (a child
    // that holds a database, or runs on a virtual display) names that case with
    // --gtest_filter: the shard of the CTest run, which the child inherits
    // through the environment, would otherwise leave it out.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_filter=", 15) == 0) {
            qunsetenv("GTEST_TOTAL_SHARDS");
            qunsetenv("GTEST_SHARD_INDEX");
        }
    }
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    nameCrashes();
    return RUN_ALL_TESTS();
}
