#pragma once
// What the generate-cues and add-offset dialogs show and hand back. Numbers
// stay as typed: the commands convert them, so a text that is not a number
// is reported by the command and the dialog stays a plain form.

#include <cstdint>
#include <string>

namespace ms {

enum class CueCountMode { HowManyCues, LastCueAt };

struct GenerateCuesValues {
    std::string Distance = "300";  // seconds between cue positions
    std::string FirstCue = "0";    // seconds
    CueCountMode CountMode = CueCountMode::HowManyCues;
    std::string HowManyCues;
    std::string LastCueAt;  // seconds
    std::string CueTypeName = "Basic";
    std::string CueLabels = "Autocue %d";
    std::string StartNumber = "1";
    bool Ranges = false;

    // In only: the selected audio file's length and rate, from which the
    // dialog proposes the count that fills the file; both 0 when no playable
    // file is selected. The length is 64-bit: RF64 recordings pass 2^31 frames.
    int64_t AudioLengthFrames = 0;
    int32_t AudioSampleRate = 0;

    bool operator==(const GenerateCuesValues&) const = default;
};

enum class OffsetUnit { Seconds, Samples };

struct OffsetValues {
    std::string Offset;
    OffsetUnit Unit = OffsetUnit::Seconds;

    bool operator==(const OffsetValues&) const = default;
};

}  // namespace ms
