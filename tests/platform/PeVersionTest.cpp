/*
 * Tests the PE version reader on synthetic images from pe_test::makeImage and on files written to
 * a temporary folder. A default ImageOptions gives an image whose file version reads as 8.0.2.11.
 * The tests reach each rejection path by changing options or by patching single bytes at the
 * offsets pe_test exports: kPeHeader, kVersionBlock, kFixedInfo and kSectionRaw. Every rejection
 * is checked as an empty result.
 */
#include "platform/files/PeVersion.h"

#include "PeImageBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using pe_test::ImageOptions;
using pe_test::makeImage;

namespace {

// ASSERT_TRUE inside a void helper returns only from the helper, so a failed open skips the write
// but the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(PeVersion, ReadsTheFileVersionOf32And64BitImages)
{
    ImageOptions pe32;
    ImageOptions pe64;
    pe64.pe32Plus = true;
    // 65535 is the largest value a 16-bit version part holds, so each part must be read unsigned
    // and at full width.
    pe64.major = 65535;
    pe64.minor = 1;
    pe64.release = 300;
    pe64.build = 4321;

    EXPECT_EQ(parsePeVersion(makeImage(pe32)), (PeVersion{8, 0, 2, 11}));
    EXPECT_EQ(parsePeVersion(makeImage(pe64)), (PeVersion{65535, 1, 300, 4321}));
}

TEST(PeVersion, ImagesWithoutVersionResourceGiveNothing)
{
    ImageOptions noResources;
    noResources.withResourceDirectory = false;
    ImageOptions iconsOnly;
    // The resource directory then holds only a type other than the version type, so the lookup by
    // type finds nothing.
    iconsOnly.resourceType = 3;

    EXPECT_FALSE(parsePeVersion(makeImage(noResources)));
    EXPECT_FALSE(parsePeVersion(makeImage(iconsOnly)));
}

TEST(PeVersion, DamagedHeadersAndBlocksGiveNothing)
{
    struct Case
    {
        const char* name;
        qsizetype at;
        char byte;
    };
    const Case cases[] = {
        {"no MZ", 0, 'X'},
        {"no PE signature", pe_test::kPeHeader + 1, 'X'},
        {"unknown optional header", pe_test::kPeHeader + 24, 0x0C},
        {"PE header beyond the file", 0x3D, char(0x7F)},
        {"wrong key of the version block", pe_test::kVersionBlock + 6, 'X'},
        {"wrong fixed information signature", pe_test::kFixedInfo, 0x00},
        {"version block claims less than the fixed information", pe_test::kVersionBlock, 0x20},
        {"data entry outside the section", pe_test::kSectionRaw + 0x48 + 2, char(0x7F)},
    };
    for (const Case& c : cases) {
        QByteArray image = makeImage();
        // Each case starts from a fresh image, so damage never builds up across cases.
        image[c.at] = c.byte;
        EXPECT_FALSE(parsePeVersion(image)) << c.name;
    }
}

TEST(PeVersion, EveryTruncationOfTheImageIsHandled)
{
    const QByteArray image = makeImage();
    // complete is one past the end of the version block. Every shorter prefix must fail, and every
    // longer prefix must still give the full version.
    const qsizetype complete = pe_test::kVersionBlock + pe_test::kVersionBlockSize;
    for (qsizetype size = 0; size < image.size(); ++size) {
        // A view over a prefix of the same bytes, so each size probes reads that would run past
        // the end.
        const auto version = parsePeVersion(QByteArrayView(image.constData(), size));
        if (size < complete)
            EXPECT_FALSE(version) << "size " << size;
        else
            EXPECT_EQ(version, (PeVersion{8, 0, 2, 11})) << "size " << size;
    }
}

TEST(PeVersion, AnyDamagedByteNeverBreaksTheReader)
{
    const QByteArray image = makeImage();
    for (qsizetype at = 0; at < pe_test::kVersionBlock + pe_test::kVersionBlockSize; ++at) {
        for (char value : {char(0x00), char(0x7F), char(0xFF)}) {
            QByteArray damaged = image;
            damaged[at] = value;
            (void)parsePeVersion(damaged);
        }
    }
    // Results are not checked; the test passes only if no damaged byte makes the parser crash or
    // loop forever.
    SUCCEED();
}

TEST(PeVersion, ResourceDirectoryPointingAtItselfEnds)
{
    QByteArray image = makeImage();
    // The type entry names the root directory as its own subdirectory.
    pe_test::put32(image, pe_test::kSectionRaw + 20, 0x80000000);
    // The directory at offset 0x18 gets the same entry, so the walk is sent back to offset zero at
    // either level and can end only if the reader bounds its descent.
    pe_test::put32(image, pe_test::kSectionRaw + 0x18 + 20, 0x80000000);
    EXPECT_FALSE(parsePeVersion(image));
}

TEST(PeVersion, ReadsFilesFindingTheNameIgnoringCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is written under one letter case and opened under another below. The other files
    // cover a non-image that still starts with MZ, an empty file, a missing file and a directory.
    writeFile(dir.filePath("QORVEX.exe"), makeImage());
    writeFile(dir.filePath("texto.exe"), QByteArray("MZ isto não é um programa"));
    writeFile(dir.filePath("vazio.exe"), QByteArray());

    EXPECT_EQ(readPeVersion(dir.filePath("QORVEX.EXE")), (PeVersion{8, 0, 2, 11}));
    EXPECT_FALSE(readPeVersion(dir.filePath("texto.exe")));
    EXPECT_FALSE(readPeVersion(dir.filePath("vazio.exe")));
    EXPECT_FALSE(readPeVersion(dir.filePath("ausente.exe")));
    EXPECT_FALSE(readPeVersion(dir.path()));
}
