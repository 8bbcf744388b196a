#include "platform/BgrColor.h"

#include <gtest/gtest.h>

using platform::bgrColor;

TEST(BgrColor, RedIsTheLowByteAndBlueTheHigh)
{
    const struct
    {
        quint32 bgr;
        int red, green, blue;
    } cases[] = {
        {15134703, 0xEF, 0xEF, 0xE6}, // odd grid rows
        {15726583, 0xF7, 0xF7, 0xEF}, // even grid rows
        {10280695, 0xF7, 0xDE, 0x9C}, // selected row
        {65408, 0x80, 0xFF, 0x00},    // the wait dialog's bar
        {8388608, 0x00, 0x00, 0x80},  // navy boxes
        {7561779, 0x33, 0x62, 0x73},  // group nodes
        {15263976, 0xE8, 0xE8, 0xE8}, // read-only fields
        {0, 0, 0, 0},
        {0xFFFFFF, 0xFF, 0xFF, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bgr);
        const QColor color = bgrColor(c.bgr);
        EXPECT_EQ(color.red(), c.red);
        EXPECT_EQ(color.green(), c.green);
        EXPECT_EQ(color.blue(), c.blue);
        EXPECT_EQ(platform::toBgr(color), c.bgr);
    }
}
