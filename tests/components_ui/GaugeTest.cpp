/*
 * Checks the gauge widget's defaults, its auto-size rule, the limits its setters enforce and the
 * pictures it paints. Each test builds a fresh TEvGauge and changes a few properties through
 * setters. It then reads getters, computed helpers such as percentDone and litBoxes, or a grabbed
 * image of the widget. Pixel checks use two helpers: one finds runs of a colour along the middle
 * row, which for the box style counts lit boxes and measures their width, and one counts a colour
 * over the whole image.
 */
#include "components/ui/EGauge.h"

#include "platform/BgrColor.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using components::TEvGauge;

namespace {

// Converts the grab to RGB32 so that pixelColor comparisons against QColor values always see
// opaque colours in one format.
QImage picture(TEvGauge& gauge)
{
    return gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs of `colour` along the row through the middle of the gauge.
std::vector<int> runsOnMiddleRow(const QImage& image, const QColor& colour)
{
    std::vector<int> runs;
    int length = 0;
    // Only the middle row is read, so bevel and margin rows above and below the boxes never count.
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    // Keeps a run that reaches the right edge; for a row reading A A B A the result is {2, 1}.
    if (length > 0) {
        runs.push_back(length);
    }
    return runs;
}

// Counts by area rather than by row, which suits text or a partly revealed picture.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST(Gauge, StartsWithTheDocumentedDefaults)
{
    TEvGauge gauge;
    EXPECT_EQ(gauge.GaugeStyle(), TEvGauge::gsBoxes);
    EXPECT_EQ(gauge.BevelStyle(), TEvGauge::bvLowered);
    EXPECT_EQ(gauge.BorderStyle(), TEvGauge::bsNone);
    // The default box colour is compared through its BGR packing, the same number the drawing
    // tests use to find lit boxes.
    EXPECT_EQ(platform::toBgr(gauge.BoxColor()), 8388608u);
    EXPECT_EQ(gauge.BoxNumber(), 20);
    EXPECT_EQ(gauge.BoxSpace(), 1);
    EXPECT_EQ(gauge.Margin(), 1);
    EXPECT_EQ(gauge.MinValue(), 0);
    EXPECT_EQ(gauge.MaxValue(), 100);
    EXPECT_EQ(gauge.Progress(), 20);
    EXPECT_FALSE(gauge.ShowPercent());
    EXPECT_TRUE(gauge.AutoSize());
    EXPECT_EQ(gauge.height(), 18);
    // 200 pixels wide, then fitted: boxes of ceil((200 - 4 - 19) / 20) = 9.
    EXPECT_EQ(gauge.width(), 9 * 20 + 4 + 19);
}

TEST(Gauge, AutoSizeFitsTheWidthToTheBoxes)
{
    // The fitted width is b border pixels on each side, 19 one-pixel spaces, and 20 boxes of the
    // smallest whole width that fills what is left. For "no border at all", b = 0 and ceil((200 -
    // 19) / 20) = 10, so 10 * 20 + 19 = 219. A width that already fits stays as it is.
    const struct
    {
        const char* name;
        TEvGauge::TEvGaugeBevel bevel;
        TEvGauge::TEvGaugeBorder border;
        int margin, space, width, fitted;
    } cases[] = {
        {"defaults", TEvGauge::bvLowered, TEvGauge::bsNone, 1, 1, 200, 203},
        {"no border at all", TEvGauge::bvNone, TEvGauge::bsNone, 0, 1, 200, 219},
        {"already fitting", TEvGauge::bvNone, TEvGauge::bsNone, 0, 1, 219, 219},
        // b = 1 + 1 + 3 = 5: ceil((300 - 10 - 38) / 20) = 13 -> 260 + 10 + 38
        {"raised, framed, wide spaces", TEvGauge::bvRaised, TEvGauge::bsSingle, 3, 2, 300, 308},
        // b = 11: ceil((250 - 22 - 190) / 20) = 2 -> 40 + 22 + 190
        {"largest margin and space", TEvGauge::bvLowered, TEvGauge::bsSingle, 9, 10, 250, 252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEvGauge gauge;
        // Auto-size is off while the border, spacing and width are set, so the fit measured below
        // happens when it is turned back on.
        gauge.setAutoSize(false);
        gauge.setBevelStyle(c.bevel);
        gauge.setBorderStyle(c.border);
        gauge.setMargin(c.margin);
        gauge.setBoxSpace(c.space);
        gauge.resize(c.width, 18);
        gauge.setAutoSize(true);
        EXPECT_EQ(gauge.width(), c.fitted);
        // Fitting changes only the width; the height stays what resize gave.
        EXPECT_EQ(gauge.height(), 18);
    }
}

TEST(Gauge, BarKeepsItsSizeAndImageFitsThePicture)
{
    TEvGauge bar;
    bar.setGaugeStyle(TEvGauge::gsBar);
    bar.resize(150, 30);
    // The bar style keeps the requested size even though auto-size is on by default.
    EXPECT_EQ(bar.size(), QSize(150, 30));

    TEvGauge image;
    QPixmap pixmap(40, 10);
    pixmap.fill(Qt::red);
    image.setImage(pixmap);
    image.setGaugeStyle(TEvGauge::gsImage);
    // The image style sizes the gauge to the picture plus 2 border pixels on each side (default
    // margin 1 and lowered bevel): 40 + 4 by 10 + 4.
    EXPECT_EQ(image.size(), QSize(44, 14));
}

TEST(Gauge, BoxNumberWithoutAutoSizeCountsTheBoxesThatFit)
{
    TEvGauge gauge;
    // Auto-size is off, so the box count adapts to the width instead of the width to the count;
    // 196 is 200 less the 2 border pixels on each side.
    gauge.setAutoSize(false);
    gauge.resize(200, 18);
    // Boxes of ceil((196 - 29) / 30) = 6, at 7-pixel steps: ceil(196 / 7) = 28.
    gauge.setBoxNumber(30);
    EXPECT_EQ(gauge.BoxNumber(), 28);
    EXPECT_EQ(gauge.boxWidth(), 7) << "ceil((196 - 27) / 28)";
    // Boxes of ceil((196 - 19) / 20) = 9, at 10-pixel steps: ceil(196 / 10) = 20.
    gauge.setBoxNumber(20);
    EXPECT_EQ(gauge.BoxNumber(), 20);
}

TEST(Gauge, SettersIgnoreValuesOutsideTheirRules)
{
    TEvGauge gauge;
    const struct
    {
        const char* name;
        std::function<void(TEvGauge&)> set;
        std::function<int(const TEvGauge&)> get;
        int expected;
    } cases[] = {
        {"one box", [](TEvGauge& g) { g.setBoxNumber(1); }, &TEvGauge::BoxNumber, 20},
        {"101 boxes", [](TEvGauge& g) { g.setBoxNumber(101); }, &TEvGauge::BoxNumber, 20},
        {"100 boxes", [](TEvGauge& g) { g.setBoxNumber(100); }, &TEvGauge::BoxNumber, 100},
        {"no space", [](TEvGauge& g) { g.setBoxSpace(0); }, &TEvGauge::BoxSpace, 1},
        {"space 11", [](TEvGauge& g) { g.setBoxSpace(11); }, &TEvGauge::BoxSpace, 1},
        {"space 10", [](TEvGauge& g) { g.setBoxSpace(10); }, &TEvGauge::BoxSpace, 10},
        {"margin 10", [](TEvGauge& g) { g.setMargin(10); }, &TEvGauge::Margin, 1},
        {"margin -1", [](TEvGauge& g) { g.setMargin(-1); }, &TEvGauge::Margin, 1},
        {"margin 0", [](TEvGauge& g) { g.setMargin(0); }, &TEvGauge::Margin, 0},
        {"minimum at the maximum", [](TEvGauge& g) { g.setMinValue(100); }, &TEvGauge::MinValue, 0},
        {"minimum below the maximum", [](TEvGauge& g) { g.setMinValue(99); }, &TEvGauge::MinValue, 99},
        {"maximum at the minimum", [](TEvGauge& g) { g.setMaxValue(0); }, &TEvGauge::MaxValue, 100},
        {"maximum above the minimum", [](TEvGauge& g) { g.setMaxValue(1); }, &TEvGauge::MaxValue, 1},
        {"progress above the maximum", [](TEvGauge& g) { g.setProgress(150); }, &TEvGauge::Progress, 100},
        {"progress below the minimum", [](TEvGauge& g) { g.setProgress(-5); }, &TEvGauge::Progress, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh gauge, so a refused value leaves the default: 20 boxes,
        // space 1, margin 1, range 0..100. The cases mark the edges: 1 and 101 boxes are refused
        // while 100 is kept; space 0 and 11 are refused while 10 is kept; margin -1 and 10 are
        // refused while 0 is kept. A minimum equal to the maximum, or a maximum equal to the
        // minimum, is refused. Progress outside the range is clamped instead: 150 becomes 100 and
        // -5 becomes 0.
        TEvGauge fresh;
        c.set(fresh);
        EXPECT_EQ(c.get(fresh), c.expected);
    }
}

TEST(Gauge, ANarrowerRangePullsTheProgressIn)
{
    TEvGauge gauge;
    gauge.setProgress(80);
    // Lowering the maximum below the current progress drags the progress down with it (80 to 50).
    // A later minimum of 10 then clamps a progress of 0 up to 10.
    gauge.setMaxValue(50);
    EXPECT_EQ(gauge.Progress(), 50);
    gauge.setMinValue(10);
    gauge.setProgress(0);
    EXPECT_EQ(gauge.Progress(), 10);
}

TEST(Gauge, AddAndInitialize)
{
    TEvGauge gauge;
    gauge.Initialize(0, 50);
    EXPECT_EQ(gauge.Progress(), 0);
    // Add moves the progress by a delta and clamps it to the range: 30 + 100 stops at 50, and 50 -
    // 1000 stops at 0.
    gauge.Add(30);
    EXPECT_EQ(gauge.Progress(), 30);
    gauge.Add(100);
    EXPECT_EQ(gauge.Progress(), 50);
    gauge.Add(-1000);
    EXPECT_EQ(gauge.Progress(), 0);

    // A range wholly above the current one still takes effect whole, and the
    // progress starts at its minimum.
    gauge.Initialize(200, 300);
    EXPECT_EQ(gauge.MinValue(), 200);
    EXPECT_EQ(gauge.MaxValue(), 300);
    EXPECT_EQ(gauge.Progress(), 200);
    // The range can also go back down in one call, though the new maximum 1 is below the old
    // minimum 200; progress again resets to the new minimum.
    gauge.Initialize(0, 1);
    EXPECT_EQ(gauge.MinValue(), 0);
    EXPECT_EQ(gauge.MaxValue(), 1);
    EXPECT_EQ(gauge.Progress(), 0);
}

TEST(Gauge, PercentAndBoxesRoundHalvesToEven)
{
    const struct
    {
        // percent is the progress share of the range in whole percent, and boxes is the same share
        // of the 20 boxes. A share exactly halfway rounds to the even neighbour: 12.5 % gives 12
        // but 37.5 % gives 38, and 2.5 boxes give 2 while 7.5 boxes give 8. Progress 150 is
        // clamped to 100 before the share is taken.
        int min, max, progress, percent, boxes;
    } cases[] = {
        {10, 20, 15, 50, 10}, {0, 100, 150, 100, 20}, {0, 8, 1, 12, 2}, // 12.5 % and 2.5 boxes
        {0, 8, 3, 38, 8},                                               // 37.5 % and 7.5 boxes
        {0, 40, 1, 2, 0},                                               // 2.5 % and 0.5 boxes
        {0, 40, 3, 8, 2},                                               // 7.5 % and 1.5 boxes
        {0, 3, 1, 33, 7},                                               // 33.3 % and 6.7 boxes
        {-10, 10, 0, 50, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.progress);
        TEvGauge gauge;
        gauge.Initialize(c.min, c.max);
        gauge.setProgress(c.progress);
        EXPECT_EQ(gauge.percentDone(), c.percent);
        EXPECT_EQ(gauge.litBoxes(), c.boxes);
    }
}

TEST(Gauge, DrawsTheLitBoxes)
{
    const QColor navy = platform::bgrColor(8388608);
    const struct
    {
        int progress;
        std::size_t boxes;
    } cases[] = {{150, 20}, {50, 10}, {0, 0}, {3, 1}};
    // The default gauge has boxes 9 pixels wide. The one-pixel spaces break the navy row into one
    // run per lit box. Progress 3 is 0.6 of a box, which rounds to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        TEvGauge gauge;
        gauge.setProgress(c.progress);
        const std::vector<int> runs = runsOnMiddleRow(picture(gauge), navy);
        ASSERT_EQ(runs.size(), c.boxes);
        for (int run : runs) {
            EXPECT_EQ(run, 9);
        }
    }
}

TEST(Gauge, DrawsTheBarToItsShare)
{
    const QColor green = platform::bgrColor(65408);
    const struct
    {
        int max, progress, width;
    } cases[] = {{8, 1, 25}, {3, 1, 67}, {100, 100, 200}, {1, 0, 0}};
    // With no bevel and no margin, the bar spans the full 200 pixels at 100 %, so the lit run is
    // that share of 200: 1 of 8 gives 25, and 1 of 3 gives 66.7, shown as 67. Progress 0 leaves no
    // green, which is why a width of 0 skips runs.at(0).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " of " << c.max);
        TEvGauge gauge;
        gauge.setGaugeStyle(TEvGauge::gsBar);
        gauge.setBoxColor(green);
        gauge.setBevelStyle(TEvGauge::bvNone);
        gauge.setMargin(0);
        gauge.resize(200, 18);
        gauge.Initialize(0, c.max);
        gauge.setProgress(c.progress);
        const std::vector<int> runs = runsOnMiddleRow(picture(gauge), green);
        EXPECT_EQ(c.width == 0 ? 0 : runs.at(0), c.width);
        // The bar is one unbroken block, so there is never more than one run.
        EXPECT_LE(runs.size(), 1u);
    }
}

TEST(Gauge, RevealsThePictureFromTheLeft)
{
    QPixmap pixmap(40, 10);
    pixmap.fill(Qt::red);
    TEvGauge gauge;
    gauge.setGaugeStyle(TEvGauge::gsImage);
    gauge.setImage(pixmap);
    gauge.setProgress(50);
    // At 50 % only the left half of the 40 by 10 picture is drawn. That gives one red run of 20 on
    // the middle row and 200 red pixels in all, with no red anywhere else.
    const std::vector<int> runs = runsOnMiddleRow(picture(gauge), QColor(Qt::red));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], 20);
    EXPECT_EQ(pixelsOf(picture(gauge), QColor(Qt::red)), 20 * 10);
}

TEST(Gauge, BevelAndFrame)
{
    TEvGauge gauge;
    gauge.setAutoSize(false);
    gauge.resize(100, 18);
    // Bevel colours come from the palette's Dark and Light roles, and they must differ or the
    // checks below could not tell lowered from raised.
    const QRgb shadow = gauge.palette().color(QPalette::Dark).rgb();
    const QRgb light = gauge.palette().color(QPalette::Light).rgb();
    ASSERT_NE(shadow, light);

    QImage lowered = picture(gauge);
    // Lowered puts the shadow on the left and top edges and the light on the right and bottom;
    // raised swaps them.
    EXPECT_EQ(lowered.pixel(0, 5), shadow);
    EXPECT_EQ(lowered.pixel(5, 0), shadow);
    EXPECT_EQ(lowered.pixel(99, 5), light);
    EXPECT_EQ(lowered.pixel(5, 17), light);

    gauge.setBevelStyle(TEvGauge::bvRaised);
    QImage raised = picture(gauge);
    EXPECT_EQ(raised.pixel(0, 5), light);
    EXPECT_EQ(raised.pixel(99, 5), shadow);

    gauge.setBorderStyle(TEvGauge::bsSingle);
    QImage framed = picture(gauge);
    // A single frame takes the outermost black pixel and pushes the bevel one pixel in, so the
    // border totals 3: frame, bevel and the default margin of 1.
    EXPECT_EQ(framed.pixel(0, 5), QColor(Qt::black).rgb());
    EXPECT_EQ(framed.pixel(99, 5), QColor(Qt::black).rgb());
    EXPECT_EQ(framed.pixel(1, 5), light);
    EXPECT_EQ(gauge.borderWidth(), 3);

    gauge.setBevelStyle(TEvGauge::bvNone);
    gauge.setBorderStyle(TEvGauge::bsNone);
    QImage plain = picture(gauge);
    // With neither bevel nor frame, the outer pixel is the margin, left in the palette's Window
    // colour.
    EXPECT_EQ(plain.pixel(0, 5), gauge.palette().color(QPalette::Window).rgb());
}

TEST(Gauge, MarginLeavesTheControlColourAroundTheBoxes)
{
    const QColor navy = platform::bgrColor(8388608);
    TEvGauge gauge;
    gauge.setAutoSize(false);
    gauge.setBevelStyle(TEvGauge::bvNone);
    gauge.setMargin(4);
    gauge.resize(100, 18);
    gauge.setProgress(100);
    const QImage image = picture(gauge);
    // Margin 4 with no bevel puts the first lit pixel at 4, both across and down. On 18 rows the
    // boxes cover rows 4 to 13, which leaves 4 rows below them.
    EXPECT_NE(image.pixelColor(3, 9), navy);
    EXPECT_EQ(image.pixelColor(4, 9), navy);
    EXPECT_NE(image.pixelColor(10, 3), navy);
    EXPECT_EQ(image.pixelColor(10, 4), navy);
    EXPECT_EQ(image.pixelColor(10, 13), navy);
    EXPECT_NE(image.pixelColor(10, 14), navy);
}

TEST(Gauge, ShowsThePercentInTheFontColour)
{
    TEvGauge gauge;
    gauge.Initialize(10, 20);
    gauge.setProgress(10);
    // At the minimum no box is lit, so the first count is a baseline. Turning the percent on must
    // add white pixels, which this test takes as the text colour.
    const int whiteBefore = pixelsOf(picture(gauge), QColor(Qt::white));
    gauge.setShowPercent(true);
    EXPECT_GT(pixelsOf(picture(gauge), QColor(Qt::white)), whiteBefore);
}
