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

// How long a UTF-8 sequence with this first byte is, and the range its
// second byte must lie in (this rules out overlong forms, surrogates and
// code points beyond U+10FFFF). Length 0: no first byte of a sequence.
struct Utf8Lead {
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
};

Utf8Lead LeadOf(unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf) return {2};
    if (lead == 0xe0) return {3, 0xa0};
    if (lead == 0xed) return {3, 0x80, 0x9f};
    if (lead >= 0xe1 && lead <= 0xef) return {3};
    if (lead == 0xf0) return {4, 0x90};
    if (lead >= 0xf1 && lead <= 0xf3) return {4};
    if (lead == 0xf4) return {4, 0x80, 0x8f};
    return {};
}

// The length of the well-formed UTF-8 sequence of more than one byte at
// `i`, with its code point; 0 when the bytes there are none, so that they
// are kept as bytes.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& codePoint)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const Utf8Lead lead = LeadOf(byte(0));
    if (lead.length == 0 || i + lead.length > text.size() || byte(1) < lead.low || byte(1) > lead.high) return 0;
    codePoint = byte(0) & (0x7f >> lead.length);
    for (size_t k = 1; k < lead.length; ++k) {
        if ((byte(k) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(k) & 0x3f);
    }
    return lead.length;
}

// \uN takes a signed 16-bit number; a reader that knows it skips the one
// fallback character after it (\uc1), a reader that does not shows that.
void AppendUnicodeUnit(std::string& out, char32_t unit, unsigned char fallback)
{
    out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(unit)));
    if (fallback >= 0xa0)
        AppendHexEscape(out, fallback);  // Latin-1 and Windows-1252 agree there
    else
        out += '?';
}

void AppendCodePoint(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        AppendUnicodeUnit(out, codePoint, codePoint <= 0xff ? static_cast<unsigned char>(codePoint) : 0);
        return;
    }
    const char32_t offset = codePoint - 0x10000;
    AppendUnicodeUnit(out, 0xd800 + (offset >> 10), 0);
    AppendUnicodeUnit(out, 0xdc00 + (offset & 0x3ff), 0);
}

// One character of text that is not a line end, starting at `i`; returns
// the number of bytes it took.
size_t AppendEscaped(std::string& out, std::string_view text, size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t codePoint = 0;
    if (byte == '\\' || byte == '{' || byte == '}') {
        out += '\\';
        out += static_cast<char>(byte);
    } else if (byte == '\t') {
        out += "\\tab ";
    } else if (byte >= 0x80) {
        if (const size_t length = DecodeUtf8(text, i, codePoint)) {
            AppendCodePoint(out, codePoint);
            return length;
        }
        AppendHexEscape(out, byte);
    } else if (byte < 0x20 || byte == 0x7f) {
        AppendHexEscape(out, byte);
    } else {
        out += static_cast<char>(byte);
    }
    return 1;
}

// A semicolon ends a font name in the font table and cannot be escaped
// there, so it is left out; line ends have no meaning in a name.
std::string FontTableName(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const char c = name[i];
        if (c == ';' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        i += AppendEscaped(out, name, i);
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
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        } else if (c == '\n') {
            out += "\r\n\\par ";
            ++i;
        } else {
            i += AppendEscaped(out, text, i);
        }
    }
    return out;
}

std::string RenderRtf(const RtfDocument& document)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n";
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
