#pragma once
// Reads a CD cue sheet into cues: every TRACK becomes a track cue ("trak")
// whose begin is its INDEX 01, every INDEX 00 an index cue ("indx") before
// it, every further INDEX an index cue after it. PERFORMER and TITLE give
// the album texts before the first TRACK and the cue's note and label after
// it. Lines the reader does not know (REM, CATALOG, FLAGS, ISRC, PREGAP, ...)
// are skipped. Where the audio files can be read, their rate becomes the
// list's and their lengths place later files and close the last track.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cue.h"
#include "core/user_message.h"

namespace ms {

struct CueSheetAudioInfo {
    int64_t FrameCount = 0;
    int32_t SampleRate = 0;

    bool Valid() const { return FrameCount > 0 && SampleRate > 0; }
};

// Tells what a named audio file holds, without telling the person anything.
using CueSheetAudioProbe = std::function<CueSheetAudioInfo(const std::string& path)>;

struct CueSheetReadOptions {
    // Named in messages; relative FILE names are taken from its folder.
    std::string SheetPath;
    int32_t MaxCues = 1000;
    bool DeleteDuplicateCues = true;
    CueSheetAudioProbe ProbeAudio;
};

struct CueSheetContent {
    std::vector<CUEARRAY> Cues;
    bool TrackSeen = false;
    // 44100 unless the first FILE could be read.
    int32_t SampleRate = 44100;
    std::string AlbumPerformer;
    std::string AlbumTitle;
    // The first FILE, resolved against the sheet's folder; empty without one.
    std::string FirstAudioFile;
    // Reading stopped because MaxCues cues were stored.
    bool CapacityReached = false;
    // A syntax error or an unusable set of audio files; Cues is then empty.
    std::optional<UserMessage> Error;
};

// Minutes, seconds and frames ("mm:ss:ff", 75 frames to the second) as a
// count of CD frames; an empty text is 0. -1 when the text has one or two
// fields, a field is not a whole number of digits, or the total does not fit
// 32 bits.
int64_t ParseCdTime(std::string_view text);

CueSheetContent ReadCueSheet(std::string_view text, const CueSheetReadOptions& options);

}  // namespace ms
