/*
 * Runs PeakJob on real files in a temporary folder and checks the summary, the error text and how
 * the job stops. The job fills its summary while the test goes on, so tests either wait for
 * Finished() or watch FramesDone(). Short files are compared with generated values. Long ones hold
 * a pattern that can be worked out from the block number, so nothing has to be kept. The last test
 * reads decoded frames straight through SampleReader.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "peak_fixtures.h"
#include "peaks/peak_job.h"
#include "riff/ds64.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

constexpr uint64_t kFine = PeakSummary::kFineBlockFrames;
constexpr uint64_t kCoarse = PeakSummary::kCoarseBlockFrames;

void WaitUntilFinished(const PeakJob& job)
{
    while (!job.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Summarises the file and checks the summary against the sample values.
void ExpectFileSummarised(const std::string& path, const std::vector<double>& values, const std::string& what)
{
    // The job ends with this function, so a caller may overwrite the file for its next case.
    PeakJob job(path);
    WaitUntilFinished(job);
    EXPECT_EQ(job.Error(), "") << what;
    // Stops here without a summary, since the lines below dereference it. It leaves this helper
    // only, and the calling test goes on with its next case.
    ASSERT_TRUE(job.Summary()) << what;
    EXPECT_EQ(job.Summary()->TotalFrames(), values.size() / job.Layout().Channels) << what;
    ExpectSummaryMatches(*job.Summary(), values, what);
}

TEST(PeakJobTest, EverySampleFormatInAFileIsSummarisedAsAPlainLoopSeesIt)
{
    TempFolder folder;
    const std::string path = folder.File("f.wav");
    for (const auto& format : AllSampleFormats()) {
        for (uint32_t channels : {1u, 2u, 3u}) {
            // The extra 300 frames leave a second coarse block partly filled. Using the channel
            // count as seed gives each round different data.
            const auto samples = GenerateSamples(format, channels, kCoarse + 300, channels);
            WriteFileBytes(path, WavOf(format, channels, samples.Bytes));
            ExpectFileSummarised(path, samples.Values,
                                 std::string(format.name) + ", " + std::to_string(channels) + " channels");
        }
    }
}

// The two cases differ in the format named inside the extension, which has to decide between
// integer and float decoding.
TEST(PeakJobTest, ExtensibleFilesAreSummarisedByTheirSubFormat)
{
    TempFolder folder;
    const std::string path = folder.File("f.wav");
    for (const SampleFormatCase format : {SampleFormatCase{"PCM", 1, 24}, SampleFormatCase{"float", 3, 32}}) {
        const auto samples = GenerateSamples(format, 4, 3000, 2);
        WriteFileBytes(path, WavBuilder().Add(ExtensibleFmtChunk(4, format.bits, format.tag)).Data(samples.Bytes).Build());
        ExpectFileSummarised(path, samples.Values, std::string("extensible ") + format.name);
    }
}

// The header's size is larger than the file, so the frame count has to come from the bytes
// present: 280000 bytes of 16-bit stereo are 70000 frames.
TEST(PeakJobTest, ADataChunkThatClaimsMoreThanTheFileHoldsShowsWhatIsThere)
{
    TempFolder folder;
    const std::string path = folder.File("cut.wav");
    const SampleFormatCase format{"16-bit", 1, 16};
    const auto samples = GenerateSamples(format, 2, 70000, 8);
    // The RIFF case has one byte too many, which is less than a frame and must be dropped. In the
    // RF64 case the 32-bit size is all ones and the real field, claiming 8 GiB, is in `ds64`.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"RIFF", WavBuilder().Fmt().Add(ChunkWithSize("data", 0x7FFFFFF0, samples.Bytes + "\x01")).Build()},
        {"RF64", "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", RenderDs64(0xFFFFFFFFull, 1ull << 33, 0)) +
                     FmtChunk() + "data" + Le32(0xFFFFFFFF) + samples.Bytes},
    };
    for (const auto& c : cases) {
        WriteFileBytes(path, c.bytes);
        ExpectFileSummarised(path, samples.Values, c.what);
    }
}

TEST(PeakJobTest, AFileWithoutShowableSamplesGivesNoSummaryAndAMessageNamingIt)
{
    TempFolder folder;
    const struct {
        const char* what;
        std::string bytes;  // none: the file does not exist
        const char* says;
    } cases[] = {
        {"missing", "", "Can't open WAV file '"},
        {"not a WAV file", "plain text, not RIFF at all", "invalid WAV file header"},
        {"ADPCM", WavBuilder().Fmt({.tag = 2, .bits = 4}).Data(SampleBytes(64)).Build(), "sample format is not supported"},
        {"no samples", WavBuilder().Fmt().Data("").Build(), "holds no samples"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File(std::string(c.what) + ".wav");
        // An empty string leaves the file unwritten, and each case has its own file name, so the
        // missing file really is missing.
        if (!c.bytes.empty()) WriteFileBytes(path, c.bytes);
        PeakJob job(path);
        // Checked without waiting: these failures are known by the time the constructor returns.
        EXPECT_TRUE(job.Finished()) << c.what;
        EXPECT_FALSE(job.Summary()) << c.what;
        EXPECT_NE(job.Error().find(c.says), std::string::npos) << c.what << ": " << job.Error();
        EXPECT_NE(job.Error().find("'" + path + "'"), std::string::npos) << c.what << ": " << job.Error();
    }
}

// 16-bit stereo where every sample of a fine block holds the same value, so a
// block can be checked without keeping the file's samples.
int16_t PatternValue(uint64_t block, uint32_t channel)
{
    // Values run from -30000 to 29999 and so fit 16 bits. Block 0 holds -30000 and -29000, block 1
    // holds -29963 and -28963, so data taken from a neighbouring block or the other channel shows
    // up.
    return static_cast<int16_t>((block * 37 + channel * 1000) % 60000 - 30000);
}

// Writes block by block to avoid building 64 MiB in memory. `frames` must be a multiple of kFine,
// because whole blocks are written while the header counts each frame.
std::string WritePatternedWav(const std::string& path, uint64_t frames)
{
    const uint64_t dataBytes = frames * 4;
    // The RIFF size counts "WAVE" (4), the fmt chunk with its header (24), the data header (8) and
    // the samples. The data header is added by hand, as its samples follow later.
    const std::string head = WavBuilder().Fmt().RiffSize(static_cast<uint32_t>(4 + 24 + 8 + dataBytes)).Build() +
                             "data" + Le32(static_cast<uint32_t>(dataBytes));
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block(kFine * 4, '\0');
    for (uint64_t b = 0; b < frames / kFine; ++b) {
        for (uint64_t f = 0; f < kFine; ++f)
            for (uint32_t c = 0; c < 2; ++c) {
                // Going through an unsigned type makes the shift give the plain high byte: -30000
                // is 0x8AD0 and is stored as D0 8A.
                const auto v = static_cast<uint16_t>(PatternValue(b, c));
                block[f * 4 + c * 2] = static_cast<char>(v & 0xFF);
                block[f * 4 + c * 2 + 1] = static_cast<char>(v >> 8);
            }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    return path;
}

// Every block the summary claims holds what the file holds there.
void ExpectOnlyWrittenBlocksClaimed(const PeakSummary& summary)
{
    const uint64_t done = summary.FramesDone();
    for (uint64_t b = 0; b < done / kFine; ++b)
        for (uint32_t c = 0; c < 2; ++c) {
            // Dividing a 16-bit value by 32768 is exact in a float, so the checks below need no
            // tolerance.
            const float expected = PatternValue(b, c) / 32768.0f;
            const PeakValues v = summary.Range(c, b * kFine, kFine);
            ASSERT_EQ(v.Min, expected) << "block " << b;
            ASSERT_EQ(v.Max, expected) << "block " << b;
        }
}

constexpr uint64_t kLongFileFrames = 16ull << 20;  // 64 MiB of samples

// Depends on the file being long enough that the job is still reading when the scope below closes.
TEST(PeakJobTest, DestroyingTheJobHalfWayStopsItAndTheHeldSummaryStaysConsistent)
{
    TempFolder folder;
    const std::string path = WritePatternedWav(folder.File("long.wav"), kLongFileFrames);
    // Declared outside the scope so that the shared summary outlives the job.
    std::shared_ptr<const PeakSummary> held;
    {
        PeakJob job(path);
        // The summary is there as soon as the job is built. The loop below then waits for the
        // first finished block, so the job is stopped in the middle of its work.
        held = job.Summary();
        ASSERT_TRUE(held);
        while (held->FramesDone() == 0) std::this_thread::yield();
    }
    const uint64_t done = held->FramesDone();
    EXPECT_LT(done, kLongFileFrames) << "the job ran to the end instead of stopping";
    EXPECT_FALSE(held->Complete());
    ExpectOnlyWrittenBlocksClaimed(*held);
    // The count is read again after the block checks, which gives a thread that was still writing
    // time to be noticed.
    EXPECT_EQ(held->FramesDone(), done) << "written to after the job was gone";
}

TEST(PeakJobTest, AFileCutWhileItIsReadStopsWithAMessageAndKeepsWhatWasRead)
{
    TempFolder folder;
    const std::string path = WritePatternedWav(folder.File("shrinking.wav"), kLongFileFrames);
    PeakJob job(path);
    // The job has already sized its summary from the full file, so cutting it to 1 MiB makes a
    // later read fail. What was summarised before that must remain usable.
    ASSERT_EQ(::truncate(path.c_str(), 1 << 20), 0);
    WaitUntilFinished(job);
    EXPECT_EQ(job.Error(), "Can't read the samples of WAV file '" + path + "'.");
    ASSERT_TRUE(job.Summary());
    EXPECT_FALSE(job.Summary()->Complete());
    ExpectOnlyWrittenBlocksClaimed(*job.Summary());
}

TEST(PeakJobTest, TheSampleReaderGivesTheDecodedFramesUpToTheEnd)
{
    TempFolder folder;
    const std::string path = folder.File("f.wav");
    const SampleFormatCase format{"24-bit", 1, 24};
    const auto samples = GenerateSamples(format, 3, 500, 6);
    WriteFileBytes(path, WavOf(format, 3, samples.Bytes));
    const SampleReader reader(path);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Layout().FrameCount, 500u);
    // A read across the end is cut short: 50 frames from 490 deliver 10. In the last row first +
    // count would wrap round to 3, yet nothing may be delivered.
    const struct {
        uint64_t first;
        size_t count, delivered;
    } cases[] = {{0, 10, 10}, {123, 77, 77}, {490, 50, 10}, {500, 5, 0}, {UINT64_MAX - 1, 5, 0}};
    for (const auto& c : cases) {
        // 99 lies far outside the sample range, so a sample that was counted but not written fails
        // the comparison.
        std::vector<float> out(c.count * 3, 99.0f);
        ASSERT_EQ(reader.Read(c.first, c.count, out.data()), c.delivered) << c.first;
        for (size_t i = 0; i < c.delivered * 3; ++i)
            ASSERT_NEAR(out[i], samples.Values[c.first * 3 + i], 1e-6) << c.first << " sample " << i;
    }
    WriteFileBytes(path, "not a WAV file");
    EXPECT_FALSE(SampleReader(path).IsOpen());
    // A reader that isn't open delivers no frames, so the null buffer is not needed.
    EXPECT_EQ(SampleReader(path).Read(0, 1, nullptr), 0u);
}

}  // namespace
}  // namespace ms
