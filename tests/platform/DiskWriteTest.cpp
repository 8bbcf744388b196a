#include "platform/files/DiskWrite.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// The clean-up of killed saves takes only the temporaries that bear the save's
// mark, of the named table, whatever the case of their letters: a user's copy
// made by hand, whatever its name, stays, and so does the "<name>.XXXXXX" form
// of older versions, which nothing tells apart from a copy.
TEST(DiskWrite, TheCleanUpOfKilledSavesTakesOnlyTheMarkedTemporariesOfTheTable)
{
    struct Case
    {
        const char* name;
        bool goes;
    };
    const Case cases[] = {
        {".LOG_ERROS.XML.gravacao-aB3dE9", true},
        {".log_erros.xml.GRAVACAO-zzzzzz", true},
        {".Log_Erros.Xml.gravacao-000000", true},
        {".CHAVE_LNC.XML.gravacao-Q1w2E3", true},
        {"LOG_ERROS.XML", false},
        {"CHAVE_LNC.XML", false},
        {"LOG_ERROS.XML.backup", false},
        {"CHAVE_LNC.XML.antigo", false},
        {"X.XML.abc123", false},
        {"LOG_ERROS.XML.aBcDeF", false},
        {"chave_lnc.xml.x1Y2z3", false},
        {"LOG_ERROS.XML.gravacao-aB3dE9", false},
        {".LOG_ERROS.XML.gravacao-aB3dE", false},
        {".LOG_ERROS.XML.gravacao-aB3dE9x", false},
        {".LOG_ERROS.XML.gravacao-aB-dE9", false},
        {".LOG_ERROS.XML.gravacao_aB3dE9", false},
        {".X.XML.gravacao-aB3dE9", false},
        {".MEU_LOG_ERROS.XML.gravacao-aB3dE9", false},
        {"LOG_ERROS.XML.gravacao-aB3dE9.copia", false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases)
        writeBytes(dir.filePath(QString::fromLatin1(c.name)), "pela metade");

    platform::removeSaveLeftovers(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    platform::removeSaveLeftovers(dir.filePath(QStringLiteral("CHAVE_LNC.XML")));

    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(c.name))), !c.goes) << c.name;
}

// A save under way holds its temporary: a clean-up that meets it then, from
// this process or another, leaves it to the save; once no save holds it, it goes.
TEST(DiskWrite, ATemporaryASaveStillHoldsStaysUntilItIsLeft)
{
    QTemporaryDir dir;
    const QString temporary = dir.filePath(QStringLiteral(".TCEQVPARAM.INI.gravacao-aB3dE9"));
    writeBytes(temporary, "em gravação");
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);

    platform::removeSaveLeftovers(dir.filePath(QStringLiteral("TCEQVPARAM.INI")));
    EXPECT_TRUE(QFileInfo::exists(temporary));

    ::close(fd);
    platform::removeSaveLeftovers(dir.filePath(QStringLiteral("TCEQVPARAM.INI")));
    EXPECT_FALSE(QFileInfo::exists(temporary));
}

// A save replaces the file whole, keeps its permissions and the link that
// names it, leaves no temporary of its own, and takes with it what killed
// saves of the same file left; the user's copies stay.
TEST(DiskWrite, ASaveReplacesTheFileAndTakesTheLeftoversOfKilledSavesOfIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FONTES_RECURSOS.XML"));
    writeBytes(path, "anterior");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QStringList kept{QStringLiteral("FONTES_RECURSOS.XML.antigo"), QStringLiteral("FONTES_RECURSOS.XML.aB3dE9"),
                           QStringLiteral(".OUTRO.XML.gravacao-aB3dE9")};
    for (const QString& name : kept + QStringList{QStringLiteral(".fontes_recursos.xml.gravacao-aB3dE9")})
        writeBytes(dir.filePath(name), "pela metade");
    ASSERT_TRUE(QFile::link(path, dir.filePath(QStringLiteral("ATALHO.XML"))));

    EXPECT_EQ(platform::saveFile(dir.filePath(QStringLiteral("ATALHO.XML")), "novo"), std::nullopt);

    EXPECT_EQ(readBytes(path), QByteArray("novo"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("ATALHO.XML"))).isSymLink());
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                            QFile::ReadGroup);
    QStringList expected = kept + QStringList{QStringLiteral("ATALHO.XML"), QStringLiteral("FONTES_RECURSOS.XML")};
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    for (const QString& name : kept)
        EXPECT_EQ(readBytes(dir.filePath(name)), QByteArray("pela metade")) << name.toStdString();
}

// A failed save changes nothing and says why in the system's words.
TEST(DiskWrite, AFailedSaveLeavesTheOlderFileAndNoTemporary)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("ANTERIOR.INI"));
    writeBytes(kept, "anterior");

    const std::optional<platform::SaveFailure> missing =
        platform::saveFile(dir.filePath(QStringLiteral("NAO_EXISTE/A.XML")), "novo");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->error, ENOENT);
    EXPECT_FALSE(missing->reason.isEmpty());
    const std::optional<platform::SaveFailure> folder = platform::saveFile(dir.path(), "novo");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->error, EISDIR);
    // A file that may not be written is not replaced (a user with rights over
    // every file writes it).
    ASSERT_TRUE(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadUser));
    const std::optional<platform::SaveFailure> refused = platform::saveFile(kept, "novo");
    if (!QFileInfo(kept).isWritable()) {
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->error, EACCES);
        EXPECT_EQ(readBytes(kept), QByteArray("anterior"));
    }

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              QStringList{QStringLiteral("ANTERIOR.INI")});
}

} // namespace
