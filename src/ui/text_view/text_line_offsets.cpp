/*
 * Turns line and column places into offsets in the joined text and back. Both ways read starts_, a
 * list of line starts that FillTo extends from the top and Drop empties.
 */
#include "ui/text_view/text_line_offsets.h"

#include <algorithm>

#include "ui/text_view/text_lines_view.h"

namespace ms {

void TextLineOffsets::FillTo(const TextLineSource& lines, int64_t line)
{
    const int64_t last = std::min(line, lines.LineCount() - 1);
    if (starts_.empty()) starts_.push_back(0);
    while (static_cast<int64_t>(starts_.size()) <= last) {
        const int64_t previous = static_cast<int64_t>(starts_.size()) - 1;
        // The added 1 is the line feed: lines "ab" and "c" start at 0 and 3.
        starts_.push_back(starts_.back() + lines.Line(previous).size() + 1);
    }
}

int64_t TextLineOffsets::OffsetOf(const TextLineSource& lines, TextPlace place)
{
    FillTo(lines, place.line);
    const int64_t line = std::clamp<int64_t>(place.line, 0, static_cast<int64_t>(starts_.size()) - 1);
    return starts_[line] + place.column;
}

TextPlace TextLineOffsets::PlaceOf(const TextLineSource& lines, int64_t offset)
{
    const int64_t count = lines.LineCount();
    // Grow until a line starts past the offset or every line has its start.
    while (starts_.empty() || (starts_.back() <= offset && static_cast<int64_t>(starts_.size()) < count))
        FillTo(lines, std::max<int64_t>(static_cast<int64_t>(starts_.size()) * 2, 64));
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), std::max<int64_t>(offset, 0));
    const int64_t line = std::max<int64_t>(after - starts_.begin() - 1, 0);
    const int64_t column = std::clamp<int64_t>(offset - starts_[line], 0, lines.Line(line).size());
    return {line, static_cast<int>(column)};
}

int64_t TextLineOffsets::Count(const TextLineSource& lines)
{
    const int64_t last = lines.LineCount() - 1;
    return OffsetOf(lines, {last, 0}) + lines.Line(last).size();
}

}  // namespace ms
