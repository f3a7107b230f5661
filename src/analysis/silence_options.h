#pragma once
// What the person chooses when cues are placed at the silences of a recording.
//
// How loud a frame is: the largest magnitude among its samples (every channel), each decoded to
// full scale -1..1 as the waveform shows it. A frame is silent when that magnitude lies strictly
// below the threshold's amplitude, 10^(dBFS / 20); there is no averaging window. This is the test
// ffmpeg's silencedetect makes (each sample against its noise level, all channels together), so
// both find the same silences: a quiet passage whose peaks reach above the threshold is sound,
// however low its average, and a dropout shorter than the minimum silence splits nothing.

#include <cstdint>
#include <string>

namespace ms {

inline constexpr double kDefaultSilenceThresholdDb = -50.0;
inline constexpr double kDefaultMinSilenceSeconds = 2.0;
inline constexpr double kDefaultMinTrackSeconds = 10.0;
inline constexpr double kDefaultPreRollSeconds = 0.5;
inline constexpr const char* kDefaultTrackLabel = "Track %d";

// Where a track's cue goes.
enum class CuePlacement {
    SoundStart,   // where the track's sound begins, less the pre-roll
    MiddleOfGap,  // in the middle of the silence before it (at least the pre-roll before the sound)
};

struct SilenceOptions {
    // dBFS; a frame below it is silent.
    double ThresholdDb = kDefaultSilenceThresholdDb;
    // Frames at the file's rate. A stretch of silent frames at least MinSilenceFrames long is a
    // silence (at least 1 frame); a sound between silences shorter than MinTrackFrames is noise in
    // the gap (a click, a cough) and starts no track.
    uint64_t MinSilenceFrames = 1;
    uint64_t MinTrackFrames = 0;
    // Kept before each track's start, as far as the silence before it reaches.
    uint64_t PreRollFrames = 0;
    CuePlacement Placement = CuePlacement::SoundStart;
    // Ranges from each cue to the end of its track's sound, or points.
    bool Ranges = false;
    // "%d" is the track's number, counted from StartNumber (core/cue_label_template.h).
    std::string LabelTemplate = kDefaultTrackLabel;
    int64_t StartNumber = 1;
};

// The defaults (-50 dBFS, 2 s of silence, tracks of 10 s, 0.5 s of pre-roll, points at the
// sound's start, "Track %d" from 1) for a file of `sampleRate`.
SilenceOptions DefaultSilenceOptions(int32_t sampleRate);

// The amplitude (full scale 1) below which a sample is silent.
float SilenceThresholdAmplitude(double thresholdDb);

}  // namespace ms
