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

struct RtfDocument {
    std::string fontName;
    int fontSizePoints = 10;  // 0 or less leaves the reader's default size
    RtfColour textColour;
    RtfColour backgroundColour{255, 255, 255};
    std::string text;  // UTF-8
};

// One RTF document: a font table with the font, a colour table with the
// text and background colours, then the text with one \par per line break.
// The document is ASCII: every other character is written as \uN with a
// Windows-1252 fallback, the form every RTF reader shows as the character.
std::string RenderRtf(const RtfDocument& document);

// The text with CR LF between lines; a CR already before a line feed is
// kept as one line end, not doubled.
std::string RenderPlainText(std::string_view text);

// Text for the body of an RTF document: \ { } escaped, tabs as \tab, each
// line feed (or CR LF) as \par, UTF-8 characters beyond ASCII as \uN
// followed by one fallback character, DEL, other control bytes and bytes
// that are no UTF-8 as \'hh (which readers take as Windows-1252).
std::string EscapeRtfText(std::string_view text);

}  // namespace ms
