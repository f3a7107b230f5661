/*
 * Turns a WAV header into a SampleLayout and uses that layout to convert raw sample bytes into
 * floats. ReadSampleLayout accepts only the tag and bit-depth pairs EncodingOf knows, which is why
 * DecodeFrames can pick a loop from Kind and BitsPerSample without an error path. The decoders
 * take a count of samples, not frames, and scale integers by a power of two so that the most
 * negative value becomes -1.
 */
#include "peaks/sample_format.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "riff/wav_header.h"

namespace ms {
namespace {

// PCM of 8 bits is stored unsigned and wider PCM signed, so the bit depth decides the encoding as
// well as the width.
std::optional<SampleLayout::Encoding> EncodingOf(uint16_t tag, uint32_t bits)
{
    using Encoding = SampleLayout::Encoding;
    if (tag == kWaveFormatPcm && bits == 8) return Encoding::UnsignedInt8;
    if (tag == kWaveFormatPcm && (bits == 16 || bits == 24 || bits == 32)) return Encoding::SignedInt;
    if (tag == kWaveFormatIeeeFloat && (bits == 32 || bits == 64)) return Encoding::Float;
    return std::nullopt;
}

// Lets a failing check report and return in one statement; `problem` may be null.
std::optional<SampleLayout> Fail(SampleLayoutProblem why, SampleLayoutProblem* problem)
{
    if (problem) *problem = why;
    return std::nullopt;
}

}  // namespace

std::optional<SampleLayout> ReadSampleLayout(const ByteSource& source, SampleLayoutProblem* problem)
{
    WavHeader header;
    const WavHeaderProblem headerProblem = ReadWavFormat(source, header);
    if (headerProblem == WavHeaderProblem::UnsupportedFormat) return Fail(SampleLayoutProblem::UnshownFormat, problem);
    if (headerProblem != WavHeaderProblem::None) return Fail(SampleLayoutProblem::NotWav, problem);
    // Goes by SampleFormat rather than the record's own tag, since an extensible header names PCM
    // or float in its sub-format.
    const auto encoding = EncodingOf(header.SampleFormat, header.Format.BitsPerSample);
    if (!encoding) return Fail(SampleLayoutProblem::UnshownFormat, problem);

    SampleLayout layout;
    layout.Kind = *encoding;
    layout.Channels = header.Format.Channels;
    layout.BitsPerSample = header.Format.BitsPerSample;
    layout.BytesPerFrame = BytesPerFrame(header.Format);
    layout.SampleRate = header.Format.SamplesPerSec;
    const WavDataExtent extent = ComputeDataExtent(header, source.Size());
    layout.DataOffset = extent.DataOffset;
    // Integer division drops a trailing partial frame: 1003 bytes of 4-byte frames give 250.
    layout.FrameCount = extent.SampleBytes() / layout.BytesPerFrame;
    if (layout.FrameCount == 0) return Fail(SampleLayoutProblem::NoSamples, problem);
    if (problem) *problem = SampleLayoutProblem::None;
    return layout;
}

std::string SampleLayoutProblemText(SampleLayoutProblem problem)
{
    switch (problem) {
    case SampleLayoutProblem::NotWav: return "invalid WAV file header.";
    case SampleLayoutProblem::UnshownFormat: return "its sample format is not supported.";
    case SampleLayoutProblem::NoSamples: return "it holds no samples.";
    case SampleLayoutProblem::None: break;
    }
    return {};
}

namespace {

// One loop per format, so the compiler can vectorise each and no sample
// pays for a decision about the format.
void DecodeUnsigned8(const char* bytes, size_t count, float* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    // The midpoint is 128: byte 0 gives -1, 128 gives 0 and 255 gives 0.9921875.
    for (size_t i = 0; i < count; ++i) out[i] = (static_cast<float>(in[i]) - 128.0f) * (1.0f / 128.0f);
}

void DecodeInt16(const char* bytes, size_t count, float* out)
{
    for (size_t i = 0; i < count; ++i) {
        int16_t v;
        // Copied because the bytes need not be aligned for int16_t. A value of 16384 decodes to
        // 0.5.
        std::memcpy(&v, bytes + 2 * i, 2);
        out[i] = static_cast<float>(v) * (1.0f / 32768.0f);
    }
}

void DecodeInt24(const char* bytes, size_t count, float* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        // The three bytes fill the top of the word, so the sample's sign bit becomes bit 31 and
        // needs no extension; the scale is therefore the one for 32 bits. Bytes 00 00 40 make
        // 0x40000000, which is 0.5.
        const uint32_t raw = uint32_t{in[3 * i]} << 8 | uint32_t{in[3 * i + 1]} << 16 | uint32_t{in[3 * i + 2]} << 24;
        out[i] = static_cast<float>(static_cast<int32_t>(raw)) * (1.0f / 2147483648.0f);
    }
}

void DecodeInt32(const char* bytes, size_t count, float* out)
{
    for (size_t i = 0; i < count; ++i) {
        int32_t v;
        std::memcpy(&v, bytes + 4 * i, 4);
        // A float keeps 24 significant bits, so large values are rounded: 2147483647 becomes
        // exactly 1.0.
        out[i] = static_cast<float>(v) * (1.0f / 2147483648.0f);
    }
}

// Float files may hold levels above full scale, but a value far beyond any
// real level is garbage whose square would overflow the sums of squares.
constexpr float kLargestFloatSample = 1e9f;

// NaN fails the first comparison as well as infinity does.
inline float ShownFloat(float v)
{
    // The clamp below would not do alone: it would turn infinity into the limit and let NaN
    // through, as NaN fails both of its comparisons.
    const float finite = std::fabs(v) <= FLT_MAX ? v : 0.0f;
    return finite < -kLargestFloatSample ? -kLargestFloatSample
                                         : (finite > kLargestFloatSample ? kLargestFloatSample : finite);
}

void DecodeFloat32(const char* bytes, size_t count, float* out)
{
    for (size_t i = 0; i < count; ++i) {
        float v;
        std::memcpy(&v, bytes + 4 * i, 4);
        out[i] = ShownFloat(v);
    }
}

void DecodeFloat64(const char* bytes, size_t count, float* out)
{
    for (size_t i = 0; i < count; ++i) {
        double v;
        std::memcpy(&v, bytes + 8 * i, 8);
        out[i] = ShownFloat(static_cast<float>(v));
    }
}

}  // namespace

// `out` must have room for frames × Channels floats. The last return of each kind stands for 32
// bits, the one width left of those EncodingOf admits.
void DecodeFrames(const SampleLayout& layout, const char* bytes, size_t frames, float* out)
{
    const size_t count = frames * layout.Channels;
    switch (layout.Kind) {
    case SampleLayout::Encoding::UnsignedInt8: return DecodeUnsigned8(bytes, count, out);
    case SampleLayout::Encoding::SignedInt:
        if (layout.BitsPerSample == 16) return DecodeInt16(bytes, count, out);
        if (layout.BitsPerSample == 24) return DecodeInt24(bytes, count, out);
        return DecodeInt32(bytes, count, out);
    case SampleLayout::Encoding::Float:
        if (layout.BitsPerSample == 64) return DecodeFloat64(bytes, count, out);
        return DecodeFloat32(bytes, count, out);
    }
}

}  // namespace ms
