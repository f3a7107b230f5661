#include "core/cue.h"

#include <array>
#include <utility>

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

}  // namespace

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
    if (prefix.empty() || (!label.empty() && label.front() == '<')) return label;
    return "<" + prefix + "> " + label;
}

}  // namespace ms
