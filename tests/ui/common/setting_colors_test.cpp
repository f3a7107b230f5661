/*
 * Checks how stored 32-bit colour values and font settings reach Qt. Plain values carry red in the
 * low byte, while values with the top bit set name a system colour by index and are looked up in a
 * palette. The first test covers SettingColor alone with a palette made for it; the second applies
 * a whole font setting to a real view.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/common/setting_colors.h"
#include "ui/text_view/text_lines_view.h"

namespace ms {
namespace {

TEST(SettingColors, StoredValuesBecomeColours)
{
    // Four distinct colours, so each result tells which palette role was used.
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    palette.setColor(QPalette::Highlight, QColor(10, 11, 12));
    struct Case {
        int32_t stored;
        QColor shown;
    };
    // Navy is 8388608 = 0x800000: red and green are 0 and the third byte, blue, is 128.
    const Case cases[] = {
        {8388608, QColor(0, 0, 128)},                          // navy: red in the low byte
        {0x00FF00, QColor(0, 255, 0)},                          // lime
        {0x123456, QColor(0x56, 0x34, 0x12)},                   // bytes in reverse
        {static_cast<int32_t>(0x80000005u), QColor(1, 2, 3)},   // window
        {static_cast<int32_t>(0x8000000Fu), QColor(4, 5, 6)},   // button face
        {static_cast<int32_t>(0x80000008u), QColor(7, 8, 9)},   // window text
        {static_cast<int32_t>(0x8000000Du), QColor(10, 11, 12)},  // highlight
        {static_cast<int32_t>(0x800000FFu), QColor(1, 2, 3)},   // unknown index: the fallback role
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(SettingColor(c.stored, palette, QPalette::Base), c.shown);
    }
}

TEST(SettingColors, TextAppearanceSetsFontAndColoursOfTheView)
{
    TextLinesView view;
    FontSetting font{"DejaVu Serif", true, true, false, false, 14, 0x0000FF, 1, static_cast<int32_t>(0x80000005u)};
    ApplyTextAppearance(view, font);
    EXPECT_EQ(view.font().family(), "DejaVu Serif");
    EXPECT_EQ(view.font().pointSize(), 14);
    EXPECT_TRUE(view.font().bold());
    EXPECT_TRUE(view.font().italic());
    // The stored 0x0000FF has 255 in its low byte and so comes out red, not blue.
    EXPECT_EQ(view.palette().color(QPalette::Text), QColor(255, 0, 0));
    // The background is stored as the window system colour, so it must follow the application's
    // palette.
    EXPECT_EQ(view.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

}  // namespace
}  // namespace ms
