/*
 * Exercises platform::zipFiles on real folders in temporary directories and reads each archive
 * back with libzip. The tests fix what zipFiles must do. Only the listed files are packed, under
 * names relative to the folder, with deflate. A parallel source list lets an entry be read from a
 * temporary file. Entries come out in name order, and the new archive replaces an older one.
 * Leftovers of an interrupted packing go while user copies stay. A failure keeps the older
 * archive, an empty list still yields a valid archive, and a missing folder raises FileError.
 */
#include "platform/files/Zip.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

namespace {

// Parent folders are created first so nested paths like sub/LEI.DOC can be written; ASSERT_TRUE in
// a void helper only returns from the helper, not from the calling test.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The entries of an archive, read back with libzip: name -> (bytes, method).
std::map<QString, std::pair<QByteArray, int>> entries(const QString& archive)
{
    std::map<QString, std::pair<QByteArray, int>> out;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    // An archive libzip cannot open yields an empty map, which the callers' size assertions then
    // report.
    if (!z)
        return out;
    // Each entry is read whole using its uncompressed size from zip_stat, and comp_method is kept
    // so tests can tell deflated entries from stored ones.
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out[QString::fromUtf8(st.name)] = {bytes, static_cast<int>(st.comp_method)};
    }
    zip_close(z);
    return out;
}

} // namespace

TEST(Zip, PacksTheListedFilesOnlyWithRelativeNamesAndDeflate)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/BALANCETE/");
    // A trailer line of 289 bytes ("99", 279 blanks, "000001", CR LF) like the writers produce.
    const QByteArray text = QByteArray("99") + QByteArray(279, ' ') + "000001\r\n";
    write(folder + QStringLiteral("AAL0616.TXT"), text);
    write(folder + QStringLiteral("sub/LEI.DOC"), "lei");
    // These two are in the folder but not listed: they must be neither packed nor removed.
    write(folder + QStringLiteral("BALANCETE_05.ZIP"), "arquivo antigo");
    write(folder + QStringLiteral("DSP2016.TXT"), "metade de um arquivo");

    // One listed path is absolute inside the folder and one already relative; both must end up as
    // folder-relative entry names.
    platform::zipFiles(folder, {folder + QStringLiteral("AAL0616.TXT"), QStringLiteral("sub/LEI.DOC")},
                       folder + QStringLiteral("BALANCETE_06.ZIP"));

    const auto got = entries(folder + QStringLiteral("BALANCETE_06.ZIP"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got.at(QStringLiteral("AAL0616.TXT")).first, text);
    EXPECT_EQ(got.at(QStringLiteral("AAL0616.TXT")).second, ZIP_CM_DEFLATE);
    EXPECT_EQ(got.at(QStringLiteral("sub/LEI.DOC")).first, QByteArray("lei"));
    // The other files stay where they were.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("BALANCETE_05.ZIP")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("DSP2016.TXT")));
}

// A file still under its temporary name is packed under its final name, in
// the final names' order; a file without a source is read as it is.
TEST(Zip, AnEntryCanBeReadFromAnotherFileUnderItsOwnName)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/BALANCETE/");
    write(folder + QStringLiteral("ZZZ0616.TXT.tmp"), "zzz");
    write(folder + QStringLiteral("AAL0616.TXT.tmp"), "aal");
    write(folder + QStringLiteral("LEI.DOC"), "lei");

    // The fourth list pairs by position with the first two names, so each is read from its .tmp
    // file; LEI.DOC, with no pair, is read from itself.
    platform::zipFiles(folder,
                       {folder + QStringLiteral("ZZZ0616.TXT"), folder + QStringLiteral("AAL0616.TXT"),
                        folder + QStringLiteral("LEI.DOC")},
                       folder + QStringLiteral("BALANCETE_06.ZIP"),
                       {folder + QStringLiteral("ZZZ0616.TXT.tmp"), folder + QStringLiteral("AAL0616.TXT.tmp")});

    const auto got = entries(folder + QStringLiteral("BALANCETE_06.ZIP"));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got.at(QStringLiteral("AAL0616.TXT")).first, QByteArray("aal"));
    EXPECT_EQ(got.at(QStringLiteral("ZZZ0616.TXT")).first, QByteArray("zzz"));
    EXPECT_EQ(got.at(QStringLiteral("LEI.DOC")).first, QByteArray("lei"));
    // Entries in name order, as always.
    int error = 0;
    // The map from entries() is sorted by name anyway, so the archive's own index order is checked
    // directly.
    zip_t* z = zip_open(QFile::encodeName(folder + QStringLiteral("BALANCETE_06.ZIP")).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr);
    EXPECT_STREQ(zip_get_name(z, 0, 0), "AAL0616.TXT");
    EXPECT_STREQ(zip_get_name(z, 1, 0), "LEI.DOC");
    EXPECT_STREQ(zip_get_name(z, 2, 0), "ZZZ0616.TXT");
    zip_close(z);
}

TEST(Zip, TheNewArchiveReplacesTheOlderOneAndOnlyTheLeftoversOfAKilledPackingGo)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/PPA_LDO_LOA/");
    write(folder + QStringLiteral("PPA2016.TXT"), "novo");
    write(folder + QStringLiteral("PPA_LDO_LOA.ZIP"), "arquivo anterior");
    // The .tmp file and the lowercase .TMP.<suffix> file stand for an interrupted packing's
    // leftovers and must be gone afterwards; the copies below differ from these patterns only
    // slightly and must stay.
    write(folder + QStringLiteral("PPA_LDO_LOA.ZIP.tmp"), "pela metade");
    write(folder + QStringLiteral("ppa_ldo_loa.zip.TMP.aB12xZ"), "temporário da biblioteca");
    // Copies the user made of an archive before a risky step are not the packing's.
    const QStringList copies{QStringLiteral("PPA_LDO_LOA.ZIP.antigo"), QStringLiteral("PPA_LDO_LOA.ZIP.aB12xZ"),
                             QStringLiteral("PPA_LDO_LOA.ZIP.tmp.copia"), QStringLiteral("PPA_LDO_LOA.ZIP.tmpaB12xZ")};
    for (const QString& copy : copies)
        write(folder + copy, "cópia do usuário");

    platform::zipFiles(folder, {QStringLiteral("PPA2016.TXT")}, folder + QStringLiteral("PPA_LDO_LOA.ZIP"));

    const auto got = entries(folder + QStringLiteral("PPA_LDO_LOA.ZIP"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got.at(QStringLiteral("PPA2016.TXT")).first, QByteArray("novo"));
    // The folder must end holding exactly the source, the new archive and the user's copies.
    QStringList stay = copies + QStringList{QStringLiteral("PPA2016.TXT"), QStringLiteral("PPA_LDO_LOA.ZIP")};
    stay.sort();
    QStringList found = QDir(folder).entryList(QDir::Files);
    found.sort();
    EXPECT_EQ(found, stay);
}

TEST(Zip, AFailedPackingKeepsTheOlderArchive)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/PPA_LDO_LOA/");
    write(folder + QStringLiteral("PPA_LDO_LOA.ZIP"), "arquivo anterior");

    // NADA.TXT does not exist, so the packing fails.
    EXPECT_THROW(platform::zipFiles(folder, {QStringLiteral("NADA.TXT")}, folder + QStringLiteral("PPA_LDO_LOA.ZIP")),
                 platform::FileError);

    QFile older(folder + QStringLiteral("PPA_LDO_LOA.ZIP"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("arquivo anterior"));
    // No temporary file survives the failure either.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("PPA_LDO_LOA.ZIP")});
}

TEST(Zip, NoFilesGiveAnEmptyArchive)
{
    QTemporaryDir dir;
    const QString archive = dir.path() + QStringLiteral("/VAZIO.ZIP");
    // An empty list must still give a file libzip opens, with zero entries.
    platform::zipFiles(dir.path(), {}, archive);
    ASSERT_TRUE(QFile::exists(archive));
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr) << error;
    EXPECT_EQ(zip_get_num_entries(z, 0), 0);
    zip_close(z);
}

TEST(Zip, AMissingFolderIsAFileError)
{
    QTemporaryDir dir;
    EXPECT_THROW(platform::zipFiles(dir.path() + QStringLiteral("/nada"), {}, dir.path() + QStringLiteral("/A.ZIP")),
                 platform::FileError);
    // The failed call must leave no partial archive behind.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/A.ZIP")));
}
