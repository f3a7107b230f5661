#pragma once
// Sample data in every format the waveform reads, with the values a plain
// loop expects, and that plain loop itself.

#include <cstdint>
#include <string>
#include <vector>

#include "peaks/peak_summary.h"

namespace ms::test {

struct SampleFormatCase {
    const char* name;
    uint16_t tag;  // 1 PCM, 3 float
    uint16_t bits;
};

// 8-bit unsigned, 16/24/32-bit integer, 32/64-bit float.
const std::vector<SampleFormatCase>& AllSampleFormats();

// Frames of interleaved samples: the bytes as a file stores them and the
// value of each sample, computed here without the program's decoder.
struct GeneratedSamples {
    std::string Bytes;
    std::vector<double> Values;
};
GeneratedSamples GenerateSamples(const SampleFormatCase& format, uint32_t channels, uint64_t frames,
                                 uint32_t seed = 1);

// A whole WAV file of the samples in `format`.
std::string WavOf(const SampleFormatCase& format, uint32_t channels, const std::string& sampleBytes);

// Min, max and RMS of one channel over frames [first, end), by a plain loop.
PeakValues PlainPeaks(const std::vector<double>& values, uint32_t channels, uint32_t channel, uint64_t first,
                      uint64_t end);

// The frames Range() covers for a span: the fine blocks it touches, cut at `framesDone`.
struct FrameSpan {
    uint64_t First = 0;
    uint64_t End = 0;
};
FrameSpan BlocksTouched(uint64_t first, uint64_t count, uint64_t framesDone);

}  // namespace ms::test

namespace ms::test {

// Equal up to the rounding of decoding to floats and of summing squares.
void ExpectPeaksNear(const PeakValues& got, const PeakValues& want, const std::string& what);

// Every fine block, every coarse block and the whole of a complete summary
// against the plain loop over `values`.
void ExpectSummaryMatches(const PeakSummary& summary, const std::vector<double>& values, const std::string& what);

}  // namespace ms::test
