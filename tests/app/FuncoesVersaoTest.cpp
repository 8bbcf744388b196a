/*
 * Checks the program's build string and GetFileVersion, which reads a file's version and joins its
 * four numbers with no separators. Files that lack a version, are cut short, are not images or do
 * not exist all give "0".
 */
#include "../platform/PeImageBuilder.h"
#include "app/Funcoes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the path even when the open fails, so the file simply does not exist and its version
// reads as "0".
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

TEST(FuncoesVersao, BuildInfoIsTheProgramsFourPartVersion)
{
    EXPECT_EQ(app::GetBuildInfo(), "8.0.0.212");
}

TEST(FuncoesVersao, FileVersionJoinsTheFourNumbersWithoutSeparators)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pe_test::ImageOptions current;
    current.pe32Plus = true;
    current.major = 8;
    current.minor = 0;
    current.release = 0;
    current.build = 212;
    pe_test::ImageOptions noVersion;
    noVersion.resourceType = 24; // a manifest only

    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    // The current image traces as 8, 0, 0 and 212 joined into "800212". The truncated case keeps
    // only the first kFixedInfo bytes of the default image, and that must read as no version.
    const Case cases[] = {
        {"QORVEX.EXE", pe_test::makeImage(), "80211"},
        {"atual.exe", pe_test::makeImage(current), "800212"},
        {"sem_versao.exe", pe_test::makeImage(noVersion), "0"},
        {"truncado.exe", pe_test::makeImage().left(pe_test::kFixedInfo), "0"},
        {"texto.exe", QByteArray("isto não é um programa"), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::GetFileVersion(writeFile(dir, c.name, c.bytes)), c.expected) << c.name;
    // This is the first case's name in lower case, and it must still read the version written for
    // "QORVEX.EXE".
    EXPECT_EQ(app::GetFileVersion(dir.filePath("qorvex.exe")), "80211");
    EXPECT_EQ(app::GetFileVersion(dir.filePath("ausente.exe")), "0");
}
