#pragma once
// The placeholder engine behind the time, cue, header and footer templates.
// A template is expanded by replacing one placeholder after the other, each
// everywhere it occurs and regardless of letter case, each step working on
// the result of the one before; so a value inserted early (a label holding
// "%note") is itself searched by the later steps. There is no escape.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A template prepared once for expanding it many times with the placeholders
// `names`, replaced in that order. A list renders the same template for every
// cue, and searching it again per cue costs more than printing the cue.
//
// Where the template is unambiguous, one left-to-right pass over its cut
// pieces gives exactly the text of the step-by-step replacement: when every
// "%" of the template starts exactly one placeholder, no name is a prefix of
// another, and no inserted value holds a "%", a later step can only find the
// placeholders that were in the template from the start, since any match
// begins with a "%". Otherwise the expansion falls back to the steps.
class PlaceholderTemplate {
public:
    static constexpr size_t kMaxPlaceholders = 16;

    // `names` must outlive the template; they are string literals in practice.
    PlaceholderTemplate(std::string text, std::span<const std::string_view> names);

    const std::string& text() const { return text_; }
    std::span<const std::string_view> names() const { return names_; }
    bool SinglePass() const { return singlePass_; }
    // Whether placeholder `index` occurs in the template.
    bool Uses(size_t index) const { return (used_ >> index) & 1U; }

    // A literal run of the template (`placeholder` < 0), kept as a range of
    // text() so that copies of the template stay valid, or one placeholder.
    struct Piece {
        int placeholder = -1;
        size_t begin = 0;
        size_t size = 0;
    };
    std::span<const Piece> pieces() const { return pieces_; }

private:
    void Cut();

    std::string text_;
    std::span<const std::string_view> names_;
    std::vector<Piece> pieces_;
    uint32_t used_ = 0;
    bool singlePass_ = false;
};

// Appends the expansion of `tpl` to `out`. `valueOf(i)` gives the value of
// placeholder i as a view that stays valid until this call returns; it is
// asked at most once per placeholder, and only for placeholders the template
// holds.
template <class ValueOf>
void AppendExpanded(std::string& out, const PlaceholderTemplate& tpl, ValueOf&& valueOf)
{
    const size_t count = tpl.names().size();
    std::array<std::string_view, PlaceholderTemplate::kMaxPlaceholders> values{};
    std::array<bool, PlaceholderTemplate::kMaxPlaceholders> known{};
    if (tpl.SinglePass()) {
        bool valuesClean = true;
        for (size_t i = 0; i < count; ++i) {
            if (!tpl.Uses(i)) continue;
            values[i] = valueOf(i);
            known[i] = true;
            valuesClean = valuesClean && values[i].find('%') == std::string_view::npos;
        }
        if (valuesClean) {
            for (const PlaceholderTemplate::Piece& piece : tpl.pieces())
                if (piece.placeholder < 0)
                    out.append(tpl.text(), piece.begin, piece.size);
                else
                    out.append(values[static_cast<size_t>(piece.placeholder)]);
            return;
        }
    }
    std::string text = tpl.text();
    for (size_t i = 0; i < count; ++i) {
        ReplacePlaceholder(text, tpl.names()[i], [&] {
            if (!known[i]) values[i] = valueOf(i);
            known[i] = true;
            return values[i];
        });
    }
    out += text;
}

}  // namespace ms
