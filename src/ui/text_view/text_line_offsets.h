#pragma once
// Offsets into the text a view shows, counted in UTF-16 units over its lines
// joined by line feeds, as assistive tools count them. The line starts are
// found from the top only as far as an offset asks, so a tool reading near
// the top of a long list does not make every line; the owner drops them
// whenever the lines change.

#include <cstdint>
#include <vector>

#include "ui/text_view/text_line_source.h"

namespace ms {

struct TextPlace;

class TextLineOffsets {
public:
    void Drop() { starts_.clear(); }
    int64_t OffsetOf(const TextLineSource& lines, TextPlace place);
    // The place of `offset`, clamped to the text.
    TextPlace PlaceOf(const TextLineSource& lines, int64_t offset);
    int64_t Count(const TextLineSource& lines);

private:
    // Finds line starts until `line` has one, or the text ends.
    void FillTo(const TextLineSource& lines, int64_t line);

    // starts_[i]: the offset where line i starts.
    std::vector<int64_t> starts_;
};

}  // namespace ms
