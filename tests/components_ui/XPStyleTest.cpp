/*
 * Checks the XP look style: which widgets it paints, how button states and header sort markers
 * come out, and how palette colours are changed by name. Pictures come either from grabbing a
 * widget or from drawing one control straight onto a white QImage through drawControl. That lets
 * the same option be rendered under different states and compared pixel for pixel. The test that
 * renames a colour resets the shared XP palette before and after, because it is global state
 * reached through free functions.
 */
#include "components/XPPalette.h"
#include "components/ui/EXPStyle.h"
#include "platform/ui/WidgetTag.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using components::TEvXPStyle;

namespace {

// Converting to RGB32 makes two renders comparable pixel for pixel with operator==.
QImage render(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The state flags are added to Enabled; callers here pass no widget, so only the option drives the
// drawing.
QImage pushButton(const QStyle& style, QStyle::State state, const QWidget* widget)
{
    QImage image(80, 26, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QStyleOptionButton option;
    option.rect = image.rect();
    option.text = QStringLiteral("Confirmar");
    option.state = QStyle::State_Enabled | state;
    option.palette = QApplication::palette();
    style.drawControl(QStyle::CE_PushButton, &option, &p, widget);
    return image;
}

// Draws one horizontal header cell with no widget, on white so that the marker's colour stands
// out.
QImage headerCell(const QStyle& style, QStyleOptionHeader::SortIndicator sort)
{
    QImage image(100, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QStyleOptionHeader option;
    option.rect = image.rect();
    option.text = QStringLiteral("Nome");
    option.orientation = Qt::Horizontal;
    option.state = QStyle::State_Enabled;
    option.sortIndicator = sort;
    option.palette = QApplication::palette();
    style.drawControl(QStyle::CE_Header, &option, &p, nullptr);
    return image;
}

// Where the marker's colour shows: its rows from top to bottom (the widest
// row last when it points up).
std::vector<int> markerRows(const QImage& image)
{
    std::vector<int> widths;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == components::xp::clArrowIndex ? 1 : 0;
        if (count > 0)
            widths.push_back(count);
    }
    return widths;
}

} // namespace

TEST(XPStyle, SkipTagKeepsASubtreeInFusion)
{
    TEvXPStyle look;
    look.setSkipTag(99);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));

    QWidget panel;
    platform::ui::setTag(&panel, 99);
    // The button sits two levels below the tagged panel, so the skip reaches through the untagged
    // middle widget. The skipped button must then paint exactly like a Fusion button of the same
    // size.
    auto* inside = new QWidget(&panel);
    auto* skipped = new QPushButton(QStringLiteral("Ajuda"), inside);
    skipped->setStyle(&look);
    skipped->resize(80, 26);
    QPushButton plain(QStringLiteral("Ajuda"));
    plain.setStyle(fusion.get());
    plain.resize(80, 26);
    EXPECT_FALSE(look.paints(skipped));
    EXPECT_EQ(render(*skipped), render(plain));

    QPushButton styled(QStringLiteral("Ajuda"));
    styled.setStyle(&look);
    styled.resize(80, 26);
    EXPECT_TRUE(look.paints(&styled));
    // A button outside the tagged panel is painted by the XP look, so it differs from Fusion.
    EXPECT_NE(render(styled), render(plain));
}

TEST(XPStyle, WithoutASkipTagNoTagExcludes)
{
    TEvXPStyle look;
    QWidget panel;
    platform::ui::setTag(&panel, 99);
    QPushButton button(&panel);
    // A tag on a parent matters only when it equals a skip tag that was set. Making the style
    // inactive stops it painting this button regardless.
    EXPECT_TRUE(look.paints(&button));
    look.setActive(false);
    EXPECT_FALSE(look.paints(&button));
}

TEST(XPStyle, HotAndPressedButtonsDifferFromThePlainOne)
{
    TEvXPStyle look;
    // States are drawn without a widget, so only the option's flags select the look.
    const QImage plain = pushButton(look, {}, nullptr);
    const QImage hot = pushButton(look, QStyle::State_MouseOver, nullptr);
    const QImage pressed = pushButton(look, QStyle::State_Sunken, nullptr);
    EXPECT_NE(plain, hot);
    EXPECT_NE(plain, pressed);
    EXPECT_NE(hot, pressed);
    // The hot button's bevel is orange.
    EXPECT_EQ(QColor(hot.pixel(40, 1)), components::xp::claBorderOrange[0]);
}

TEST(XPStyle, GridTitlesShowTheSortMarker)
{
    TEvXPStyle look;
    EXPECT_TRUE(markerRows(headerCell(look, QStyleOptionHeader::None)).empty());
    // Qt marks an ascending order "SortDown": the marker points down, its
    // widest row on top.
    const std::vector<int> ascending = markerRows(headerCell(look, QStyleOptionHeader::SortDown));
    const std::vector<int> descending = markerRows(headerCell(look, QStyleOptionHeader::SortUp));
    // With at least three rows, the direction can be read from the widths of the first and last
    // rows.
    ASSERT_GE(ascending.size(), 3u);
    ASSERT_GE(descending.size(), 3u);
    EXPECT_GT(ascending.front(), ascending.back());
    EXPECT_LT(descending.front(), descending.back());
}

TEST(XPStyle, ChangeColorIgnoresUnknownNames)
{
    // ChangeColor writes the shared palette, so it is reset on both sides to keep the red border
    // out of other tests. An unknown name returns false; a known field name returns true and sets
    // that field.
    components::xp::resetPalette();
    EXPECT_FALSE(TEvXPStyle::ChangeColor(QStringLiteral("clDesconhecida"), Qt::red));
    EXPECT_TRUE(TEvXPStyle::ChangeColor(QStringLiteral("clBtnBorder"), Qt::red));
    EXPECT_EQ(components::xp::palette().clBtnBorder, QColor(Qt::red));
    components::xp::resetPalette();
}
