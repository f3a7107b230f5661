/*
 * Plans how a WAV file is cut, by track or by range, and returns the pieces as plain data without
 * touching the file. PlanTrackPieces has TrackStarts fix the starts first and then lets each piece
 * run to the next one, so together the pieces cover the audio without gap or overlap.
 * PlanRangePieces cuts each range on its own, so its pieces may overlap or leave audio out. Both
 * pass their cuts through CutAt, build names with PieceName and collect cues with CuesWithin,
 * which relies on the list being sorted by begin.
 */
#include "cli/split_plan.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/cd_time.h"
#include "files/cue_sheet_writer.h"

namespace ms::cli {
namespace {

// Lower than the stem limit, so a title of full length still leaves 50 bytes for the number and
// the rest of the template.
constexpr size_t kMaxNamePartBytes = 200;
// File systems hold names of at most 255 bytes; ".wav" takes four.
constexpr size_t kMaxNameStemBytes = 250;

// `text` cut to at most `bytes`, never inside a UTF-8 character.
std::string CutUtf8(std::string text, size_t bytes)
{
    if (text.size() <= bytes) return text;
    // text[cut] is the first byte dropped. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back to that character's first byte. With a limit of
    // 200 and a two-byte character at 199 and 200, 199 bytes remain.
    size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

// `front` and `back` are sets of characters. A text made only of `back` characters gives an empty
// result, and first > last also covers npos, when only `front` characters are present.
std::string Trimmed(const std::string& text, std::string_view front, std::string_view back)
{
    const size_t last = text.find_last_not_of(back);
    if (last == std::string::npos) return {};
    const size_t first = text.find_first_not_of(front);
    return first > last ? std::string() : text.substr(first, last + 1 - first);
}

struct NameFields {
    std::string number, title, performer;
};

// The template filled in. A name with nothing left after trimming (no title, template "%t") is
// its number; leading dots are trimmed so no piece is a hidden file.
std::string PieceName(const std::string& nameTemplate, const NameFields& fields)
{
    std::string stem;
    for (size_t i = 0; i < nameTemplate.size(); ++i) {
        // A % that ends the template has no field letter to read and is kept as it stands.
        if (nameTemplate[i] != '%' || i + 1 == nameTemplate.size()) {
            stem += nameTemplate[i];
            continue;
        }
        // Stepping onto the letter here keeps the loop from copying it as text afterwards. The
        // default case yields the letter itself, which is how %% becomes a single %.
        switch (nameTemplate[++i]) {
            case 'n': stem += fields.number; break;
            case 't': stem += SafeFileNamePart(fields.title); break;
            case 'p': stem += SafeFileNamePart(fields.performer); break;
            default: stem += nameTemplate[i]; break;
        }
    }
    // The cut comes before the trimming because it can leave a blank or a dot at the new end. The
    // extension is added after both, so it is never cut off.
    stem = Trimmed(CutUtf8(stem, kMaxNameStemBytes), " .", " .");
    return (stem.empty() ? fields.number : stem) + ".wav";
}

std::string Digits(int number, size_t width)
{
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// At least two digits, and as many as the highest number needs: 99 gives 2 and 100 gives 3, so 007
// sorts before 100.
size_t NumberWidth(size_t highest)
{
    return std::max<size_t>(2, std::to_string(highest).size());
}

// The cues beginning in [first, first + count), moved to the piece's start. The list is sorted
// by begin: each piece looks only at its own cues, so a million tracks plan in linear time.
std::vector<CUEARRAY> CuesWithin(CueSequence cues, int64_t first, int64_t count)
{
    std::vector<CUEARRAY> inside;
    auto cue = std::lower_bound(cues.begin(), cues.end(), first,
                                [](const CUEARRAY& c, int64_t frame) { return c.Begin < frame; });
    // A range that began before `first` is left out even when it reaches into the piece; it
    // belongs to the piece it begins in.
    for (; cue != cues.end() && cue->Begin < first + count; ++cue) {
        CUEARRAY moved = *cue;
        moved.Begin = static_cast<int32_t>(cue->Begin - first);
        // A range at 900 of length 500, in a piece of 400 frames from 800, moves to 100 and is cut
        // to 300. At least one frame is left, because the cue begins inside the piece, so a range
        // stays a range.
        if (moved.IsRange()) moved.Length = static_cast<int32_t>(std::min<int64_t>(cue->Length, count - moved.Begin));
        inside.push_back(std::move(moved));
    }
    return inside;
}

int64_t CutAt(int64_t frame, const SplitRules& rules)
{
    return rules.OnCdFrames ? SnapToCdFrame(frame, rules.SampleRate) : frame;
}

// Where a piece starts and the cue that names it (none for the audio before the first track).
struct PieceStart {
    int number;
    int64_t frame;
    const CUEARRAY* namer;
};

std::vector<PieceStart> TrackStarts(CueSequence cues, int64_t frameCount, const SplitRules& rules)
{
    std::vector<PieceStart> starts;
    const std::vector<CueSheetTrack> tracks = CueSheetTracks(cues, rules.SampleRate, rules.Sheet);
    for (size_t t = 0; t < tracks.size(); ++t) {
        const bool prepend = rules.Pregap == PregapPlacement::Prepend && tracks[t].Index0Cue;
        const CUEARRAY& opening = cues[tracks[t].OpeningCue];
        const int64_t frame = CutAt(prepend ? cues[*tracks[t].Index0Cue].Begin : opening.Begin, rules);
        // Starts must rise strictly, or a piece would have no frames. Snapping can make two tracks
        // meet: at 44100 Hz a CD frame is 588 samples, so 1000 and 1100 both land on 1176 and the
        // second track is dropped. Its number stays unused, which keeps the later numbers those of
        // the sheet.
        if (frame < 0 || frame >= frameCount || (!starts.empty() && frame <= starts.back().frame)) continue;
        starts.push_back({static_cast<int>(t + 1), frame, &opening});
    }
    // Guarantees a start at frame 0, so the list is never empty and the caller may use back().
    // Without any cues the whole file becomes piece 0.
    if (starts.empty() || starts.front().frame > 0) starts.insert(starts.begin(), {0, 0, nullptr});
    return starts;
}

}  // namespace

std::string SafeFileNamePart(const std::string& label)
{
    constexpr std::string_view kRefused = "/\\:*?\"<>|";
    std::string part;
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        // Replaces byte for byte. Bytes from 0x80 up pass unchanged, so UTF-8 characters stay
        // whole.
        part += byte < 0x20 || byte == 0x7F || kRefused.find(c) != std::string_view::npos ? '_' : c;
    }
    return Trimmed(CutUtf8(part, kMaxNamePartBytes), " ", " .");
}

std::string NameTemplateProblem(const std::string& nameTemplate)
{
    for (size_t i = 0; i < nameTemplate.size(); ++i) {
        const char c = nameTemplate[i];
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            return "a piece's name cannot hold a folder separator or a control character";
        if (c != '%') continue;
        if (i + 1 == nameTemplate.size() || std::string_view("ntp%").find(nameTemplate[i + 1]) == std::string_view::npos)
            return "unknown field '" + nameTemplate.substr(i, 2) + "' (use %n, %t, %p or %%)";
        // Skips the field letter, so "%%n" is read as a percent sign followed by a plain n and not
        // as a second field.
        ++i;
    }
    return {};
}

std::vector<SplitPiece> PlanTrackPieces(CueSequence cues, int64_t frameCount,
                                        const std::string& sourceBaseName, const SplitRules& rules)
{
    if (frameCount <= 0) return {};
    const std::vector<PieceStart> starts = TrackStarts(cues, frameCount, rules);
    // Numbers rise along the starts, so the last one is the highest.
    const size_t width = NumberWidth(static_cast<size_t>(starts.back().number));
    std::vector<SplitPiece> pieces;
    for (size_t i = 0; i < starts.size(); ++i) {
        const PieceStart& start = starts[i];
        const int64_t end = i + 1 < starts.size() ? starts[i + 1].frame : frameCount;
        const NameFields fields{Digits(start.number, width), start.namer ? start.namer->Label.str() : sourceBaseName,
                                start.namer ? std::string(TrackPerformerBytes(*start.namer, rules.AlbumPerformer, rules.Sheet))
                                            : rules.AlbumPerformer};
        pieces.push_back({start.number, start.frame, end - start.frame, PieceName(rules.NameTemplate, fields),
                          CuesWithin(cues, start.frame, end - start.frame)});
    }
    return pieces;
}

std::vector<SplitPiece> PlanRangePieces(CueSequence cues, int64_t frameCount,
                                        const SplitRules& rules)
{
    // The ranges are gathered first because the width of the numbers depends on how many there
    // are.
    std::vector<const CUEARRAY*> ranges;
    for (const CUEARRAY& cue : cues)
        if (cue.IsRange() && cue.Begin >= 0 && cue.Begin < frameCount) ranges.push_back(&cue);
    std::vector<SplitPiece> pieces;
    const size_t width = NumberWidth(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
        const CUEARRAY& range = *ranges[i];
        const int64_t begin = CutAt(range.Begin, rules);
        // Both ends are snapped separately, so ranges that touch still touch after snapping. The
        // sum is taken in 64 bits because Begin plus Length can exceed 32.
        const int64_t count = std::min(CutAt(int64_t{range.Begin} + range.Length, rules), frameCount) - begin;
        // A short range can vanish when both ends snap to the same CD frame. It still uses up its
        // number, so the next piece's number does not move down.
        if (count <= 0 || begin >= frameCount) continue;
        const int number = static_cast<int>(i + 1);
        const NameFields fields{Digits(number, width), range.Label.str(),
                                std::string(TrackPerformerBytes(range, rules.AlbumPerformer, rules.Sheet))};
        pieces.push_back({number, begin, count, PieceName(rules.NameTemplate, fields), CuesWithin(cues, begin, count)});
    }
    return pieces;
}

}  // namespace ms::cli
