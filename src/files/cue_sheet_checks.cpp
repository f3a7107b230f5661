/*
 * Measures what a cue sheet's grid of 75 CD frames a second does to a cue list: tracks that come
 * out too short, neighbouring cues that fall together, and how far cues are moved. Positions get
 * the options' offset first and are then converted from sample frames. The results are only
 * reported; the cues themselves stay as they are. Without a positive sample rate nothing can be
 * measured, and only the gap warning remains.
 */
#include "files/cue_sheet_checks.h"

#include <algorithm>
#include <cstdlib>

#include "core/cd_time.h"
#include "core/text_util.h"
#include "files/cue_sheet_writer.h"

namespace ms {
namespace {

// Where each cue lands in the sheet, in CD frames, before times below zero are written as the start.
std::vector<int64_t> SheetCdFrames(CueSequence cues, int32_t rate, int64_t offset)
{
    // Entry i belongs to cue i. Negative positions are kept so that later steps can tell cues from
    // before the start from those really at 0.
    std::vector<int64_t> frames;
    frames.reserve(cues.size());
    for (const CUEARRAY& cue : cues) frames.push_back(SampleFramesToCdFrames(cue.Begin + offset, rate));
    return frames;
}

// Where the audio ends in CD frames, or 0 when its length is not known.
int64_t SheetEnd(int64_t audioFrames, int64_t offset, int32_t rate)
{
    return audioFrames > 0 ? SampleFramesToCdFrames(audioFrames + offset, rate) : 0;
}

// `at` must hold one position per cue. A track runs to the next cue that opens a track, so index
// cues in between do not shorten it.
std::vector<ShortCdTrack> ShortTracksAt(CueSequence cues, const std::vector<int64_t>& at, int64_t end)
{
    constexpr int64_t kShortest = int64_t{kMinCdTrackSeconds} * kCdFramesPerSecond;
    std::vector<size_t> starts;
    for (size_t i = 0; i < cues.size(); ++i)
        if (OpensCueSheetTrack(cues, i)) starts.push_back(i);
    std::vector<ShortCdTrack> shortOnes;
    for (size_t t = 0; t < starts.size(); ++t) {
        const bool last = t + 1 == starts.size();
        // Without a known end the last track has no length to judge.
        if (last && end <= 0) break;
        // Both ends are held at 0 as in the sheet: starts at -150 and 200 give 200 CD frames,
        // below the 300 of four seconds, where the raw difference of 350 would pass.
        const int64_t begin = std::max<int64_t>(at[starts[t]], 0);
        const int64_t length = (last ? end : std::max<int64_t>(at[starts[t + 1]], 0)) - begin;
        // A next track or an audio end that lies before this start gives a negative length,
        // reported as 0.
        if (length < kShortest) shortOnes.push_back({t + 1, starts[t], std::max<int64_t>(length, 0)});
    }
    return shortOnes;
}

void WarnShortTracks(const std::vector<ShortCdTrack>& shortOnes, std::vector<std::string>& warnings)
{
    for (const ShortCdTrack& track : shortOnes)
        warnings.push_back(StrPrintf("track %zu (cue %zu) is %s long; a CD track lasts at least %d seconds",
                                     track.number, track.cue + 1, FormatCdFrames(track.cdFrames).c_str(),
                                     kMinCdTrackSeconds));
}

// Cues moved to the start by the offset are counted by the writer, not warned of here.
void WarnSharedFrames(const std::vector<int64_t>& at, std::vector<std::string>& warnings)
{
    // Only neighbours in list order are compared, so three cues on one frame give two warnings.
    // Being the second cue's index from 0, `i` is also the first cue's number from 1.
    for (size_t i = 1; i < at.size(); ++i)
        if (at[i] == at[i - 1] && at[i - 1] >= 0)
            warnings.push_back(StrPrintf("cues %zu and %zu both fall on the CD frame %s", i, i + 1,
                                         FormatCdFrames(at[i]).c_str()));
}

}  // namespace

std::vector<ShortCdTrack> ShortCdTracks(CueSequence cues, int32_t sampleRate, int64_t audioFrames,
                                        const CueSheetOptions& options)
{
    if (sampleRate <= 0) return {};
    const int64_t offset = CueSheetOffsetFrames(options, sampleRate);
    return ShortTracksAt(cues, SheetCdFrames(cues, sampleRate, offset), SheetEnd(audioFrames, offset, sampleRate));
}

CdFrameRounding CdFrameRoundingOf(CueSequence cues, int32_t sampleRate, const CueSheetOptions& options)
{
    // The total counts all cues, even those skipped below for lying before the start or when the
    // rate is unusable.
    CdFrameRounding rounding{0, cues.size(), 0};
    if (sampleRate <= 0) return rounding;
    const int64_t offset = CueSheetOffsetFrames(options, sampleRate);
    for (const CUEARRAY& cue : cues) {
        const int64_t at = cue.Begin + offset;
        if (at < 0) continue;
        // At 44100 a CD frame is 588 samples, so a cue at 1000 goes to 1176, a move of 176.
        const int64_t move = std::abs(SnapToCdFrame(at, sampleRate) - at);
        rounding.Moved += move > 0 ? 1 : 0;
        rounding.LargestMove = std::max(rounding.LargestMove, move);
    }
    return rounding;
}

std::string CdFrameRoundingNote(const CdFrameRounding& rounding)
{
    if (rounding.Moved == 0) return {};
    return StrPrintf("the cue sheet puts %zu of %zu cues on the nearest CD frame (1/75 s), moving them by at most "
                     "%lld sample%s",
                     rounding.Moved, rounding.Cues, static_cast<long long>(rounding.LargestMove),
                     rounding.LargestMove == 1 ? "" : "s");
}

std::string TooManyCdTracksText(int tracks)
{
    return StrPrintf("The Cue List makes %d tracks, but a CD holds at most %d.\nThe Cue Sheet has not been written; "
                     "make some of the cues Index cues or remove them.",
                     tracks, kMaxCdTracks);
}

std::string NegativeGapNote(const CueSheetOptions& options)
{
    return "The gap time " + options.GapTime + " is below 0 and is read as 0: no gap is written";
}

std::vector<std::string> CueSheetWarnings(CueSequence cues, int32_t sampleRate, int64_t audioFrames,
                                          const CueSheetOptions& options)
{
    std::vector<std::string> warnings;
    // Comes before the rate check because a gap below zero can be told without a rate.
    if (CueSheetGapBelowZero(options))
        warnings.push_back(NegativeGapNote(options));
    if (sampleRate <= 0) return warnings;
    const int64_t offset = CueSheetOffsetFrames(options, sampleRate);
    // Computed once and used by both checks below.
    const std::vector<int64_t> at = SheetCdFrames(cues, sampleRate, offset);
    WarnShortTracks(ShortTracksAt(cues, at, SheetEnd(audioFrames, offset, sampleRate)), warnings);
    WarnSharedFrames(at, warnings);
    return warnings;
}

}  // namespace ms
