/*
 * Finds and replaces placeholders without regard to ASCII case, and cuts a template into literal
 * runs and placeholders once, ahead of many expansions. The constructor checks the names, then Cut
 * checks the text; if either finds an ambiguity, singlePass_ is false and AppendExpanded replaces
 * step by step instead.
 */
#include "core/template_text.h"

#include <stdexcept>
#include <utility>

namespace ms {
namespace {

// Placeholders are ASCII; bytes of other code pages are compared as they are.
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The caller must ensure that the pattern fits into the text at this position, as no bound is
// checked here.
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
    // The size test above must come first, or this unsigned subtraction would wrap. A start beyond
    // the last fitting position skips the loop and gives npos.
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
        // Searching the old text from behind the match means an inserted value is not searched, so
        // a value holding its own pattern cannot loop forever.
        at = FindIgnoreCase(text, pattern, copied);
    }
    result.append(text, copied, std::string::npos);
    text.swap(result);
}

int CountOccurrences(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.size() < 2) return 0;
    int count = 0;
    // Advancing by one character lets matches overlap: "%%" occurs twice in "%%%".
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + 1)) ++count;
    return count;
}

namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    // Cutting the text to the prefix's length leaves a single position to try, so a mismatch does
    // not scan the rest.
    return text.size() >= prefix.size() && FindIgnoreCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The names can be cut in one pass when each starts with its only "%" and
// none is the beginning of another, so that at most one matches anywhere.
bool NamesAreUnambiguous(std::span<const std::string_view> names)
{
    for (std::string_view name : names) {
        if (name.size() < 2 || name[0] != '%' || name.find('%', 1) != std::string_view::npos) return false;
        // The data pointer tells a name from itself. "%n" beside "%nl" fails here, because the
        // text "%nl" would match both.
        for (std::string_view other : names)
            if (other.data() != name.data() && StartsWithIgnoreCase(other, name)) return false;
    }
    return true;
}

}  // namespace

PlaceholderTemplate::PlaceholderTemplate(std::string text, std::span<const std::string_view> names)
    : text_(std::move(text)), names_(names)
{
    // AppendExpanded keeps its values in arrays of this size, indexed by placeholder.
    if (names_.size() > kMaxPlaceholders) throw std::invalid_argument("a template takes at most 16 placeholders");
    singlePass_ = NamesAreUnambiguous(names_);
    if (singlePass_) Cut();
}

void PlaceholderTemplate::Cut()
{
    const std::string_view text = text_;
    size_t runBegin = 0;
    size_t at = text.find('%');
    while (at != std::string_view::npos) {
        int match = -1;
        for (size_t i = 0; i < names_.size() && match < 0; ++i)
            if (StartsWithIgnoreCase(text.substr(at), names_[i])) match = static_cast<int>(i);
        if (match < 0) {
            // A "%" that starts no placeholder could join with a value into
            // one; only the step-by-step expansion gets that right.
            singlePass_ = false;
            // Pieces cut so far are dropped, so a half-cut template is not left behind.
            pieces_.clear();
            used_ = 0;
            return;
        }
        // Adjacent placeholders get no empty run between them. With the names "%m" and "%s",
        // "%m:%s" becomes placeholder 0, the run at 2 of size 1, and placeholder 1, with used_ at
        // 3.
        if (at > runBegin) pieces_.push_back({-1, runBegin, at - runBegin});
        pieces_.push_back({match, 0, 0});
        used_ |= 1U << static_cast<unsigned>(match);
        runBegin = at + names_[static_cast<size_t>(match)].size();
        at = text.find('%', runBegin);
    }
    if (text.size() > runBegin) pieces_.push_back({-1, runBegin, text.size() - runBegin});
}

}  // namespace ms
