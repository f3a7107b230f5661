#pragma once
// The CD cue sheet as this program writes it: one FILE, a TRACK for every
// cue that is not an index cue (and for the first cue whatever its type), an
// INDEX line for every cue, with optional CD-Text, gaps, a time offset and
// INDEX 00 taken from an index cue shortly before a track. Lines end in CR LF.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/cue_sheet_options.h"

namespace ms {

struct CueSheetAlbum {
    std::string AudioFile;  // as the FILE line should name it with absolute paths on
    std::string FileTag = "WAVE";
    std::string CdPerformer;
    std::string CdTitle;
    // The code page the cues' texts were read in (0: the bytes decide), so they are decoded as shown.
    uint16_t SourceCodePage = 0;
};

// A CD holds at most this many tracks; readers and burners refuse a sheet
// with more.
inline constexpr int kMaxCdTracks = 99;

// The tracks a sheet of these cues has: one for every cue that is not an
// index cue, and one for the first cue whatever its type.
int CountCueSheetTracks(CueSequence cues);
// Whether cue `i` opens a track of the sheet.
bool OpensCueSheetTrack(CueSequence cues, size_t i);

// Whether the sheet writes the index cue at `indexBegin` as INDEX 00 of the
// track opened at `trackBegin`: when the options ask for INDEX 00, the index
// cue is not at the very start and lies before the track by at most the
// options' window.
bool BecomesIndex0(int64_t indexBegin, int64_t trackBegin, int32_t sampleRate, const CueSheetOptions& options);

// A track of the sheet: the cue written as its INDEX 01 and, when the sheet
// gives it one, the index cue written as its INDEX 00 (its pregap).
struct CueSheetTrack {
    size_t OpeningCue = 0;
    std::optional<size_t> Index0Cue;
};
// The sheet's tracks in order; track N is element N - 1.
std::vector<CueSheetTrack> CueSheetTracks(CueSequence cues, int32_t sampleRate,
                                          const CueSheetOptions& options);

// The bytes of a track's performer as the sheet chooses it: the album
// performer, or the cue's note when the options say so.
std::string_view TrackPerformerBytes(const CUEARRAY& cue, const std::string& albumPerformer,
                                     const CueSheetOptions& options);

// The offset the options add to every time, in sample frames at `sampleRate`.
int64_t CueSheetOffsetFrames(const CueSheetOptions& options, int32_t sampleRate);

// The gap the options ask for, in CD frames; a gap time that is no number, or
// below 0 (which burners refuse as "Length of pregap is zero"), is no gap.
int64_t CueSheetGapCdFrames(const CueSheetOptions& options, int32_t sampleRate);
// Gaps are asked for with a time below 0: read as no gap, which the person is told.
bool CueSheetGapBelowZero(const CueSheetOptions& options);

struct CueSheetText {
    std::vector<std::string> Lines;  // without line ends
    // INDEX times below zero (cues moved before the start by an offset),
    // written as 00:00:00: no reader accepts a negative time.
    int TimesMovedToStart = 0;
};

// The sheet of these cues. `sampleRate` must be above 0.
CueSheetText ComposeCueSheet(CueSequence cues, int32_t sampleRate, const CueSheetAlbum& album,
                             const CueSheetOptions& options);

// The lines alone.
std::vector<std::string> BuildCueSheetLines(CueSequence cues, int32_t sampleRate,
                                            const CueSheetAlbum& album, const CueSheetOptions& options);

// The file's bytes: every line followed by CR LF.
std::string RenderCueSheet(CueSequence cues, int32_t sampleRate, const CueSheetAlbum& album,
                           const CueSheetOptions& options);
std::string CueSheetBytes(const std::vector<std::string>& lines);

}  // namespace ms
