/*
 * Checks the colour helpers and the shared palette. MergeColor blends two colours by a percentage
 * with truncation, and GrayColor averages the channels and adds a dim capped at 246. GradientStep
 * and DrawGradient produce colour steps and bands. ChangeColor sets a palette field by its exact
 * name, and ColumnIndexType reports how a dataset's active ordering sorts a column. The palette
 * tests reset the global palette before and after, since it is state shared by every test.
 */
#include "components/XPPainters.h"
#include "components/XPPalette.h"
#include "platform/data/ClientDataSet.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace components::xp;

namespace {

struct Merge
{
    const char* name;
    QColor a;
    QColor b;
    int percent;
    QColor expected;
};

class MergeColorTest : public testing::TestWithParam<Merge>
{};

TEST_P(MergeColorTest, Blends)
{
    // Each channel is a + percent × (b − a) / 100, truncated.
    EXPECT_EQ(MergeColor(GetParam().a, GetParam().b, GetParam().percent), GetParam().expected);
}

// Worked cases: 50% from 0 to 255 gives 127.5, truncated to 127. At 99%, red is 231 + 99 ×
// (−52)/100 = 231 − 51.48, which truncates to 180.
INSTANTIATE_TEST_SUITE_P(
    Colours, MergeColorTest,
    testing::Values(Merge{"ZeroIsTheFirst", QColor(10, 20, 30), QColor(200, 100, 0), 0, QColor(10, 20, 30)},
                    Merge{"HundredIsTheSecond", QColor(10, 20, 30), QColor(200, 100, 0), 100, QColor(200, 100, 0)},
                    Merge{"HalfOfBlackAndWhite", QColor(0, 0, 0), QColor(255, 255, 255), 50, QColor(127, 127, 127)},
                    // 255 + 33 × (0 − 255) / 100 = 255 − 84.15: truncated toward zero, 171.
                    Merge{"TruncatedTowardZero", QColor(255, 255, 255), QColor(0, 0, 0), 33, QColor(171, 171, 171)},
                    Merge{"NinetyNine", QColor(231, 229, 217), QColor(179, 177, 167), 99, QColor(180, 178, 168)}),
    [](const testing::TestParamInfo<Merge>& info) { return std::string(info.param.name); });

TEST(GrayColorTest, AverageAndDimCappedAt246)
{
    // (30+60+90)/3 = 60, and adding 20 gives 80; 240 + 20 = 260 is capped at 246. The cap only
    // limits values above 246, so 245 is kept.
    EXPECT_EQ(GrayColor(QColor(30, 60, 90), 0), QColor(60, 60, 60));
    EXPECT_EQ(GrayColor(QColor(30, 60, 90), 20), QColor(80, 80, 80));
    EXPECT_EQ(GrayColor(QColor(240, 240, 240), 20), QColor(246, 246, 246));
    EXPECT_EQ(GrayColor(QColor(245, 245, 245), 0), QColor(245, 245, 245));
}

TEST(GradientTest, StepsRunFromBeginToEnd)
{
    EXPECT_EQ(GradientStep(QColor(0, 0, 0), QColor(255, 255, 255), 0), QColor(0, 0, 0));
    EXPECT_EQ(GradientStep(QColor(0, 0, 0), QColor(255, 255, 255), 255), QColor(255, 255, 255));
    // At step 128 of 255, red goes 0 + 128×255/255 = 128, blue goes 255 − 128 = 127, and green
    // stays at 100.
    EXPECT_EQ(GradientStep(QColor(0, 100, 255), QColor(255, 100, 0), 128), QColor(128, 100, 127));
}

TEST(GradientTest, VerticalBandsGoTopToBottom)
{
    // The image is filled red first, so any pixel the gradient fails to cover would show up.
    QImage image(4, 256, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    // Direction 1 runs from the first colour at the top to the second colour at the bottom.
    DrawGradient(p, QRect(0, 0, 4, 256), 1, QColor(0, 0, 0), QColor(255, 255, 255));
    DrawGradient(p, QRect(0, 0, 4, 10), 7, QColor(0, 255, 0), QColor(0, 255, 0)); // no such direction
    p.end();
    // Black at the top shows that the call with direction 7 painted no green over the band.
    EXPECT_EQ(QColor(image.pixel(2, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(image.pixel(2, 255)), QColor(254, 254, 254));
    EXPECT_LT(qRed(image.pixel(2, 100)), qRed(image.pixel(2, 200)));
}

TEST(ChangeColorTest, ByExactNameOnly)
{
    // Restores the defaults so that changes made by earlier tests cannot leak in.
    resetPalette();
    EXPECT_TRUE(ChangeColor(QStringLiteral("clEditBorder"), QColor(1, 2, 3)));
    EXPECT_EQ(palette().clEditBorder, QColor(1, 2, 3));
    const Palette before = palette();
    // Name matching is case-sensitive.
    EXPECT_FALSE(ChangeColor(QStringLiteral("cleditborder"), QColor(9, 9, 9)));
    // clArrowIndex is a separate constant, not a palette field, so it is refused and keeps its own
    // value.
    EXPECT_FALSE(ChangeColor(QStringLiteral("clArrowIndex"), QColor(9, 9, 9)));
    EXPECT_FALSE(ChangeColor(QStringLiteral("clNothing"), QColor(9, 9, 9)));
    // Refused names leave the palette exactly as it was.
    EXPECT_EQ(palette().clEditBorder, before.clEditBorder);
    EXPECT_EQ(clArrowIndex, QColor(100, 161, 201));
    resetPalette();
    EXPECT_EQ(palette().clEditBorder, QColor(117, 157, 195));
}

class ColumnIndexTypeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A dataset with an integer column and a 20-character string column gives the index tests
        // two fields to sort by.
        m_data.fieldDefs().add(QStringLiteral("CODIGO"), platform::FieldType::Integer);
        m_data.fieldDefs().add(QStringLiteral("NOME"), platform::FieldType::String, 20);
        m_data.createDataSet();
    }
    platform::ClientDataSet m_data{QStringLiteral("CdsGrade")};
};

TEST_F(ColumnIndexTypeTest, FollowsTheDatasetsOrder)
{
    // With no dataset, or no active ordering, every column reports 0.
    EXPECT_EQ(ColumnIndexType(nullptr, QStringLiteral("NOME")), 0);
    EXPECT_EQ(ColumnIndexType(&m_data, QStringLiteral("NOME")), 0);
    // The field name is given in lower case here and still matches NOME; a sort by field names
    // reports 1.
    m_data.setIndexFieldNames(QStringLiteral("nome"));
    EXPECT_EQ(ColumnIndexType(&m_data, QStringLiteral("NOME")), 1);
    EXPECT_EQ(ColumnIndexType(&m_data, QStringLiteral("CODIGO")), 0);
    // The index given NOME as its third argument reports 2 when active, while the one without it
    // reports 1; a column outside the active ordering stays 0.
    m_data.addIndex(QStringLiteral("idxNOMEDec"), QStringLiteral("NOME"), QStringLiteral("NOME"));
    m_data.addIndex(QStringLiteral("idxNOMEAsc"), QStringLiteral("NOME"));
    m_data.setIndexName(QStringLiteral("idxNOMEDec"));
    EXPECT_EQ(ColumnIndexType(&m_data, QStringLiteral("NOME")), 2);
    EXPECT_EQ(ColumnIndexType(&m_data, QStringLiteral("CODIGO")), 0);
    m_data.setIndexName(QStringLiteral("idxNOMEAsc"));
    EXPECT_EQ(ColumnIndexType(&m_data, QStringLiteral("NOME")), 1);
}

} // namespace
