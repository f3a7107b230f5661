/*
 * Reads a track list such as "1,4-6" into inclusive ranges and answers questions from them. The
 * ranges stay in the order typed and are not merged, so Numbers gives 2,3,3,4 for "2-3,3-4".
 * TrackSelectionProblem runs the same Parse, so its message cannot disagree with what is accepted.
 */
#include "cli/track_selection.h"

#include <charconv>
#include <string_view>

namespace ms::cli {
namespace {

// Track numbers of a CD stop at 99; a list of cues may go further, but not past this.
constexpr int kHighestTrackNumber = 99999;

// The whole text must be digits of one number: "3x", " 3" and an empty text are refused. Zero is
// allowed, as it numbers the audio before the first track.
std::optional<int> TrackNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 0 ||
        number > kHighestTrackNumber)
        return std::nullopt;
    return number;
}

}  // namespace

std::optional<TrackSelection> TrackSelection::Parse(const std::string& text)
{
    TrackSelection selection;
    std::string_view rest = text;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const size_t dash = item.find('-');
        const auto first = TrackNumber(item.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : TrackNumber(item.substr(dash + 1));
        // Empty items fail here too, so "3,", "-5" and "3-" are refused. A single number is a
        // range whose ends are equal.
        if (!first || !last || *last < *first) return std::nullopt;
        selection.ranges_.emplace_back(*first, *last);
        if (comma == std::string_view::npos) return selection;
        rest.remove_prefix(comma + 1);
    }
}

bool TrackSelection::Contains(int number) const
{
    for (const auto& [first, last] : ranges_)
        if (number >= first && number <= last) return true;
    return false;
}

std::vector<int> TrackSelection::Numbers() const
{
    std::vector<int> numbers;
    for (const auto& [first, last] : ranges_)
        for (int number = first; number <= last; ++number) numbers.push_back(number);
    return numbers;
}

std::string TrackSelectionProblem(const std::string& text)
{
    if (TrackSelection::Parse(text)) return {};
    return "'" + text + "' is no list of tracks: give numbers and ranges such as 3, 2-5 or 1,4-6";
}

}  // namespace ms::cli
