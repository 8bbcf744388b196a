/*
 * Tests for TEvCheckBox that cover its defaults, how it checks picture indexes against its image
 * list, where it places the mark and the caption, how it paints each state, how its height grows,
 * and how it reacts to the mouse, the space key and its caption's accelerator. Events are built
 * here and sent straight to the box with QApplication::sendEvent, so most tests need no shown
 * window. Painting is checked by grabbing the widget and reading single pixels. Tests that need
 * real focus or shortcut routing use ShownBox, whose window is shown and activated first.
 */
#include "components/ui/ECkBox.h"

#include "platform/BgrColor.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

// Key events through the window system, as a user's keys arrive (shortcuts
// included); exported by Qt GUI for its test library, which this build does
// not link.
void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                       const QString& text = QString(), bool autorep = false, ushort count = 1);

using components::ImageList;
using components::TEvCheckBox;

namespace {

// Colours the painting tests expect from the drawn box: the fill of a checked box, its tick, and
// the tick while pressed. They are built through the platform's BGR conversion and compared with
// grabbed pixels through rgb().
const QColor kGreen = platform::bgrColor(32768);
const QColor kWhite = platform::bgrColor(16777215);
const QColor kGrey = platform::bgrColor(8421504);

// Converting to RGB32 makes every pixel opaque, so pixel() returns the same 0xffRRGGBB form as
// QColor::rgb() and the two can be compared directly.
QImage picture(TEvCheckBox& box)
{
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The 16 x 16 default matches the picture size that listOf gives its list.
QPixmap solid(const QColor& colour, int w = 16, int h = 16)
{
    QPixmap p(w, h);
    p.fill(colour);
    return p;
}

// Pictures cycle red, blue, yellow, so index 0 is red, 1 blue, 2 yellow and 3 red again. The
// picture test relies on 0 being red (checked) and 1 blue (unchecked).
std::unique_ptr<ImageList> listOf(int count, int w = 16, int h = 16)
{
    auto list = std::make_unique<ImageList>(w, h);
    const QColor colours[] = {Qt::red, Qt::blue, Qt::yellow};
    for (int i = 0; i < count; ++i)
        list->add(solid(colours[i % 3], w, h));
    return list;
}

// The buttons held are LeftButton on a press and none on a release, the way Qt reports a release.
// The global position is mapped from the box so the event is consistent even with the box hidden.
void mouse(TEvCheckBox& box, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), box.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &event);
}

// Only the space key carries text (a single space); every other key is sent with empty text. The
// autoRepeat flag marks the press/release pairs that a held key produces.
void key(TEvCheckBox& box, QEvent::Type type, int k, bool autoRepeat = false)
{
    QKeyEvent event(type, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    QApplication::sendEvent(&box, &event);
}

// A box on a window of its own, shown and active, so that it can take the focus.
struct ShownBox
{
    // The box is parented to the window, so the window deletes it. processEvents lets the show and
    // activation be delivered before the test asks for focus.
    ShownBox()
    {
        window.resize(200, 60);
        box = new TEvCheckBox(&window);
        box->move(10, 10);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    QWidget window;
    TEvCheckBox* box;
};

// A box built with no list and no caption: every picture index reads -1 because there is no list
// to index.
TEST(CheckBox, StartsWithTheDocumentedDefaults)
{
    TEvCheckBox box;
    EXPECT_EQ(box.size(), QSize(120, 17));
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(box.Alignment(), TEvCheckBox::taRightJustify);
    EXPECT_EQ(box.Glyphs(), nullptr);
    EXPECT_EQ(box.IndexChecked(), -1);
    EXPECT_EQ(box.IndexUnchecked(), -1);
    EXPECT_EQ(box.IndexTranslate(), -1);
    EXPECT_TRUE(box.ShowTranslate());
    EXPECT_TRUE(box.TabStop());
    EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);
}

// Assigning a two-picture list sets checked to 0 and unchecked to 1. Translate is set one past the
// last picture, so a pressed box shows no picture (pictureIndex -1) and draws the box instead.
TEST(CheckBox, AListSetsTheIndexesAndItsRemovalClearsThem)
{
    TEvCheckBox box;
    auto list = listOf(2);
    box.setGlyphs(list.get());
    EXPECT_EQ(box.IndexChecked(), 0);
    EXPECT_EQ(box.IndexUnchecked(), 1);
    // Set by the list, beyond its two pictures: pressing falls back to the drawn box.
    EXPECT_EQ(box.IndexTranslate(), 2);
    EXPECT_EQ(box.pictureIndex(), 1);
    mouse(box, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(box.markState(), TEvCheckBox::msPressed);
    EXPECT_EQ(box.pictureIndex(), -1);

    // Removing the list puts all three indexes back to -1.
    box.setGlyphs(nullptr);
    EXPECT_EQ(box.IndexChecked(), -1);
    EXPECT_EQ(box.IndexUnchecked(), -1);
    EXPECT_EQ(box.IndexTranslate(), -1);

    box.setGlyphs(list.get());
    // Destroying the list while it is still assigned must not leave the box pointing at it:
    // Glyphs() reads null and the indexes are cleared, so the box follows the list's destruction.
    list.reset();
    EXPECT_EQ(box.Glyphs(), nullptr);
    EXPECT_EQ(box.IndexChecked(), -1);
}

// An index survives only if a list exists and 0 <= index < count. With three pictures, 1 and 2 are
// kept, while 3 and -5 become -1; with no list even 0 becomes -1.
TEST(CheckBox, AnIndexWithoutAPictureBecomesMinusOne)
{
    struct Case
    {
        const char* name;
        int pictures; // -1: no list
        int index;
        int expected;
    };
    const Case cases[] = {
        {"no list", -1, 0, -1}, {"within the list", 3, 1, 1}, {"the list's count", 3, 3, -1},
        {"below zero", 3, -5, -1}, {"last picture", 3, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TEvCheckBox box;
        // std::max keeps the count non-negative for the no-list case, where an empty list is built
        // and never assigned.
        auto list = listOf(std::max(k.pictures, 0));
        if (k.pictures >= 0)
            box.setGlyphs(list.get());
        box.setIndexChecked(k.index);
        box.setIndexUnchecked(k.index);
        box.setIndexTranslate(k.index);
        EXPECT_EQ(box.IndexChecked(), k.expected);
        EXPECT_EQ(box.IndexUnchecked(), k.expected);
        EXPECT_EQ(box.IndexTranslate(), k.expected);
    }
}

// In the 120 x 17 box the drawn mark is 13 wide and a picture mark is as wide as its pictures,
// with a three-pixel gap to the caption. Right justify puts the mark at x = 0, so the caption
// starts at 13 + 3 = 16, or 16 + 3 = 19 with pictures. Left justify puts the mark at 120 - 13 =
// 107, or 120 - 16 = 104, so the caption starts at 3 and ends at 107 - 4 = 103 or 104 - 4 = 100.
TEST(CheckBox, MarkAndCaptionSitByTheAlignment)
{
    struct Case
    {
        const char* name;
        TEvCheckBox::TAlignment alignment;
        int imageWidth; // 0: no list
        QRect mark;
        int captionLeft;
        int captionRight;
    };
    const Case cases[] = {
        {"right justify, drawn box", TEvCheckBox::taRightJustify, 0, QRect(0, 0, 13, 17), 16, 119},
        {"left justify, drawn box", TEvCheckBox::taLeftJustify, 0, QRect(107, 0, 13, 17), 3, 103},
        {"right justify, pictures of 16", TEvCheckBox::taRightJustify, 16, QRect(0, 0, 16, 17), 19, 119},
        {"left justify, pictures of 16", TEvCheckBox::taLeftJustify, 16, QRect(104, 0, 16, 17), 3, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TEvCheckBox box;
        // A list is always built but only assigned when imageWidth is positive; the fallback width
        // of 16 just avoids a zero-sized list.
        auto list = listOf(3, k.imageWidth > 0 ? k.imageWidth : 16, 16);
        if (k.imageWidth > 0)
            box.setGlyphs(list.get());
        box.setAlignment(k.alignment);
        EXPECT_EQ(box.markRect(), k.mark);
        EXPECT_EQ(box.captionRect().left(), k.captionLeft);
        EXPECT_EQ(box.captionRect().right(), k.captionRight);
    }
}

TEST(CheckBox, TheDrawnBoxShowsItsStateByFillAndTick)
{
    TEvCheckBox box;
    const QRect b = box.boxRect();
    // 13 x 13, centred: (17 - 13) / 2 = 2 from the top, flush with the mark area.
    EXPECT_EQ(b, QRect(0, 2, 13, 13));
    // An unchecked box shows its tick in the face colour, so no tick is visible. Pressing gives
    // the face fill with a grey tick, whatever the checked state.
    const QColor face = box.palette().color(QPalette::Button);
    // Inside the box away from the tick, and a point of the first tick line
    // (left + 4, top + 1 + 5).
    const QPoint inside = b.topLeft() + QPoint(10, 10);
    const QPoint tick = b.topLeft() + QPoint(4, 6);

    struct Case
    {
        const char* name;
        bool checked;
        bool pressing;
        QColor fill;
        QColor tick;
    };
    const Case cases[] = {
        {"checked", true, false, kGreen, kWhite},
        {"unchecked", false, false, face, face},
        {"pressed", false, true, face, kGrey},
        {"pressed while checked", true, true, face, kGrey},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One box serves every case, so each case sets the state itself.
        box.setChecked(k.checked);
        if (k.pressing)
            mouse(box, QEvent::MouseButtonPress, {50, 5});
        const QImage image = picture(box);
        EXPECT_EQ(image.pixel(inside), k.fill.rgb());
        EXPECT_EQ(image.pixel(tick), k.tick.rgb());
        // A lowered bevel: shadow on the left, light on the right.
        EXPECT_EQ(image.pixel(b.left(), b.top() + 6), box.palette().color(QPalette::Dark).rgb());
        EXPECT_EQ(image.pixel(b.right(), b.top() + 6), box.palette().color(QPalette::Light).rgb());
        // Releasing far outside gives up the press without toggling, so the next case starts with
        // the state it set.
        mouse(box, QEvent::MouseButtonRelease, {500, 500});
    }
}

// Picture 0 has a 4 x 4 corner in the list's transparent colour (magenta). The checked box must
// show red at its centre and the box colour (cyan) through that corner; unchecked must show
// picture 1, which is blue.
TEST(CheckBox, APictureOfTheListReplacesTheBox)
{
    TEvCheckBox box;
    auto list = listOf(3);
    list->setTransparentColor(Qt::magenta);
    QPixmap withHole = solid(Qt::red);
    {
        QPainter p(&withHole);
        p.fillRect(0, 0, 4, 4, Qt::magenta);
    }
    list->replace(0, withHole);
    box.setGlyphs(list.get());
    box.setColor(Qt::cyan);
    box.setChecked(true);
    const QImage image = picture(box);
    // Centred vertically in 17 rows: (17 - 16) / 2 rounds to 0.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    // The transparent colour is left out: the fill shows through.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::cyan));
    box.setChecked(false);
    EXPECT_EQ(picture(box).pixelColor(8, 8), QColor(Qt::blue));
}

// A 40-pixel font has to fit, so the box must grow past its default height of 17.
TEST(CheckBox, TheHeightGrowsToTheFontAndThePictures)
{
    TEvCheckBox box;
    QFont big = box.font();
    big.setPixelSize(40);
    box.setFont(big);
    EXPECT_GE(box.height(), QFontMetrics(big).height());
    EXPECT_GT(box.height(), 17);

    TEvCheckBox pictured;
    // Pictures 30 rows tall set the height to exactly 30.
    auto list = listOf(3, 16, 30);
    pictured.setGlyphs(list.get());
    EXPECT_EQ(pictured.height(), 30);
    // It never shrinks.
    pictured.setGlyphs(nullptr);
    EXPECT_EQ(pictured.height(), 30);
}

// Pressing only shows the pressed look; the toggle and the single clicked signal come on a release
// inside the box.
TEST(CheckBox, AClickTogglesOnReleaseInsideTheBox)
{
    TEvCheckBox box;
    int clicks = 0;
    QObject::connect(&box, &TEvCheckBox::clicked, [&] { ++clicks; });
    mouse(box, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(box.markState(), TEvCheckBox::msPressed);
    EXPECT_FALSE(box.Checked());
    mouse(box, QEvent::MouseButtonRelease, {6, 6});
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(box.markState(), TEvCheckBox::msChecked);
    EXPECT_EQ(clicks, 1);

    // Released outside: the press is given up.
    mouse(box, QEvent::MouseButtonPress, {5, 5});
    mouse(box, QEvent::MouseButtonRelease, {300, 5});
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);

    // Without the pressed look the mark keeps showing the state.
    box.setShowTranslate(false);
    mouse(box, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(box.markState(), TEvCheckBox::msChecked);
}

// Space behaves like a mouse press and release: it toggles and emits clicked only when the key is
// let go. Return does neither.
TEST(CheckBox, HoldingSpaceShowsTheGreyTickAndReleasingItToggles)
{
    TEvCheckBox box;
    int clicks = 0;
    QObject::connect(&box, &TEvCheckBox::clicked, [&] { ++clicks; });
    key(box, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(box.markState(), TEvCheckBox::msPressed);
    EXPECT_EQ(picture(box).pixelColor(box.boxRect().topLeft() + QPoint(4, 6)), kGrey);
    // The key repeats while held: nothing toggles until it is let go.
    key(box, QEvent::KeyRelease, Qt::Key_Space, true);
    key(box, QEvent::KeyPress, Qt::Key_Space, true);
    EXPECT_FALSE(box.Checked());
    key(box, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(box.markState(), TEvCheckBox::msChecked);
    EXPECT_EQ(clicks, 1);

    key(box, QEvent::KeyPress, Qt::Key_Return);
    key(box, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
}

TEST(CheckBox, ADisabledBoxEmbossesItsCaptionAndStillShowsItsState)
{
    // Counts the caption pixels painted in the palette's Light colour. An enabled caption uses
    // none, and a disabled caption's embossing adds some.
    const auto lightPixels = [](TEvCheckBox& box) {
        const QImage image = picture(box);
        const QColor light = box.palette().color(QPalette::Light);
        const QRect caption = box.captionRect();
        int n = 0;
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                n += image.pixel(x, y) == light.rgb() ? 1 : 0;
        return n;
    };
    TEvCheckBox box;
    box.setCaption(QStringLiteral("Zipar Arquivos Gerados "));
    box.setChecked(true);
    EXPECT_EQ(lightPixels(box), 0);
    box.setEnabled(false);
    EXPECT_GT(lightPixels(box), 0);
    // While disabled the mark still uses the checked fill, so the state stays visible.
    EXPECT_EQ(picture(box).pixelColor(box.boxRect().topLeft() + QPoint(10, 10)), kGreen);
}

TEST(CheckBox, AFocusedBoxFramesItsCaption)
{
    ShownBox shown;
    TEvCheckBox& box = *shown.box;
    box.setCaption(QStringLiteral("&Zipar"));
    // Counts the WindowText pixels in the column two pixels left of the caption, where the focus
    // frame's left edge is drawn.
    const auto framePixels = [&] {
        const QImage image = picture(box);
        const QColor text = box.palette().color(QPalette::WindowText);
        // The frame's left edge, two pixels before the caption.
        const int x = box.captionRect().left() - 2;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += image.pixel(x, y) == text.rgb() ? 1 : 0;
        return n;
    };
    // The window gave the focus to its only control when it was activated.
    box.clearFocus();
    QApplication::processEvents();
    ASSERT_FALSE(box.hasFocus());
    EXPECT_EQ(framePixels(), 0);
    box.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box.hasFocus());
    EXPECT_GT(framePixels(), 0);
}

// The ampersand in "&Zipar" makes Alt+Z the box's accelerator.
TEST(CheckBox, TheCaptionsAcceleratorClicksAnEnabledBox)
{
    ShownBox shown;
    TEvCheckBox& box = *shown.box;
    box.setCaption(QStringLiteral("&Zipar"));
    int clicks = 0;
    QObject::connect(&box, &TEvCheckBox::clicked, [&] { ++clicks; });
    const auto altZ = [&] {
        // qt_handleKeyEvent delivers the keys through the window, as a user's would arrive, so
        // Qt's shortcut handling sees them. Sending the event to the box directly would bypass the
        // shortcut.
        qt_handleKeyEvent(shown.window.windowHandle(), QEvent::KeyPress, Qt::Key_Z, Qt::AltModifier,
                          QStringLiteral("z"));
        qt_handleKeyEvent(shown.window.windowHandle(), QEvent::KeyRelease, Qt::Key_Z, Qt::AltModifier,
                          QStringLiteral("z"));
        QApplication::processEvents();
    };
    altZ();
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box.hasFocus());

    // A disabled box ignores its accelerator: neither the checked state nor the click count
    // changes.
    box.setEnabled(false);
    altZ();
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
}

} // namespace
