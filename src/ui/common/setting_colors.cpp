/*
 * Translates stored colours and fonts into Qt's and back, and applies them to widgets.
 * SettingColor splits a value into its colour bytes or, for a system colour, looks up a palette
 * role through SystemColorRole. ApplyTextAppearance builds on SettingFont and SettingColor, while
 * SettingColorValue and WithChosenFont turn a choice back into what the settings store.
 */
#include "ui/common/setting_colors.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <utility>

#include "ui/common/text_codec.h"

namespace ms {
namespace {

constexpr uint32_t kSystemColorFlag = 0x80000000u;

// The system colour indices in use on the desktop the settings come from,
// with the palette role that plays the same part here.
constexpr std::array<std::pair<int, QPalette::ColorRole>, 26> kSystemRoles{{
    {0, QPalette::Button},            // scroll bar
    {1, QPalette::Window},            // desktop
    {2, QPalette::Highlight},         // active caption
    {3, QPalette::Mid},               // inactive caption
    {4, QPalette::Window},            // menu
    {5, QPalette::Base},              // window
    {6, QPalette::Shadow},            // window frame
    {7, QPalette::WindowText},        // menu text
    {8, QPalette::Text},              // window text
    {9, QPalette::HighlightedText},   // caption text
    {10, QPalette::Window},           // active border
    {11, QPalette::Window},           // inactive border
    {12, QPalette::Dark},             // application workspace
    {13, QPalette::Highlight},        // highlight
    {14, QPalette::HighlightedText},  // highlighted text
    {15, QPalette::Button},           // button face
    {16, QPalette::Dark},             // button shadow
    {17, QPalette::PlaceholderText},  // grey text
    {18, QPalette::ButtonText},       // button text
    {19, QPalette::WindowText},       // inactive caption text
    {20, QPalette::Light},            // button highlight
    {21, QPalette::Shadow},           // 3-D dark shadow
    {22, QPalette::Midlight},         // 3-D light
    {23, QPalette::ToolTipText},      // tooltip text
    {24, QPalette::ToolTipBase},      // tooltip background
    {26, QPalette::Link},             // hot-tracked item
}};

}  // namespace

QPalette::ColorRole SystemColorRole(int index, QPalette::ColorRole fallback)
{
    // Matched by the index in each pair, not by position: 25 has no entry, so 26 sits in place 25
    // of the array.
    for (const auto& [systemIndex, role] : kSystemRoles)
        if (systemIndex == index) return role;
    return fallback;
}

QColor SettingColor(int32_t value, const QPalette& palette, QPalette::ColorRole fallback)
{
    // Unsigned, so that testing bit 31 and shifting do not involve the sign. The stored number
    // -2147483643 is 0x80000005, which names system colour 5 and so the Base role.
    const auto bits = static_cast<uint32_t>(value);
    if (bits & kSystemColorFlag) return palette.color(SystemColorRole(static_cast<int>(bits & 0xFFu), fallback));
    // 0x00FF8000 gives red 0, green 128 and blue 255. Bits 24 to 30 are ignored.
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

QFont SettingFont(const FontSetting& font)
{
    QFont qfont(ToQString(font.Name));
    // Qt accepts only point sizes above 0; for others the font keeps its default size.
    if (font.Size > 0) qfont.setPointSize(font.Size);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    return qfont;
}

int32_t SettingColorValue(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // The top byte stays 0, so the result cannot be taken for a system colour; the alpha value is
    // dropped. Red 0, green 128, blue 255 gives 0xFF8000.
    return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
                                (static_cast<uint32_t>(rgb.blue()) << 16));
}

FontSetting WithChosenFont(FontSetting font, const QFont& chosen)
{
    font.Name = FromQString(chosen.family());
    // A font sized in pixels reports -1 points; the earlier size is then kept.
    if (chosen.pointSize() > 0) font.Size = chosen.pointSize();
    font.Bold = chosen.bold();
    font.Italic = chosen.italic();
    font.Underline = chosen.underline();
    font.StrikeOut = chosen.strikeOut();
    return font;
}

void ShowFieldBackground(QWidget& field, bool likeTextField)
{
    // The application's palette for this kind of widget, not the field's own, whose Base an
    // earlier call may have changed. This is what lets a field return to the text background.
    const QPalette system = QApplication::palette(&field);
    QPalette palette = field.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, system.color(group, likeTextField ? QPalette::Base : QPalette::Button));
    field.setPalette(palette);
}

void ApplyTextAppearance(QWidget& widget, const FontSetting& font)
{
    widget.setFont(SettingFont(font));
    QPalette palette = widget.palette();
    // The application's palette again, since the widget's own may hold colours from an earlier
    // call. System colours become fixed ones here, so a later change of the desktop's palette
    // shows only after another call.
    const QPalette system = QPalette();
    const QColor text = SettingColor(font.Color, system, QPalette::Text);
    const QColor background = SettingColor(font.BackgroundColor, system, QPalette::Base);
    // The disabled group is left out, so a disabled widget keeps the colours its palette already
    // had for that state.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Base, background);
    }
    widget.setPalette(palette);
}

}  // namespace ms
