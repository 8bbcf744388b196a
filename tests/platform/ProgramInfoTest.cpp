/*
 * Checks that programDir falls back to the executable's folder with one trailing slash, and that
 * setProgramDir adds that slash only when it is absent. An empty string restores the fallback, and
 * programVersion gives the built version.
 */
#include "platform/files/ProgramInfo.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace platform;

TEST(ProgramInfo, ProgramDirIsTheExecutablesFolderUnlessSet)
{
    EXPECT_EQ(programDir(), QCoreApplication::applicationDirPath() + u'/');
    setProgramDir(QStringLiteral("/opt/klav"));
    EXPECT_EQ(programDir(), "/opt/klav/");
    setProgramDir(QStringLiteral("/opt/klav/"));
    EXPECT_EQ(programDir(), "/opt/klav/");
    setProgramDir(QString());
    EXPECT_EQ(programDir(), QCoreApplication::applicationDirPath() + u'/');
}

TEST(ProgramInfo, VersionIsTheOneTheProgramIsBuiltWith)
{
    EXPECT_EQ(programVersion(), "8.0.0.212");
}
