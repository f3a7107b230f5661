/*
 * Holds the rules of a single cue: which code page reads its texts, when two cues are equal, how
 * type words map to codes, and how an owner's mark is added and recognised. Type look-ups all go
 * through one table, and both forms of ApplyOwnerPrefix share one test for whether a mark is
 * added.
 */
#include "core/cue.h"

#include <array>
#include <cctype>
#include <utility>

#include "core/text_decoding.h"

namespace ms {
namespace {

struct TypeName {
    const char* code;
    const char* name;
};

// The order is the order in which every type selector offers the names.
constexpr std::array<TypeName, 4> kTypeNames{{
    {"rgn", "Basic"},
    {"beat", "Beat"},
    {"trak", "Track"},
    {"indx", "Index"},
}};

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Any label that begins with '<' counts as marked, whoever the owner is, so applying a prefix
// twice adds it once.
bool TakesOwnerMark(std::string_view label, const std::string& prefix)
{
    return !prefix.empty() && (label.empty() || label.front() != '<');
}

}  // namespace

size_t CueTextBytes(const CUEARRAY& cue)
{
    return cue.Label.HeapBytes() + cue.Note.HeapBytes() + cue.Type.HeapBytes();
}

uint16_t LabelCodePage(const CUEARRAY& cue, uint16_t listCodePage)
{
    return cue.LabelInUtf8 ? kCodePageUtf8 : listCodePage;
}

uint16_t NoteCodePage(const CUEARRAY& cue, uint16_t listCodePage)
{
    return cue.NoteInUtf8 ? kCodePageUtf8 : listCodePage;
}

// The UTF-8 flags are not compared either, only the bytes.
bool SameCueContent(const CUEARRAY& a, const CUEARRAY& b)
{
    return a.Begin == b.Begin && a.Length == b.Length && a.Label == b.Label && a.Note == b.Note &&
           a.Type == b.Type;
}

std::string TypeCodeToName(std::string_view code)
{
    for (const auto& t : kTypeNames)
        if (code == t.code) return t.name;
    return {};
}

std::string TypeNameToCode(const std::string& name)
{
    return TypeCodeOfWord(name).value_or("rgn");
}

std::optional<std::string> TypeCodeOfWord(std::string_view word)
{
    for (const auto& t : kTypeNames)
        if (EqualsIgnoringAsciiCase(word, t.name) || EqualsIgnoringAsciiCase(word, t.code)) return t.code;
    return std::nullopt;
}

std::vector<std::string> TypeNames()
{
    std::vector<std::string> names;
    for (const auto& t : kTypeNames) names.emplace_back(t.name);
    return names;
}

std::string ApplyOwnerPrefix(const std::string& label, const std::string& prefix)
{
    if (!TakesOwnerMark(label, prefix)) return label;
    return "<" + prefix + "> " + label;
}

void ApplyOwnerPrefix(CUEARRAY& cue, const std::string& prefix, uint16_t listCodePage)
{
    if (!TakesOwnerMark(cue.Label, prefix)) return;
    // The code page is taken before the flag below changes, since it must be the one that reads
    // the label as it is now.
    TypedText marked = PrependTypedText("<" + prefix + "> ", cue.Label, LabelCodePage(cue, listCodePage));
    cue.Label = std::move(marked.Bytes);
    // The flag is only ever set here, never cleared: a label already held in UTF-8 stays so.
    cue.LabelInUtf8 = cue.LabelInUtf8 || marked.InUtf8;
}

bool CarriesOtherOwnersMark(const CUEARRAY& cue, const std::string& prefix, uint16_t listCodePage)
{
    if (prefix.empty() || cue.Label.empty() || cue.Label.front() != '<') return false;
    // The own mark is encoded like the label so that bytes can be compared. The closing '>' is
    // part of it, so the prefix "AB" does not take "<ABC> x" for its own.
    const std::string own = PrependTypedText("<" + prefix + ">", "", LabelCodePage(cue, listCodePage)).Bytes;
    return !cue.Label.view().starts_with(own);
}

}  // namespace ms
