/*
 * Turns a sorted cue list and a frame count into the pieces to cut, without touching any file.
 * Both planners first collect pointers to the cues that start a piece, because the number of
 * starts decides how wide the file numbers are. They then build each piece from its bounds, a name
 * made from the cue's label, and the cues that begin inside it. The pointers refer into the
 * caller's vector, which must stay unchanged during the call.
 */
#include "cli/split_plan.h"

#include <algorithm>
#include <string_view>

namespace ms::cli {
namespace {

constexpr size_t kMaxNamePartBytes = 200;

// Pads the number with zeros so names sort in track order: number 7 at width 3 with label "Intro"
// gives "007 Intro.wav". A label with nothing usable left gives just "007.wav".
std::string PieceName(size_t number, size_t width, const std::string& label)
{
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    const std::string part = SafeFileNamePart(label);
    return digits + (part.empty() ? "" : " " + part) + ".wav";
}

// At least two digits, more once the count needs them: 9 pieces give 2, 120 give 3.
size_t NumberWidth(size_t pieces)
{
    return std::max<size_t>(2, std::to_string(pieces).size());
}

// The cues beginning in [first, first + count), moved to the piece's start.
std::vector<CUEARRAY> CuesWithin(const std::vector<CUEARRAY>& cues, int64_t first, int64_t count)
{
    std::vector<CUEARRAY> inside;
    for (const CUEARRAY& cue : cues) {
        // The end is exclusive, so a cue exactly on the border of two tracks belongs to the later
        // one only.
        if (cue.Begin < first || cue.Begin >= first + count) continue;
        CUEARRAY moved = cue;
        moved.Begin = static_cast<int32_t>(cue.Begin - first);
        // With first 1000 and count 500, a range at 1200 of length 400 moves to 200 and is cut to
        // 300 frames. A point keeps its Length.
        if (moved.IsRange()) moved.Length = static_cast<int32_t>(std::min<int64_t>(cue.Length, count - moved.Begin));
        inside.push_back(std::move(moved));
    }
    return inside;
}

}  // namespace

std::string SafeFileNamePart(const std::string& label)
{
    constexpr std::string_view kRefused = "/\\:*?\"<>|";
    std::string part;
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        part += byte < 0x20 || byte == 0x7F || kRefused.find(c) != std::string_view::npos ? '_' : c;
    }
    if (part.size() > kMaxNamePartBytes) {
        // part[cut] is the first byte to be dropped. If it continues a UTF-8 character, the cut
        // moves back to that character's lead byte: a two-byte character at 199 and 200 gives a
        // cut at 199.
        size_t cut = kMaxNamePartBytes;
        while (cut > 0 && (static_cast<unsigned char>(part[cut]) & 0xC0) == 0x80) --cut;
        part.resize(cut);
    }
    // Done after the length cut, which may itself leave a blank or dot at the end. A label of dots
    // alone becomes empty.
    const size_t last = part.find_last_not_of(" .");
    part.resize(last == std::string::npos ? 0 : last + 1);
    const size_t first = part.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : part.substr(first);
}

std::vector<SplitPiece> PlanTrackPieces(const std::vector<CUEARRAY>& cues, int64_t frameCount,
                                        const std::string& sourceBaseName)
{
    // Each distinct begin inside the audio starts a piece; the first cue there names it.
    std::vector<const CUEARRAY*> starts;
    // Only the last start is compared, so repeated begins are recognised only when the cues are
    // sorted.
    for (const CUEARRAY& cue : cues)
        if (cue.Begin >= 0 && cue.Begin < frameCount && (starts.empty() || starts.back()->Begin != cue.Begin))
            starts.push_back(&cue);
    std::vector<SplitPiece> pieces;
    const size_t width = NumberWidth(starts.size());
    const int64_t firstStart = starts.empty() ? frameCount : starts.front()->Begin;
    // No cue inside the audio begins before firstStart, so this piece carries none. Begins 100,
    // 100 and 400 in 1000 frames give pieces of 100, 300 and 600 frames; a first cue at 0 gives no
    // piece "00".
    if (firstStart > 0) pieces.push_back({0, firstStart, PieceName(0, width, sourceBaseName), {}});
    for (size_t i = 0; i < starts.size(); ++i) {
        const int64_t begin = starts[i]->Begin;
        const int64_t end = i + 1 < starts.size() ? starts[i + 1]->Begin : frameCount;
        pieces.push_back({begin, end - begin, PieceName(i + 1, width, starts[i]->Label), CuesWithin(cues, begin, end - begin)});
    }
    return pieces;
}

// Ranges may overlap, and each still gets its full piece, so the same audio and cues can appear in
// several. A range at 900 of length 300 in 1000 frames gives 100 frames.
std::vector<SplitPiece> PlanRangePieces(const std::vector<CUEARRAY>& cues, int64_t frameCount)
{
    std::vector<const CUEARRAY*> ranges;
    for (const CUEARRAY& cue : cues)
        if (cue.IsRange() && cue.Begin >= 0 && cue.Begin < frameCount) ranges.push_back(&cue);
    std::vector<SplitPiece> pieces;
    const size_t width = NumberWidth(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
        const int64_t begin = ranges[i]->Begin;
        const int64_t count = std::min<int64_t>(ranges[i]->Length, frameCount - begin);
        pieces.push_back({begin, count, PieceName(i + 1, width, ranges[i]->Label), CuesWithin(cues, begin, count)});
    }
    return pieces;
}

}  // namespace ms::cli
