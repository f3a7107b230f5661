/*
 * Makes random samples together with their expected values, and works out peaks the slow way to
 * hold against a PeakSummary. GenerateSamples draws one sample at a time, adding its stored bytes
 * to one buffer and its value to another, so the two stay in step. WavOf turns the bytes into a
 * file, while PlainPeaks and ExpectSummaryMatches work on the values. Values are interleaved: a
 * sample sits at frame * channels + channel.
 */
#include "peak_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "wav_builder.h"

namespace ms::test {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SampleFormatCase>& AllSampleFormats()
{
    static const std::vector<SampleFormatCase> formats = {
        {"8-bit unsigned", 1, 8},  {"16-bit integer", 1, 16}, {"24-bit integer", 1, 24},
        {"32-bit integer", 1, 32}, {"32-bit float", 3, 32},   {"64-bit float", 3, 64},
    };
    return formats;
}

namespace {

// Lowest byte first, with everything above `bytes` dropped: 0x8000 in two bytes becomes 00 80.
void AppendLittleEndian(std::string& out, uint64_t raw, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((raw >> (8 * i)) & 0xFF));
}

// One sample: its stored bytes and its value. Integers cover their whole range
// (the extremes included); floats stray a little past full scale as real
// files do.
double AppendSample(const SampleFormatCase& format, std::mt19937& random, std::string& out)
{
    if (format.tag == 3) {
        const double value = std::uniform_real_distribution<double>(-1.25, 1.25)(random);
        if (format.bits == 64) {
            uint64_t raw;
            std::memcpy(&raw, &value, 8);
            AppendLittleEndian(out, raw, 8);
            return value;
        }
        // The expected value is the rounded float, not the drawn double, because the float is what
        // the file holds.
        const auto single = static_cast<float>(value);
        uint32_t raw;
        std::memcpy(&raw, &single, 4);
        AppendLittleEndian(out, raw, 4);
        return single;
    }
    if (format.bits == 8) {
        const auto raw = static_cast<uint8_t>(random());
        out.push_back(static_cast<char>(raw));
        // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
        return (raw - 128.0) / 128.0;
    }
    // For 16 bits this is 32768, giving the range -32768 to 32767. The shift is done in 64 bits
    // because 1 << 31 does not fit a 32-bit int.
    const int64_t full = int64_t{1} << (format.bits - 1);
    const int64_t value = std::uniform_int_distribution<int64_t>(-full, full - 1)(random);
    // The cast keeps the two's complement pattern, so cutting it to the sample's width stores
    // negatives correctly: -1 in 24 bits is FF FF FF.
    AppendLittleEndian(out, static_cast<uint64_t>(value), format.bits / 8);
    return static_cast<double>(value) / static_cast<double>(full);
}

}  // namespace

// The same seed and arguments give the same samples again, so a failure can be repeated.
GeneratedSamples GenerateSamples(const SampleFormatCase& format, uint32_t channels, uint64_t frames, uint32_t seed)
{
    std::mt19937 random(seed);
    GeneratedSamples samples;
    samples.Values.reserve(frames * channels);
    samples.Bytes.reserve(frames * channels * (format.bits / 8));
    for (uint64_t i = 0; i < frames * channels; ++i) samples.Values.push_back(AppendSample(format, random, samples.Bytes));
    return samples;
}

std::string ExtensibleFmtChunk(uint16_t channels, uint16_t bits, uint16_t subFormat)
{
    return ExtensibleFmtChunk({.channels = channels, .rate = 48000, .bits = bits, .validBits = bits, .subFormat = subFormat});
}

std::string WavOf(const SampleFormatCase& format, uint32_t channels, const std::string& sampleBytes)
{
    return WavBuilder()
        .Fmt({.tag = format.tag, .channels = static_cast<uint16_t>(channels), .rate = 48000, .bits = format.bits})
        .Data(sampleBytes)
        .Build();
}

PeakValues PlainPeaks(const std::vector<double>& values, uint32_t channels, uint32_t channel, uint64_t first,
                      uint64_t end)
{
    if (first >= end) return {};
    // Starting from the infinities lets the first sample replace both limits, even when all
    // samples share one sign.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    double squares = 0.0;
    for (uint64_t frame = first; frame < end; ++frame) {
        const double v = values[frame * channels + channel];
        low = std::min(low, v);
        high = std::max(high, v);
        squares += v * v;
    }
    return {static_cast<float>(low), static_cast<float>(high),
            static_cast<float>(std::sqrt(squares / static_cast<double>(end - first)))};
}

// Rounds the start down and the end up to whole fine blocks. If a block were 256 frames, frames
// 300 to 309 would give 256 to 512, cut at `framesDone`.
FrameSpan BlocksTouched(uint64_t first, uint64_t count, uint64_t framesDone)
{
    constexpr uint64_t block = PeakSummary::kFineBlockFrames;
    if (count == 0 || first >= framesDone) return {};
    const uint64_t end = std::min(framesDone, first + count);
    return {first / block * block, std::min(framesDone, (end + block - 1) / block * block)};
}

}  // namespace ms::test

#include <gtest/gtest.h>

namespace ms::test {

void ExpectPeaksNear(const PeakValues& got, const PeakValues& want, const std::string& what)
{
    EXPECT_NEAR(got.Min, want.Min, 1e-6) << what;
    EXPECT_NEAR(got.Max, want.Max, 1e-6) << what;
    // The allowance grows with the level above 1: an RMS of 1.2 may be off by 1.2e-5.
    EXPECT_NEAR(got.Rms, want.Rms, 1e-5 * std::max(1.0f, want.Rms)) << what;
}

void ExpectSummaryMatches(const PeakSummary& summary, const std::vector<double>& values, const std::string& what)
{
    const uint32_t channels = summary.Channels();
    const uint64_t total = summary.TotalFrames();
    ASSERT_EQ(summary.FramesDone(), total) << what;
    // Using the total as a block size makes the last round a single comparison of the whole
    // recording.
    for (uint64_t size : {uint64_t{PeakSummary::kFineBlockFrames}, uint64_t{PeakSummary::kCoarseBlockFrames}, total}) {
        for (uint64_t first = 0; first < total; first += size) {
            const uint64_t end = std::min(total, first + size);
            for (uint32_t c = 0; c < channels; ++c) {
                // Range() gets the full block size even for a short last block, so its cut at the
                // end is tested too.
                ExpectPeaksNear(summary.Range(c, first, size), PlainPeaks(values, channels, c, first, end),
                                what + ", channel " + std::to_string(c) + ", frames " + std::to_string(first) + ".." +
                                    std::to_string(end));
                // One wrong block is enough; otherwise a broken summary would print a failure for
                // each block and channel.
                if (testing::Test::HasFailure()) return;
            }
        }
    }
}

}  // namespace ms::test
