#include "files/rtf_writer.h"

namespace ms {
namespace {

void AppendHexEscape(std::string& out, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0f];
}

// One byte of text that is not a line end.
void AppendEscaped(std::string& out, unsigned char byte)
{
    if (byte == '\\' || byte == '{' || byte == '}') {
        out += '\\';
        out += static_cast<char>(byte);
    } else if (byte == '\t') {
        out += "\\tab ";
    } else if (byte < 0x20 || byte >= 0x7f) {
        AppendHexEscape(out, byte);
    } else {
        out += static_cast<char>(byte);
    }
}

// A semicolon ends a font name in the font table and cannot be escaped
// there, so it is left out; line ends have no meaning in a name.
std::string FontTableName(std::string_view name)
{
    std::string out;
    for (const char c : name) {
        if (c == ';' || c == '\r' || c == '\n') continue;
        AppendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

void AppendColour(std::string& out, const RtfColour& colour)
{
    out += "\\red" + std::to_string(colour.red) + "\\green" + std::to_string(colour.green) + "\\blue" +
           std::to_string(colour.blue) + ";";
}

}  // namespace

std::string EscapeRtfText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n')
            out += "\r\n\\par ";
        else
            AppendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::string RenderRtf(const RtfDocument& document)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg" + std::to_string(document.codePage) + "\\deff0\r\n";
    out += "{\\fonttbl{\\f0\\fnil\\fcharset0 " + FontTableName(document.fontName) + ";}}\r\n";
    // Entry 0 is the reader's automatic colour; the text is colour 1 and
    // its background colour 2.
    out += "{\\colortbl ;";
    AppendColour(out, document.textColour);
    AppendColour(out, document.backgroundColour);
    out += "}\r\n\\viewkind4\\uc1\\pard\\cf1\\cb2\\highlight2\\f0";
    if (document.fontSizePoints > 0) out += "\\fs" + std::to_string(document.fontSizePoints * 2);
    out += ' ';
    out += EscapeRtfText(document.text);
    out += "}\r\n";
    return out;
}

std::string RenderPlainText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

}  // namespace ms
