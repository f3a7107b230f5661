/*
 * Keeps an INI document as lines of text, with indexes of section and key positions laid over
 * them. Parse sorts the lines into a preamble and sections, and a lookup goes from section name to
 * key line, whose value is cut out of the stored text at each read. Writes change or insert lines
 * and have to keep the recorded positions true, because the indexes read names back through them.
 * Loading and saving put whole-file reads and writes around Parse and Serialize.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/text_util.h"
#include "fileio/whole_file.h"

namespace ms {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A section header's name, or nothing when the line is not a header.
std::optional<std::string> SectionName(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    std::string_view name = trimmed.substr(1);
    // The first ']' ends the name and a missing one is accepted, so "[Main] ; note" and "[Main"
    // both give "Main".
    const size_t close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    return std::string(Trim(name));
}

// Each character is replaced singly, so a CR LF pair becomes two blanks.
std::string WithoutLineBreaks(std::string_view text)
{
    std::string out(text);
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

std::optional<int32_t> ParseDigits(std::string_view digits, bool hex, bool negative)
{
    if (digits.empty()) return std::nullopt;
    // A negative decimal may be one larger in magnitude, so that -2147483648 can be read.
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    uint64_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Checked after each digit, so `value` is at most 32 bits wide before the next
        // multiplication and cannot overflow 64 bits, however many digits follow.
        if (value > limit) return std::nullopt;
    }
    // Hexadecimal gives the 32-bit pattern, so 0x80000005 is a system colour.
    uint32_t bits = static_cast<uint32_t>(value);
    // Negated as unsigned, where wrapping is defined: 2147483648 stays 0x80000000, which converts
    // to the lowest int32_t.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

// The sign comes before the "0x", so "-0x10" gives -16. A bare "0x" or "-" leaves no digits and
// gives nothing, as does a second sign.
std::optional<int32_t> ParseProfileInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return ParseDigits(hex ? text.substr(2) : text, hex, negative);
}

// One past the last line that is not blank, or 0 when there is none. It is a template because
// IniFile's Line type is private and cannot be named here.
template <class Lines>
size_t EndOfContent(const Lines& lines)
{
    size_t end = lines.size();
    while (end > 0 && Trim(lines[end - 1].text).empty()) --end;
    return end;
}

}  // namespace

// The document is emptied before the read, so SectionKeys taken earlier are stale even when
// loading fails.
std::optional<UserMessage> IniFile::LoadFromFile(const std::string& path)
{
    *this = IniFile();
    int error = 0;
    const auto bytes = ReadWholeFile(path, &error);
    if (bytes) {
        *this = Parse(*bytes);
        return std::nullopt;
    }
    if (error == ENOENT) return std::nullopt;  // no file yet: every key has its default
    return ErrorMessage(StrPrintf("Could not read the file \"%s\": %s.", path.c_str(), std::strerror(error)));
}

std::optional<UserMessage> IniFile::SaveToFile(const std::string& path) const
{
    const FileWriteResult written = WriteFileWhole(path, Serialize());
    if (written.ok()) return std::nullopt;
    return ErrorMessage(StrPrintf("Could not write the file \"%s\": %s. The file was left unchanged.", path.c_str(),
                                  std::strerror(written.error)));
}

IniFile::Line IniFile::ParseLine(std::string text)
{
    Line line;
    const std::string_view trimmed = Trim(text);
    const size_t equals = trimmed.find('=');
    // Other lines keep their text but get no key, so they are written back yet never found. The
    // first '=' splits the line: "a=b=c" has the key "a".
    if (!trimmed.empty() && trimmed.front() != ';' && equals != std::string_view::npos) {
        line.key = std::string(Trim(trimmed.substr(0, equals)));
        line.isKey = true;
    }
    // Moved last, because `trimmed` views `text` and the key must be copied out first.
    line.text = std::move(text);
    return line;
}

// Lines go in only at the end of a section's content, so every key line
// already there keeps its position.
void IniFile::AddLine(Section& section, size_t position, Line line)
{
    const bool isKey = line.isKey;
    section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(position), std::move(line));
    // The key is read from its new place, since `line` has been moved from. Add ignores a key that
    // is already recorded, so a repeated key stays in the text but reads find the first.
    if (isKey) section.keyLines.Add(section.lines[position].key, position, KeyOf(section));
}

void IniFile::AddSection(Section section)
{
    sections_.push_back(std::move(section));
    sectionPositions_.Add(sections_.back().name, sections_.size() - 1, SectionNameOf());
}

IniFile IniFile::Parse(std::string_view bytes)
{
    IniFile ini;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // Taken before `end` is clamped: a last line without a line feed ends the loop, and a
        // final line feed adds no empty line.
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (auto name = SectionName(text)) {
            ini.AddSection({std::string(text), std::move(*name), {}, {}});
        } else if (ini.sections_.empty()) {
            ini.preamble_.push_back(ParseLine(std::string(text)));
        } else {
            // Lines belong to the header just above them, even when an earlier section has the
            // same name and is the one lookups find.
            Section& section = ini.sections_.back();
            AddLine(section, section.lines.size(), ParseLine(std::string(text)));
        }
        start = next;
    }
    return ini;
}

std::string IniFile::Serialize() const
{
    std::string out;
    auto append = [&out](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    for (const Line& line : preamble_) append(line.text);
    for (const Section& section : sections_) {
        // The header goes out as it was read, not rebuilt from the name, so text after the ']'
        // survives.
        append(section.header);
        for (const Line& line : section.lines) append(line.text);
    }
    return out;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    const auto found = sectionPositions_.Find(name, SectionNameOf());
    return found ? &sections_[*found] : nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name)
{
    // as_const selects the const overload; without it this function would call itself forever.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const IniFile::Line* IniFile::FindKey(const Section& section, std::string_view key)
{
    const auto found = section.keyLines.Find(key, KeyOf(section));
    return found ? &section.lines[*found] : nullptr;
}

std::string IniFile::ValueOf(const Line& line)
{
    std::string_view value = Trim(std::string_view(line.text).substr(line.text.find('=') + 1));
    // Blanks were trimmed before the quotes come off, so those inside the quotes survive. The size
    // check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, kMaxProfileValueLength));
}

IniFile::SectionKeys IniFile::KeysOf(std::string_view section) const { return SectionKeys(FindSection(section)); }

const IniFile::Line* IniFile::SectionKeys::FindLine(std::string_view key) const
{
    return section_ ? FindKey(*section_, key) : nullptr;
}

std::string IniFile::SectionKeys::ReadString(std::string_view key, std::string_view def) const
{
    const Line* line = FindLine(key);
    return line ? ValueOf(*line) : std::string(def);
}

int32_t IniFile::SectionKeys::ReadInteger(std::string_view key, int32_t def) const
{
    const Line* line = FindLine(key);
    if (!line) return def;
    // An empty or malformed value gives `def` here, although ReadString would return its text.
    return ParseProfileInteger(ValueOf(*line)).value_or(def);
}

bool IniFile::SectionKeys::ReadBool(std::string_view key, bool def) const
{
    // The default travels as 1 or 0, so a word such as "true", which is no number, also reads as
    // `def`.
    return ReadInteger(key, def ? 1 : 0) != 0;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    return KeysOf(section).ReadString(key, def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const
{
    return KeysOf(section).ReadInteger(key, def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    return KeysOf(section).ReadBool(key, def);
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return KeysOf(section).FindLine(key) != nullptr;
}

IniFile::Section& IniFile::SectionForWrite(std::string_view name)
{
    if (Section* found = FindSection(name)) return *found;
    // A blank line between sections, as the classic writer leaves them.
    auto& last = sections_.empty() ? preamble_ : sections_.back().lines;
    const bool documentEmpty = sections_.empty() && preamble_.empty();
    // An existing blank line is not doubled, and an empty document starts directly with its
    // header. `last` must be used before AddSection, which may move the sections in memory.
    if (!documentEmpty && (last.empty() || !Trim(last.back().text).empty())) last.push_back(Line{});
    const std::string cleanName = WithoutLineBreaks(name);
    AddSection({"[" + cleanName + "]", std::string(Trim(cleanName)), {}, {}});
    return sections_.back();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Section& target = SectionForWrite(section);
    const std::string cleanValue = WithoutLineBreaks(value);
    if (const auto found = target.keyLines.Find(key, KeyOf(target))) {
        Line& line = target.lines[*found];
        // The stored spelling of the key is kept, but blanks around it go: writing "size" as 4
        // over " Size = 3" gives "Size=4". Key and position stay the same, so the index needs no
        // change.
        line.text = line.key + "=" + cleanValue;
        return;
    }
    // After the section's last line of content, so blank lines that part it
    // from the next section stay where they are.
    AddLine(target, EndOfContent(target.lines), ParseLine(WithoutLineBreaks(key) + "=" + cleanValue));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section)
{
    // The settings store clears every unused preset slot on each save: most are not there.
    if (!FindSection(section)) return;
    std::erase_if(sections_, [section](const Section& s) { return EqualsNoCase(s.name, section); });
    // Erasing shifts later sections down, so the recorded positions are rebuilt, in order, to let
    // the first of equal names win again. Each section's own key index stays valid, as its lines
    // have not moved.
    sectionPositions_.Clear();
    for (size_t i = 0; i < sections_.size(); ++i) sectionPositions_.Add(sections_[i].name, i, SectionNameOf());
}

}  // namespace ms
