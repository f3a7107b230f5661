#pragma once
// How the sample bytes of a WAV file turn into numbers: every format the
// waveform shows (8-bit unsigned, 16/24/32-bit integer, 32/64-bit float, any
// channel count, WAVE_FORMAT_EXTENSIBLE with a PCM or float sub-format).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "riff/byte_source.h"

namespace ms {

struct SampleLayout {
    enum class Encoding { UnsignedInt8, SignedInt, Float };
    Encoding Kind = Encoding::SignedInt;
    uint32_t Channels = 0;
    uint32_t BitsPerSample = 0;
    uint32_t BytesPerFrame = 0;
    uint32_t SampleRate = 0;
    uint64_t DataOffset = 0;
    // Whole frames the file holds of the declared sample data.
    uint64_t FrameCount = 0;
};

// Why a file has no layout, for the message that names the file.
enum class SampleLayoutProblem { None, NotWav, UnshownFormat, NoSamples };

// The layout of a WAV file's samples, or nothing when it is no WAV file, its
// samples are in a format the strip cannot show, or it holds no whole frame;
// `problem` (when given) says which.
std::optional<SampleLayout> ReadSampleLayout(const ByteSource& source, SampleLayoutProblem* problem = nullptr);

// Why the file has no layout, as the end of a message that names the file ("invalid WAV file
// header."); empty for None.
std::string SampleLayoutProblemText(SampleLayoutProblem problem);

// Decodes `frames` whole frames of `bytes` into interleaved floats (-1..1).
// A float sample that is not a finite number decodes as 0, and one beyond
// +-1e9 as that limit, so every value drawn from it, sums of squares
// included, stays finite.
void DecodeFrames(const SampleLayout& layout, const char* bytes, size_t frames, float* out);

}  // namespace ms
