#pragma once
// A long recording in miniature for the search of tracks at silences: four tracks of tones and
// noise between silences of known length over a noise floor at -70 dBFS, with the traps a real
// transfer holds. Made in code in any sample format the waveform reads.
//
//   0.0 s  2.5 s of floor                                  (a silence at the start)
//   2.5 s  track 1: tone, 12 s, with a 0.5 s dropout to digital zero 5 s in
//  14.5 s  3.0 s of floor
//  17.5 s  track 2: noise, 12 s, with 3 s of a tone peaking at -45 dBFS 4 s in
//  29.5 s  2.5 s of floor                                  (the shortest gap)
//  32.0 s  track 3: tone, 11 s, its last 3 s fading out into the gap
//  43.0 s  4.0 s of floor
//  47.0 s  track 4: noise in the last channel only, 10.5 s
//  57.5 s  2.5 s of floor, a 20 ms click, 2.2 s of floor     (two silences around a click)
// Each part starts at the nearest frame of its time.

#include <cstdint>
#include <string>
#include <vector>

namespace ms::test {

struct RecordingFormat {
    std::string name;
    uint16_t tag = 1;  // 1 integer PCM, 3 float
    uint16_t bits = 16;
    uint16_t channels = 2;
    uint32_t rate = 44100;
    enum class Container { Riff, Extensible, Rf64 } container = Container::Riff;
};

// Every sample format the waveform reads, in mono, stereo and six channels, plain, extensible
// and RF64, at `rate`.
std::vector<RecordingFormat> RecordingFormats(uint32_t rate);

struct KnownSpan {
    uint64_t Begin = 0;
    uint64_t End = 0;
};

struct TracksRecording {
    std::string Wav;
    uint64_t Frames = 0;
    // The first frame of each track's sound and the frame after its last; for the track that
    // fades out, where the fade's envelope falls below -50 dBFS.
    std::vector<KnownSpan> Tracks;
    // Every stretch below -50 dBFS at least 2 s long, in order: before, between and after the
    // tracks (two after the last, around the click).
    std::vector<KnownSpan> Silences;
};

TracksRecording MakeTracksRecording(const RecordingFormat& format);

// The same file as MakeTracksRecording's in `format`, around `samples` (already encoded).
std::string WavFileOf(const RecordingFormat& format, const std::string& samples);

}  // namespace ms::test
