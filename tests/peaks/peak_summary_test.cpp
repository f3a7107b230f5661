/*
 * Feeds PeakSummary directly from memory, without files or jobs, and compares Range() with a plain
 * loop over the same values. AddInSlices plays the worker and hands over frames in uneven pieces,
 * so blocks get filled across several calls. Further tests cover spans that start or end inside a
 * block, requests outside the data, a summary that is only partly filled and a reader running
 * beside the writer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

#include "peak_fixtures.h"
#include "peaks/peak_summary.h"

namespace ms {
namespace {

using namespace ms::test;

constexpr uint64_t kFine = PeakSummary::kFineBlockFrames;
constexpr uint64_t kCoarse = PeakSummary::kCoarseBlockFrames;

// Samples generated in this format are already rounded to float, so turning them back into floats
// for AddFrames loses nothing.
const SampleFormatCase kFloats = {"32-bit float", 3, 32};

// Adds the values in slices of the given sizes, cycled, as a worker would.
void AddInSlices(PeakSummary& summary, const std::vector<double>& values, const std::vector<size_t>& slices,
                 uint64_t frames)
{
    const uint32_t channels = summary.Channels();
    std::vector<float> floats(values.begin(), values.end());
    uint64_t added = 0;
    // The last slice is cut to what is left: 256 frames in slices of 100 and 7 go in as 100, 7,
    // 100, 7 and 42. At least one size must be above zero, or `added` would stand still.
    for (size_t i = 0; added < frames; ++i) {
        const size_t slice = std::min<uint64_t>(slices[i % slices.size()], frames - added);
        // `added` counts frames while the array holds single samples, hence the factor.
        summary.AddFrames(floats.data() + added * channels, slice);
        added += slice;
    }
}

TEST(PeakSummaryTest, EveryBlockOfBothLevelsMatchesAPlainLoopAtTheLevelBoundaries)
{
    // Lengths sit just below, on and just above the block sizes, where an off-by-one would leave
    // out a frame or add an empty block. The slices vary from single frames to the whole recording
    // at once.
    const struct {
        uint64_t frames;
        uint32_t channels;
        std::vector<size_t> slices;
    } cases[] = {
        {1, 1, {1}},
        {255, 2, {255}},
        {256, 3, {100, 7}},
        {257, 5, {256}},
        {kCoarse - 1, 2, {4096}},
        {kCoarse, 6, {1, 255, 256, 257}},
        {kCoarse + 1, 8, {kCoarse}},
        {2 * kCoarse + 300, 9, {10000}},
        {3 * kCoarse - 100, 4, {3 * kCoarse}},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.frames) + " frames of " + std::to_string(c.channels) + " channels";
        const auto samples = GenerateSamples(kFloats, c.channels, c.frames, static_cast<uint32_t>(c.frames));
        PeakSummary summary(c.channels, c.frames);
        AddInSlices(summary, samples.Values, c.slices, c.frames);
        EXPECT_TRUE(summary.Complete()) << what;
        ExpectSummaryMatches(summary, samples.Values, what);
    }
}

// Range() answers in whole fine blocks, so the expected peaks are taken over the widened span and
// not the one asked for.
TEST(PeakSummaryTest, AnySpanCoversTheFineBlocksItTouches)
{
    const uint32_t channels = 2;
    const uint64_t total = 3 * kCoarse + 1234;
    const auto samples = GenerateSamples(kFloats, channels, total, 7);
    PeakSummary summary(channels, total);
    AddInSlices(summary, samples.Values, {total}, total);

    struct Span {
        uint64_t first, count;
    };
    // Includes spans within one fine block, across a coarse edge, with a whole coarse block
    // between two ragged ends, and reaching beyond the recording.
    std::vector<Span> spans = {
        {0, 1},         {255, 2},         {kCoarse - 1, 2},      {kCoarse, kCoarse},  {kCoarse - 300, kCoarse + 600},
        {1, total - 2}, {0, UINT64_MAX},  {total - 1, 1},        {total - 10, 1000},  {2 * kCoarse + 5, kCoarse * 9},
    };
    // A fixed seed draws the same spans on each run.
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        const uint64_t first = random() % total;
        // Odd rounds draw up to two coarse blocks and even rounds up to four fine ones, so long
        // and short spans both get tested. The 1 keeps the count above zero.
        spans.push_back({first, 1 + random() % (i % 2 ? kCoarse * 2 : 4 * kFine)});
    }
    for (const Span& s : spans) {
        const FrameSpan covered = BlocksTouched(s.first, s.count, total);
        for (uint32_t c = 0; c < channels; ++c)
            ExpectPeaksNear(summary.Range(c, s.first, s.count),
                            PlainPeaks(samples.Values, channels, c, covered.First, covered.End),
                            "span " + std::to_string(s.first) + "+" + std::to_string(s.count));
    }
}

TEST(PeakSummaryTest, NothingOutsideTheSamplesOrTheChannels)
{
    const auto samples = GenerateSamples(kFloats, 2, 1000, 5);
    PeakSummary summary(2, 1000);
    AddInSlices(summary, samples.Values, {1000}, 1000);
    // Such requests give zeros, not an error. In the third row first + count would wrap round to
    // 94 and so seem to end within the samples.
    const struct {
        const char* what;
        uint32_t channel;
        uint64_t first, count;
    } cases[] = {
        {"empty span", 0, 10, 0},
        {"past the end", 0, 1000, 50},
        {"far past the end", 1, UINT64_MAX - 5, 100},
        {"no such channel", 2, 0, 1000},
    };
    for (const auto& c : cases) {
        const PeakValues v = summary.Range(c.channel, c.first, c.count);
        EXPECT_EQ(v.Min, 0.0f) << c.what;
        EXPECT_EQ(v.Max, 0.0f) << c.what;
        EXPECT_EQ(v.Rms, 0.0f) << c.what;
    }
}

TEST(PeakSummaryTest, AHalfFilledSummaryShowsOnlyItsFinishedBlocks)
{
    const uint64_t total = 3 * kCoarse;
    const auto samples = GenerateSamples(kFloats, 1, total, 9);
    PeakSummary summary(1, total);
    const uint64_t added = kCoarse + 1000;  // inside a fine block of the second coarse block
    // Slices of 333 frames end at changing places inside the blocks.
    AddInSlices(summary, samples.Values, {333}, added);

    // Rounded down to whole fine blocks: the frames after this point were added but stay hidden
    // until their block is full.
    const uint64_t finished = added / kFine * kFine;
    EXPECT_EQ(summary.FramesDone(), finished);
    EXPECT_FALSE(summary.Complete());
    ExpectPeaksNear(summary.Range(0, 0, total), PlainPeaks(samples.Values, 1, 0, 0, finished), "whole file");
    // This coarse block isn't full yet, but the fine blocks finished inside it must already be
    // shown.
    ExpectPeaksNear(summary.Range(0, kCoarse, kCoarse), PlainPeaks(samples.Values, 1, 0, kCoarse, finished),
                    "the unfinished coarse block");
    EXPECT_EQ(summary.Range(0, finished, total).Max, 0.0f) << "the block being filled";
}

TEST(PeakSummaryTest, FramesBeyondTheTotalAreIgnored)
{
    const auto samples = GenerateSamples(kFloats, 2, 600, 4);
    PeakSummary summary(2, 500);
    AddInSlices(summary, samples.Values, {600}, 600);
    EXPECT_EQ(summary.FramesDone(), 500u);
    // 500 frames of two channels are the first 1000 values. The 100 extra frames must not have
    // changed the last block.
    ExpectSummaryMatches(summary, std::vector<double>(samples.Values.begin(), samples.Values.begin() + 1000),
                         "first 500 frames");
}

// Every sample of a block has the same value, different from its neighbours',
// so a reader can tell which block it was given.
float BlockValue(uint64_t block, uint32_t channel)
{
    // The remainder is 0 to 200, so values run from -1 to 1 in steps of 0.01: block 0 has -1 and
    // -0.97, block 1 has -0.93 and -0.90.
    return static_cast<float>((block * 7 + channel * 3) % 201) / 100.0f - 1.0f;
}

TEST(PeakSummaryTest, AReaderAlongsideTheWriterSeesOnlyFinishedBlocks)
{
    const uint32_t channels = 2;
    // The extra 77 frames make the recording end in the middle of a block.
    const uint64_t total = 40 * kCoarse + 77;
    PeakSummary summary(channels, total);
    std::thread writer([&summary] {
        std::vector<float> slice;
        for (uint64_t frame = 0; frame < total;) {
            const uint64_t frames = std::min<uint64_t>(4000, total - frame);
            slice.clear();
            for (uint64_t f = frame; f < frame + frames; ++f)
                for (uint32_t c = 0; c < channels; ++c) slice.push_back(BlockValue(f / kFine, c));
            summary.AddFrames(slice.data(), frames);
            frame += frames;
        }
    });
    uint64_t seen = 0;
    while (seen < total) {
        const uint64_t done = summary.FramesDone();
        ASSERT_GE(done, seen);
        // The count moves in whole fine blocks, except that the short last block is released when
        // the total is reached.
        ASSERT_TRUE(done % kFine == 0 || done == total) << done;
        seen = done;
        if (done == 0) continue;
        // Also skips the zero case above, where done - 1 would wrap. Subtracting 1 picks the block
        // that has just been finished, since `done` itself is the first frame after it.
        const uint64_t lastBlock = (done - 1) / kFine;
        for (uint32_t c = 0; c < channels; ++c) {
            const PeakValues last = summary.Range(c, lastBlock * kFine, kFine);
            ASSERT_EQ(last.Min, BlockValue(lastBlock, c)) << "block " << lastBlock;
            ASSERT_EQ(last.Max, BlockValue(lastBlock, c)) << "block " << lastBlock;
            // Asks for the whole recording while it is being filled. The pattern stays within -1
            // and 1, so anything beyond can't come from a finished block.
            const PeakValues whole = summary.Range(c, 0, total);
            ASSERT_GE(whole.Min, -1.0f);
            ASSERT_LE(whole.Max, 1.0f);
        }
    }
    // The writer uses `summary` by reference, so it has to end before the summary goes away.
    writer.join();
    EXPECT_TRUE(summary.Complete());
}

}  // namespace
}  // namespace ms
