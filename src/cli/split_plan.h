#pragma once
// Which pieces `split` cuts a WAV file into, what each is called and which cues it carries.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/cue_sheet_options.h"

namespace ms::cli {

// Where the audio between a track's INDEX 00 and its INDEX 01 goes: to the end of the piece
// before (as shnsplit cuts by default), or to the start of the track's own piece.
enum class PregapPlacement { Append, Prepend };

// A piece's file name: %n its number, %t its title (the cue's label), %p its performer, %% a %.
inline constexpr const char* kDefaultPieceName = "%n %t";

struct SplitRules {
    // The rate of the cue positions; needed for the INDEX 00 window and for CD frames.
    int32_t SampleRate = 0;
    PregapPlacement Pregap = PregapPlacement::Append;
    // Every cut moved to the start of the CD frame the cue sheet writes for it.
    bool OnCdFrames = false;
    // The sheet options that decide which index cue is a track's INDEX 00 and who performs it.
    CueSheetOptions Sheet;
    std::string AlbumPerformer;
    std::string NameTemplate = kDefaultPieceName;
};

struct SplitPiece {
    // The track number the cue sheet gives it (0 for the audio before the first track), or the
    // range's number.
    int Number = 0;
    int64_t FirstFrame = 0;
    int64_t FrameCount = 0;
    // The name template filled in, every part of it made safe for a file name.
    std::string FileName;
    // The cues that begin inside the piece, moved to its start; a range is cut at the piece's end.
    std::vector<CUEARRAY> Cues;
};

// One piece per track of the cue sheet of these cues, numbered as the sheet numbers them: from
// the track's INDEX 01 (or INDEX 00 with PregapPlacement::Prepend) to the next track's start.
// Index cues open no piece. Audio before the first track is piece 0 named after
// `sourceBaseName`. A track that starts where the one before it does, or outside the audio,
// makes no piece. `cues` are sorted by begin.
std::vector<SplitPiece> PlanTrackPieces(CueSequence cues, int64_t frameCount,
                                        const std::string& sourceBaseName, const SplitRules& rules);
// One piece per range cue, cut at the end of the audio; points make none.
std::vector<SplitPiece> PlanRangePieces(CueSequence cues, int64_t frameCount,
                                        const SplitRules& rules);

// Why a name template cannot name pieces (an unknown or unfinished %, a folder separator), or empty.
std::string NameTemplateProblem(const std::string& nameTemplate);

// A label as part of a file name: no folder separator, no control character, none of the
// characters other systems refuse in names, no blanks or dots at the end, at most 200 bytes
// (never cutting a UTF-8 character in two).
std::string SafeFileNamePart(const std::string& label);

}  // namespace ms::cli
