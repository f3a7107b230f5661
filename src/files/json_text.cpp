#include "files/json_text.h"

#include <charconv>
#include <cmath>

namespace ms {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence starting at `i`, or 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// Printable ASCII other than the quote and the backslash goes out as it stands.
bool IsPlainJsonByte(unsigned char c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

// The escape of one ASCII byte that cannot stand in a JSON string as it is.
void AppendEscapedByte(std::string& out, unsigned char c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\t') {
        out += "\\t";
    } else {
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (size_t i = 0; i < text.size();) {
        // Labels are mostly plain text: copy each run of it in one append.
        size_t run = i;
        while (run < text.size() && IsPlainJsonByte(static_cast<unsigned char>(text[run]))) ++run;
        out.append(text, i, run - i);
        if (run == text.size()) break;
        i = run;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            AppendEscapedByte(out, c);
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) out += kReplacementCharacter;
        else out.append(text, i, length);
        i += length == 0 ? 1 : length;
    }
    out += '"';
}

void AppendJsonInteger(std::string& out, int64_t value)
{
    char buffer[24];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<size_t>(printed.ptr - buffer));
}

void AppendJsonNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The length of every cue point: not worth a trip through the shortest-digits search.
    if (value == 0.0 && !std::signbit(value)) {
        out += "0.0";
        return;
    }
    char buffer[32];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view digits(buffer, static_cast<size_t>(printed.ptr - buffer));
    out += digits;
    // A whole number still reads as a number with a fraction, as a time in seconds should.
    if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace ms
