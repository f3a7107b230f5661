#pragma once
// An INI document with the rules of the classic profile-file functions, so
// that settings files written by older versions read exactly the same:
// sections and keys compare without regard to ASCII case, a value read is
// trimmed of blanks and loses one pair of enclosing double quotes, writing
// replaces a key's line in place or appends the key at the end of its
// section, and a new section goes to the end of the file. The writer never
// quotes by itself. Every line not touched by a write is kept byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/user_message.h"
#include "settings/no_case_index.h"

namespace ms {

// The longest value a read returns; longer values are cut to this length.
inline constexpr size_t kMaxProfileValueLength = 2047;

class IniFile {
    struct Section;
    struct Line;

public:
    // The keys of one section, looked up once for many reads; it reads as
    // the document's own reads do and is valid until the document changes.
    class SectionKeys {
    public:
        std::string ReadString(std::string_view key, std::string_view def) const;
        int32_t ReadInteger(std::string_view key, int32_t def) const;
        bool ReadBool(std::string_view key, bool def) const;

    private:
        friend class IniFile;
        explicit SectionKeys(const Section* section) : section_(section) {}
        const Line* FindLine(std::string_view key) const;
        const Section* section_;  // null for a section that is not there
    };
    SectionKeys KeysOf(std::string_view section) const;

    // Accepts LF or CR LF line ends and lines of any length.
    static IniFile Parse(std::string_view bytes);
    // Every line ends with CR LF.
    std::string Serialize() const;

    // Replaces the document with the file's contents. A missing file is an
    // empty document, not an error; any other failure leaves the document
    // empty and returns a message naming the file.
    std::optional<UserMessage> LoadFromFile(const std::string& path);
    // Writes the whole document so that the file is either replaced
    // completely or left as it was.
    std::optional<UserMessage> SaveToFile(const std::string& path) const;

    // `def` is returned when the section or key is missing; a key that is
    // present with an empty value reads as empty.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal, or hexadecimal after "0x"/"0X" (a 32-bit pattern), with an
    // optional sign. Anything else, or a number out of range, gives `def`.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    // Read as an integer; any non-zero value is true.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // Section and key names are plain names (no '[', ';' or '=' in them).
    // Line breaks in any argument are written as blanks: a value must never
    // be able to start a line of its own (a forged section or key).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Removes every section of that name with all its lines.
    void EraseSection(std::string_view section);

private:
    struct Line {
        std::string text;  // without its line end
        std::string key;   // trimmed key of a "key=value" line, else empty
        bool isKey = false;
    };
    struct Section {
        std::string header;  // the "[name]" line as it stands in the file
        std::string name;
        std::vector<Line> lines;
        NoCaseIndex keyLines;  // each key's first line; only blank lines follow the last key
    };

    // What the indexes read at a recorded position.
    static auto KeyOf(const Section& section)
    {
        return [&section](size_t position) -> std::string_view { return section.lines[position].key; };
    }
    auto SectionNameOf() const
    {
        return [this](size_t position) -> std::string_view { return sections_[position].name; };
    }

    static Line ParseLine(std::string text);
    static void AddLine(Section& section, size_t position, Line line);
    void AddSection(Section section);
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    static const Line* FindKey(const Section& section, std::string_view key);
    // What a read returns for a key line: trimmed, without one pair of
    // enclosing quotes, cut to the longest value.
    static std::string ValueOf(const Line& line);
    Section& SectionForWrite(std::string_view name);

    std::vector<Line> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    NoCaseIndex sectionPositions_;  // each name's first section
};

}  // namespace ms
