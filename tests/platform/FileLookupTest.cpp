/*
 * Tests lookupFile, which matches each part of a path against the disk without regard to case.
 * SetUp builds a temporary tree where dados holds pairs of names that differ only in case. The
 * cases show that an exact spelling wins, and that otherwise the all-capital one is expected.
 * Parts that are not on disk keep the spelling they were asked with, and relative paths resolve
 * against the current folder.
 */
#include "platform/files/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FileLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path() + u'/';
        // mkpath also creates dados, which the files touched below need as their parent.
        ASSERT_TRUE(QDir().mkpath(m_root + "dados/arq2016"));
        touch("dados/arq2016/TIPO_ORGAO.xml");
        touch("dados/AMP_DSP.XML");
        touch("dados/amp_dsp.xml");
        touch("dados/Assinatura.xml");
        touch("dados/ASSINATURA.XML");
    }

    // Creates an empty file; its folder must already exist.
    void touch(const QString& relative)
    {
        QFile file(m_root + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_root;
};

} // namespace

TEST_F(FileLookupTest, FindsTheFileAsSpelledOnDisk)
{
    struct Case
    {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // The last two cases show that a missing file or folder is kept as asked, while the existing
    // "Dados" above it is still corrected to "dados".
    const Case cases[] = {
        {"dados/arq2016/", "TIPO_ORGAO.XML", "dados/arq2016/TIPO_ORGAO.xml"},
        {"dados/arq2016", "tipo_orgao.xml", "dados/arq2016/TIPO_ORGAO.xml"},
        {"DADOS/ARQ2016/", "TIPO_ORGAO.XML", "dados/arq2016/TIPO_ORGAO.xml"},
        {"dados/", "AMP_DSP.XML", "dados/AMP_DSP.XML"},
        {"dados/", "amp_dsp.xml", "dados/amp_dsp.xml"},
        {"dados/", "Amp_Dsp.Xml", "dados/AMP_DSP.XML"},
        {"dados/", "assinatura.xml", "dados/ASSINATURA.XML"},
        {"dados/", "NOVO.INI", "dados/NOVO.INI"},
        {"Dados/NOVA/", "NOVO.INI", "dados/NOVA/NOVO.INI"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookupFile(m_root + c.folder, c.name), m_root + c.expected) << c.folder << c.name;
}

TEST_F(FileLookupTest, WholePathsKeepTheirTrailingSeparator)
{
    EXPECT_EQ(lookupFile(m_root + "DADOS/ARQ2016/TIPO_ORGAO.XML"), m_root + "dados/arq2016/TIPO_ORGAO.xml");
    EXPECT_EQ(lookupFile(m_root + "DADOS/ARQ2016/"), m_root + "dados/arq2016/");
    // BCK is not on disk, so it is appended as given, separator included.
    EXPECT_EQ(lookupFile(m_root + "DADOS/ARQ2016/BCK/"), m_root + "dados/arq2016/BCK/");
    EXPECT_EQ(lookupFile(m_root + "dados"), m_root + "dados");
}

TEST_F(FileLookupTest, RelativePathsAreLookedUpInTheCurrentFolder)
{
    // The current folder is process-wide, so it is restored at the end to keep it from leaking
    // into later tests.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root + "dados"));
    // An empty folder means the current one, and the answer stays relative.
    EXPECT_EQ(lookupFile(QString(), "ARQ2016/tipo_orgao.xml"), "arq2016/TIPO_ORGAO.xml");
    EXPECT_EQ(lookupFile("ausente.txt"), "ausente.txt");
    QDir::setCurrent(previous);
}
