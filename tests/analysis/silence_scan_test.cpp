// The silences are exact to the frame: against a plain loop over every frame, for signals of
// random runs of quiet and loud frames (loud ones often a single sample of one channel, some
// exactly at the threshold), at minimum silences on both sides of the search's shortcuts, fed in
// slices of any size, read from a file every frame or by probing, and found from the file's
// waveform summary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "analysis/silence_scan.h"
#include "analysis/silence_tracks.h"
#include "silence_expectations.h"
#include "temp_folder.h"
#include "tracks_recording.h"

namespace ms {
namespace {

using namespace ms::test;

constexpr double kThresholdDb = -50.0;

struct Signal {
    uint32_t channels = 0;
    std::vector<float> values;
    uint64_t Frames() const { return values.size() / channels; }
};

// Runs of quiet frames of every length from one frame to several blocks of the summary (or to
// `longestQuiet`), between runs of loud frames.
Signal RandomRuns(uint32_t channels, uint64_t frames, uint32_t seed, uint64_t longestQuiet = 3000)
{
    const float threshold = SilenceThresholdAmplitude(kThresholdDb);
    const float loudest_quiet = std::nextafter(threshold, 0.0f);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> quiet(-loudest_quiet, loudest_quiet);
    std::uniform_real_distribution<float> loud(threshold, 1.0f);
    const auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    Signal signal{channels, {}};
    while (signal.Frames() < frames) {
        const uint64_t quietRun = pick(4) == 0 ? 1 + pick(static_cast<uint32_t>(longestQuiet)) : 1 + pick(300);
        for (uint64_t f = 0; f < quietRun * channels; ++f)
            signal.values.push_back(pick(10) == 0 ? (pick(2) ? loudest_quiet : -loudest_quiet) : quiet(random));
        for (uint64_t f = 0, loudRun = 1 + pick(pick(2) ? 3 : 60); f < loudRun; ++f) {
            const uint32_t loudChannel = pick(channels);
            for (uint32_t c = 0; c < channels; ++c) {
                const float value = pick(8) == 0 ? threshold : loud(random);
                signal.values.push_back(c == loudChannel ? (pick(2) ? value : -value) : quiet(random));
            }
        }
    }
    signal.values.resize(frames * channels);
    return signal;
}

std::vector<FrameSpan> PlainSilences(const Signal& signal, uint64_t minSilence)
{
    const float threshold = SilenceThresholdAmplitude(kThresholdDb);
    std::vector<FrameSpan> silences;
    uint64_t runStart = 0;
    for (uint64_t frame = 0; frame <= signal.Frames(); ++frame) {
        bool silent = frame < signal.Frames();
        for (uint32_t c = 0; silent && c < signal.channels; ++c)
            silent = std::fabs(signal.values[frame * signal.channels + c]) < threshold;
        if (silent) continue;
        if (frame - runStart >= minSilence) silences.push_back({runStart, frame});
        runStart = frame + 1;
    }
    return silences;
}

std::string FloatSamples(const Signal& signal)
{
    std::string bytes(signal.values.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), signal.values.data(), bytes.size());
    return bytes;
}

SampleLayout FloatLayout(uint32_t channels)
{
    SampleLayout layout;
    layout.Kind = SampleLayout::Encoding::Float;
    layout.Channels = channels;
    layout.BitsPerSample = 32;
    layout.BytesPerFrame = 4 * channels;
    return layout;
}

const uint64_t kMinSilences[] = {1, 2, 100, 254, 255, 256, 257, 300, 510, 511, 512, 1000, 2500};

TEST(SilenceScanTest, FedInSlicesOfAnySizeItFindsWhatAPlainLoopFinds)
{
    for (uint32_t channels : {1u, 2u, 3u}) {
        const Signal signal = RandomRuns(channels, 200'000, channels);
        std::mt19937 slices(channels);
        for (uint64_t minSilence : kMinSilences) {
            SilenceScanner scanner(FloatLayout(channels), SilenceThresholdAmplitude(kThresholdDb), minSilence);
            const std::string bytes = FloatSamples(signal);
            for (uint64_t done = 0; done < signal.Frames();) {
                const uint64_t slice = std::min<uint64_t>(1 + slices() % 1000, signal.Frames() - done);
                scanner.Add(bytes.data() + done * channels * sizeof(float), slice);
                done += slice;
            }
            const std::vector<FrameSpan> want = PlainSilences(signal, minSilence);
            ASSERT_GT(want.size(), 5u) << minSilence;
            EXPECT_EQ(scanner.Finish(), want) << channels << " channels, minimum " << minSilence;
        }
    }
}

TEST(SilenceScanTest, FromTheFileAndFromItsSummaryTheSilencesAreThoseOfAPlainLoop)
{
    TempFolder folder;
    const std::string path = folder.File("runs.wav");
    for (uint32_t channels : {1u, 2u, 3u}) {
        // Not a whole number of blocks: the last block of the summary is a short one.
        const Signal signal = RandomRuns(channels, 300'077, 10 + channels);
        const RecordingFormat format{"float", 3, 32, static_cast<uint16_t>(channels), 48000};
        WriteFileBytes(path, WavFileOf(format, FloatSamples(signal)));
        const auto summary = SummaryOf(path);
        for (uint64_t minSilence : kMinSilences) {
            SilenceOptions options;
            options.ThresholdDb = kThresholdDb;
            options.MinSilenceFrames = minSilence;
            const std::string what = std::to_string(channels) + " channels, minimum " + std::to_string(minSilence);
            const SilenceSearch search = FindTracksAtSilences(path, options);
            EXPECT_EQ(search.Proposal.Silences, PlainSilences(signal, minSilence)) << what;
            ExpectSameSearch(FindTracksAtSilences(path, *summary, options), search, what + " (summary)");
        }
    }
}

TEST(SilenceScanTest, LongMinimumSilencesFoundByProbingAreThoseOfAPlainLoop)
{
    // Probes lie a minimum silence apart: runs of every length around that, some starting or
    // ending at a probe, and the file's edges.
    TempFolder folder;
    const std::string path = folder.File("long-runs.wav");
    for (uint32_t channels : {1u, 3u}) {
        const Signal signal = RandomRuns(channels, 2'000'003, 20 + channels, 150'000);
        WriteFileBytes(path, WavFileOf({"float", 3, 32, static_cast<uint16_t>(channels), 48000}, FloatSamples(signal)));
        const auto summary = SummaryOf(path);
        for (uint64_t minSilence : {21'846, 32'768, 40'000, 65'536, 100'000}) {
            SilenceOptions options;
            options.ThresholdDb = kThresholdDb;
            options.MinSilenceFrames = minSilence;
            const std::string what = std::to_string(channels) + " channels, minimum " + std::to_string(minSilence);
            const std::vector<FrameSpan> want = PlainSilences(signal, minSilence);
            ASSERT_GT(want.size(), 2u) << what;
            const SilenceSearch search = FindTracksAtSilences(path, options);
            EXPECT_EQ(search.Proposal.Silences, want) << what;
            ExpectSameSearch(FindTracksAtSilences(path, *summary, options), search, what + " (summary)");
        }
    }
}

TEST(SilenceScanTest, SilencesThatFillNoWholeBlockAreFoundAtTheirLengthExactly)
{
    // A quiet run of 254 frames between the first and last frame of one block of 256 frames, and
    // one of 510 frames over the edge of two loud blocks, then a long silence.
    Signal signal{1, std::vector<float>(5000, 0.0f)};
    for (uint64_t loud : {0, 255, 256, 767, 4000}) signal.values[loud] = 0.5f;
    TempFolder folder;
    const std::string path = folder.File("edges.wav");
    WriteFileBytes(path, WavFileOf({"float", 3, 32, 1, 48000}, FloatSamples(signal)));
    const auto summary = SummaryOf(path);
    const struct {
        uint64_t minSilence;
        std::vector<FrameSpan> silences;
    } cases[] = {
        {254, {{1, 255}, {257, 767}, {768, 4000}, {4001, 5000}}},
        {255, {{257, 767}, {768, 4000}, {4001, 5000}}},
        {510, {{257, 767}, {768, 4000}, {4001, 5000}}},
        {511, {{768, 4000}, {4001, 5000}}},
    };
    for (const auto& c : cases) {
        SilenceOptions options;
        options.ThresholdDb = kThresholdDb;
        options.MinSilenceFrames = c.minSilence;
        EXPECT_EQ(PlainSilences(signal, c.minSilence), c.silences) << c.minSilence;
        EXPECT_EQ(FindTracksAtSilences(path, options).Proposal.Silences, c.silences) << c.minSilence;
        EXPECT_EQ(FindTracksAtSilences(path, *summary, options).Proposal.Silences, c.silences) << c.minSilence;
    }
}

TEST(SilenceScanTest, SilencesAtTheFilesEdgesReachThem)
{
    // Silent from the first frame and to the last, with one loud sample between.
    Signal signal{1, std::vector<float>(1000, 0.0f)};
    signal.values[600] = 0.5f;
    SilenceScanner scanner(FloatLayout(1), SilenceThresholdAmplitude(kThresholdDb), 300);
    scanner.Add(FloatSamples(signal).data(), signal.Frames());
    EXPECT_EQ(scanner.Finish(), (std::vector<FrameSpan>{{0, 600}, {601, 1000}}));
}

}  // namespace
}  // namespace ms
