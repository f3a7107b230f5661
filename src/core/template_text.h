#pragma once
// The placeholder engine behind the time, cue, header and footer templates.
// A template is expanded by replacing one placeholder after the other, each
// everywhere it occurs and regardless of letter case, each step working on
// the result of the one before; so a value inserted early (a label holding
// "%note") is itself searched by the later steps. There is no escape.

#include <string>
#include <string_view>

namespace ms {

// Position of the first occurrence of `pattern` at or after `from`, ASCII
// letters compared without case; npos when there is none or `pattern` is
// empty.
size_t FindIgnoreCase(std::string_view text, std::string_view pattern, size_t from = 0);

// Replaces every occurrence of `pattern` from `from` on by `value`, left to
// right; the search resumes behind each inserted value.
void ReplaceAllIgnoreCase(std::string& text, std::string_view pattern, std::string_view value, size_t from = 0);

// One expansion step. The value is computed only when the placeholder is
// there, which keeps rendering cheap for templates that show little.
template <class ValueOf>
void ReplacePlaceholder(std::string& text, std::string_view pattern, ValueOf&& valueOf)
{
    const size_t first = FindIgnoreCase(text, pattern);
    if (first != std::string_view::npos) ReplaceAllIgnoreCase(text, pattern, valueOf(), first);
}

// How often `pattern` occurs in `text`, compared exactly; occurrences may
// overlap. A text shorter than two characters has none.
int CountOccurrences(std::string_view pattern, std::string_view text);

}  // namespace ms
