#pragma once
// The text view's content as the two kinds of text file it can be saved as:
// rich text (RTF) in the view's one font and colours, and plain text. Both
// take the view's text as bytes with "\n" between lines and return the
// file's bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace ms {

struct RtfColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const RtfColour&) const = default;
};

// Code pages RTF readers know; 65001 marks UTF-8 bytes.
inline constexpr int kRtfWindowsLatin1 = 1252;
inline constexpr int kRtfUtf8 = 65001;

struct RtfDocument {
    std::string fontName;
    int fontSizePoints = 10;  // 0 or less leaves the reader's default size
    RtfColour textColour;
    RtfColour backgroundColour{255, 255, 255};
    int codePage = kRtfWindowsLatin1;  // how the bytes above 127 are to be read
    std::string text;
};

// One RTF document: a font table with the font, a colour table with the
// text and background colours, then the text with one \par per line break.
std::string RenderRtf(const RtfDocument& document);

// The text with CR LF between lines; a CR already before a line feed is
// kept as one line end, not doubled.
std::string RenderPlainText(std::string_view text);

// Text for the body of an RTF document: \ { } escaped, tabs as \tab, each
// line feed (or CR LF) as \par, DEL, bytes above 127 and other control
// bytes as \'hh.
std::string EscapeRtfText(std::string_view text);

}  // namespace ms
