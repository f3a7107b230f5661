// Arbitrary bytes as a WAV file for the waveform: finding the sample layout,
// decoding every frame and summarising them never crashes, and the summary
// claims exactly the frames the bytes hold, each value a finite number. The
// search for silences over the same frames finds ordered, separate stretches
// inside them, each at least the minimum long.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "analysis/silence_scan.h"
#include "peaks/peak_summary.h"
#include "peaks/sample_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ms::MemoryByteSource source(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto layout = ms::ReadSampleLayout(source);
    if (!layout) return 0;
    if (layout->DataOffset + layout->FrameCount * layout->BytesPerFrame > size) std::abort();
    ms::PeakSummary summary(layout->Channels, layout->FrameCount);
    std::vector<float> samples(size_t{layout->Channels});
    for (uint64_t frame = 0; frame < layout->FrameCount; ++frame) {
        const auto* bytes = reinterpret_cast<const char*>(data) + layout->DataOffset + frame * layout->BytesPerFrame;
        ms::DecodeFrames(*layout, bytes, 1, samples.data());
        summary.AddFrames(samples.data(), 1);
    }
    if (!summary.Complete()) std::abort();
    for (uint32_t c = 0; c < layout->Channels; ++c) {
        const ms::PeakValues all = summary.Range(c, 0, layout->FrameCount);
        if (!std::isfinite(all.Min) || !std::isfinite(all.Max) || !std::isfinite(all.Rms)) std::abort();
    }
    const auto* sampleBytes = reinterpret_cast<const char*>(data) + layout->DataOffset;
    for (uint64_t minSilence : {1, 300}) {
        ms::SilenceScanner scanner(*layout, 0.01f, minSilence);
        scanner.Add(sampleBytes, layout->FrameCount);
        uint64_t end = 0;
        for (const ms::FrameSpan& silence : scanner.Finish()) {
            if (silence.Begin < end || silence.Length() < minSilence || silence.End > layout->FrameCount) std::abort();
            end = silence.End + 1;
        }
    }
    return 0;
}
