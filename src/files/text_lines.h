#pragma once
// Line-level helpers for the program's text files. Lines are taken whole,
// whatever their length, so a long label or sheet line never spills into
// the next field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

// Removes the line end that closes a line just read: one trailing line feed,
// together with the carriage return before it (files are written with CR LF).
void StripLineEnd(std::string& line);
std::string_view StripLineEnd(std::string_view line);

// Hands out the lines of a text one by one, each without its line end. A
// line ends at CR LF, LF or a lone CR (files saved by old Mac programs), so
// a sheet from any of them reads the same. A last line without a line end is
// still a line; nothing after the final line end is.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line);
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The number of the line Next handed out last, counting from 1.
    int LineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int lineNumber_ = 0;
};

// The text after a UTF-8 byte order mark at its start (editors on Windows and spreadsheets save
// one, and it would hide the first line's keyword or number); the text itself without one.
std::string_view SkipByteOrderMark(std::string_view text);

// Removes leading and trailing blanks and control characters (bytes up to
// 0x20); bytes above 0x7f are text and stay.
std::string_view TrimBlanks(std::string_view text);

// A whole decimal number with optional sign and surrounding blanks; nothing
// for any other text and for values beyond 64 bits.
std::optional<int64_t> ParseWholeNumber(std::string_view text);

// Reads the decimal integer at the start of `text` (leading blanks and one
// sign allowed, trailing text ignored). False when the text does not begin
// with a number. Values beyond the 32-bit range saturate.
bool ParseLeadingInt(std::string_view text, int32_t& value);

}  // namespace ms
