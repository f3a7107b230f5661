#pragma once
// Everything the program knows while it runs: the one cue list, the selected
// audio file, what the last cue read learnt of its WAV file, and settings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cue_list.h"
#include "core/cue.h"
#include "riff/wav_format.h"
#include "settings/settings.h"

namespace ms {

inline constexpr const char* kBaseCaption = "MarkerSmith 1.7";

struct WorkingState {
    // The list grows on demand; MaxCues bounds it, so start-up memory does
    // not depend on the capacity setting. Only the Workspace changes it, so
    // that every change reaches the views and the history.
    CueList List;
    // In force for this run; Settings::MaxCues is the configured value.
    int32_t MaxCues = 1000;
    // The player's buffer ring for this run (count and bytes per buffer).
    int32_t WaveBuffers = 2;
    int32_t WaveBufferSize = 65536;
    // Where the player display stood at its last refresh, and at which rate
    // that position counts; -1 until the first refresh.
    int32_t PlaybackPosition = -1;
    int32_t PlaybackRate = -1;

    std::string AudioFileName;
    bool AudioPlayable = false;
    // 64-bit: RF64 recordings pass 2^31 frames.
    int64_t AudioFrameCount = 0;
    int32_t AudioFileRate = 0;

    // Learnt by the last cue read or write of a WAV file.
    WavFormatRecord WavFormat;
    uint32_t DataEndOffset = 0;
    int32_t LengthShortfall = 0;

    // The file a cue sheet names (or the list's source file) and the album
    // texts shown in headers and written as CD-Text.
    std::string CueSheetAudioFile;
    std::string CdPerformer;
    std::string CdTitle;

    // The owner prefix last confirmed for a cue list file without one; taken
    // from the Prefix setting on the first load of a run.
    std::optional<std::string> LastPrefix;
    // The file names the cue list and cue sheet open dialogs propose next.
    std::string CueListDialogFileName;
    std::string CueSheetDialogFileName;

    Settings settings;

    CueSequence CueArray() const { return List.CueArray(); }
    int32_t ListSampleRate() const { return List.ListSampleRate(); }
    int32_t CueCount() const { return List.CueCount(); }
    uint16_t ListCodePage() const { return List.ListCodePage(); }
};

}  // namespace ms
