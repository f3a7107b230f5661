#include "core/template_text.h"

namespace ms {
namespace {

// Placeholders are ASCII; bytes of other code pages are compared as they are.
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchesAt(std::string_view text, size_t at, std::string_view pattern)
{
    for (size_t i = 0; i < pattern.size(); ++i)
        if (FoldAscii(text[at + i]) != FoldAscii(pattern[i])) return false;
    return true;
}

}  // namespace

size_t FindIgnoreCase(std::string_view text, std::string_view pattern, size_t from)
{
    if (pattern.empty() || text.size() < pattern.size()) return std::string_view::npos;
    const size_t last = text.size() - pattern.size();
    const char lead = FoldAscii(pattern[0]);
    for (size_t at = from; at <= last; ++at)
        if (FoldAscii(text[at]) == lead && MatchesAt(text, at, pattern)) return at;
    return std::string_view::npos;
}

void ReplaceAllIgnoreCase(std::string& text, std::string_view pattern, std::string_view value, size_t from)
{
    size_t at = FindIgnoreCase(text, pattern, from);
    if (at == std::string_view::npos) return;
    std::string result;
    result.reserve(text.size() + value.size() + 16);
    size_t copied = 0;
    while (at != std::string_view::npos) {
        result.append(text, copied, at - copied);
        result.append(value);
        copied = at + pattern.size();
        at = FindIgnoreCase(text, pattern, copied);
    }
    result.append(text, copied, std::string::npos);
    text.swap(result);
}

int CountOccurrences(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.size() < 2) return 0;
    int count = 0;
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + 1)) ++count;
    return count;
}

}  // namespace ms
