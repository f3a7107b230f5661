#pragma once
// What the generate-cues and add-offset dialogs show and hand back. Numbers
// stay as typed: the commands convert them, so a text that is not a number
// is reported by the command and the dialog stays a plain form.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/silence_options.h"
#include "core/cue.h"
#include "core/text_util.h"

namespace ms {

enum class CueCountMode { HowManyCues, LastCueAt };

// The dialog's pages: evenly spaced cues, or cues at the silences of the selected recording.
enum class GeneratePage { EvenlySpaced, AtSilences };

// The "At silences" page, with the detector's defaults (analysis/silence_options.h).
struct SilenceCuesValues {
    std::string ThresholdDb = DecimalText(kDefaultSilenceThresholdDb);
    std::string MinSilence = DecimalText(kDefaultMinSilenceSeconds);  // seconds
    std::string MinTrack = DecimalText(kDefaultMinTrackSeconds);      // seconds
    std::string PreRoll = DecimalText(kDefaultPreRollSeconds);        // seconds
    bool CueInMiddleOfGap = false;  // else at the start of the sound after the gap
    bool Ranges = false;
    std::string CueLabels = kDefaultTrackLabel;
    std::string CueTypeName = "Basic";
    // OK adds the cues to the list instead of replacing it.
    bool AddToList = false;

    bool operator==(const SilenceCuesValues&) const = default;
};

// What the page's options would place, as the page shows it while they change.
struct SilenceCuesPreview {
    // At the audio file's own rate.
    std::vector<CUEARRAY> Cues;
    // How many and the shortest gap between them, or why there are none.
    std::string Text;
};
using PreviewSilenceCues = std::function<SilenceCuesPreview(const SilenceCuesValues&)>;

struct GenerateCuesValues {
    GeneratePage Page = GeneratePage::EvenlySpaced;

    std::string Distance = "300";  // seconds between cue positions
    std::string FirstCue = "0";    // seconds
    CueCountMode CountMode = CueCountMode::HowManyCues;
    std::string HowManyCues;
    std::string LastCueAt;  // seconds
    // The person typed the field (rather than the dialog proposing it): a proposal never
    // replaces it.
    bool HowManyCuesTyped = false;
    bool LastCueAtTyped = false;
    std::string CueTypeName = "Basic";
    std::string CueLabels = "Autocue %d";
    std::string StartNumber = "1";
    bool Ranges = false;
    SilenceCuesValues AtSilences;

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
