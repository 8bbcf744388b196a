#include "platform/files/DiskWrite.h"

#include "platform/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// "/dev/full" answers every write as a full disk does.
TEST(DiskWrite, AWriteToAFullDiskIsNamedWithItsFolderAndFile)
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "/dev/full não existe neste sistema";
    errno = 0;
    const bool wrote = full.write(QByteArray(4096, 'x')) == 4096 && full.flush();
    const int error = errno;
    ASSERT_FALSE(wrote);
    EXPECT_EQ(platform::writeFailure(QStringLiteral("Não foi possível gravar no arquivo"), full.fileName(),
                                     full.errorString(), error),
              QStringLiteral("Não há espaço livre no disco da pasta \"/dev\" para gravar o arquivo \"full\".\r\r"
                             "Libere espaço no disco e repita a operação."));
}

TEST(DiskWrite, AnotherFailureKeepsTheSystemsWordsAndASyncedFileStaysWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.TXT"));
    EXPECT_EQ(platform::noSpaceLeft(path, EACCES), std::nullopt);
    EXPECT_EQ(platform::writeFailure(QStringLiteral("Não foi possível criar o arquivo"), path,
                                     QStringLiteral("Permission denied"), EACCES),
              QStringLiteral("Não foi possível criar o arquivo %1: Permission denied").arg(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("linha\r\n");
    f.close();
    EXPECT_NO_THROW(platform::syncFile(path));
    EXPECT_THROW(platform::syncFile(dir.filePath(QStringLiteral("NAO_EXISTE.TXT"))), platform::FileError);
}

} // namespace
