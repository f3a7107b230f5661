/*
 * Cuts text into lines and reads numbers from them, mostly through views into the caller's buffer,
 * which must outlive them. LineReader keeps its place between calls. The number readers differ in
 * strictness: ParseWholeNumber refuses trailing text and overflow, while ParseLeadingInt ignores
 * the first and clamps the second.
 */
#include "files/text_lines.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace ms {

void StripLineEnd(std::string& line)
{
    line.resize(StripLineEnd(std::string_view(line)).size());
}

std::string_view StripLineEnd(std::string_view line)
{
    // A carriage return goes only together with a line feed: "a\r\n" becomes "a", but "a\r" stays
    // whole.
    if (line.empty() || line.back() != '\n') return line;
    line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string_view SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    return text;
}

bool LineReader::Next(std::string_view& line)
{
    if (pos_ >= text_.size()) return false;
    ++lineNumber_;
    // A plain scan: find_first_of looks each byte up in the set of two, which costs a million-cue
    // list file most of its parse.
    size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(pos_, end - pos_);
    const bool crLf = end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n';
    // Without a final line end this steps one past the size, so the end tests use >=: for
    // "a\r\nb", size 4, pos_ goes 0, 3, 5.
    pos_ = end + (crLf ? 2 : 1);
    return true;
}

std::string_view TrimBlanks(std::string_view text)
{
    // Where char is signed, bytes above 0x7f would compare as negative and be trimmed without the
    // cast.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool ParseLeadingInt(std::string_view text, int32_t& value)
{
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;

    // The magnitude of the smallest int32_t, one more than the largest. Clamping at each digit
    // keeps long numbers from overflowing 64 bits; a positive result is then cut to 2147483647.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        magnitude = std::min<int64_t>(magnitude * 10 + (text[pos] - '0'), kLimit);
    const int64_t signedValue = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    value = static_cast<int32_t>(signedValue);
    return true;
}

std::optional<int64_t> ParseWholeNumber(std::string_view text)
{
    text = TrimBlanks(text);
    // from_chars accepts a minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const size_t firstDigit = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= firstDigit || text[firstDigit] < '0' || text[firstDigit] > '9') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace ms
