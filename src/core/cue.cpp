#include "core/cue.h"

#include <array>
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

bool TakesOwnerMark(const std::string& label, const std::string& prefix)
{
    return !prefix.empty() && (label.empty() || label.front() != '<');
}

}  // namespace

uint16_t LabelCodePage(const CUEARRAY& cue, uint16_t listCodePage)
{
    return cue.LabelInUtf8 ? kCodePageUtf8 : listCodePage;
}

uint16_t NoteCodePage(const CUEARRAY& cue, uint16_t listCodePage)
{
    return cue.NoteInUtf8 ? kCodePageUtf8 : listCodePage;
}

bool SameCueContent(const CUEARRAY& a, const CUEARRAY& b)
{
    return a.Begin == b.Begin && a.Length == b.Length && a.Label == b.Label && a.Note == b.Note &&
           a.Type == b.Type;
}

std::string TypeCodeToName(const std::string& code)
{
    for (const auto& t : kTypeNames)
        if (code == t.code) return t.name;
    return {};
}

std::string TypeNameToCode(const std::string& name)
{
    for (const auto& t : kTypeNames)
        if (name == t.name) return t.code;
    return "rgn";
}

std::string ApplyOwnerPrefix(const std::string& label, const std::string& prefix)
{
    if (!TakesOwnerMark(label, prefix)) return label;
    return "<" + prefix + "> " + label;
}

void ApplyOwnerPrefix(CUEARRAY& cue, const std::string& prefix, uint16_t listCodePage)
{
    if (!TakesOwnerMark(cue.Label, prefix)) return;
    TypedText marked = PrependTypedText("<" + prefix + "> ", cue.Label, LabelCodePage(cue, listCodePage));
    cue.Label = std::move(marked.Bytes);
    cue.LabelInUtf8 = cue.LabelInUtf8 || marked.InUtf8;
}

bool CarriesOtherOwnersMark(const CUEARRAY& cue, const std::string& prefix, uint16_t listCodePage)
{
    if (prefix.empty() || cue.Label.empty() || cue.Label.front() != '<') return false;
    const std::string own = PrependTypedText("<" + prefix + ">", "", LabelCodePage(cue, listCodePage)).Bytes;
    return cue.Label.compare(0, own.size(), own) != 0;
}

}  // namespace ms
