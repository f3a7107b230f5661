// libsndfile and hardware samplers store the `cue ` chunk (and a `LIST`/`adtl`) before the sample
// data. Such cues are read, and a write hides them in place so no reader keeps seeing old markers.
#include <gtest/gtest.h>

#include <sndfile.h>

#include "riff/wav_cue_file.h"
#include "cue_expectations.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// A file written by libsndfile itself, with three cue points set through its own interface.
void WriteWithLibsndfile(const std::string& path, const std::vector<uint32_t>& offsets)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // SF_CUES has room for 100 points, so `offsets` must not be longer.
    SF_CUES cues{};
    cues.cue_count = static_cast<uint32_t>(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        cues.cue_points[i].indx = static_cast<int32_t>(i + 1);
        cues.cue_points[i].position = offsets[i];
        cues.cue_points[i].fcc_chunk = 0x61746164;  // "data"
        cues.cue_points[i].sample_offset = offsets[i];
    }
    // The cues have to be set before the first sample is written; that is what puts the `cue `
    // chunk ahead of the data.
    ASSERT_EQ(sf_command(file, SFC_SET_CUE, &cues, sizeof cues), SF_TRUE);
    std::vector<short> samples(2 * 44100, 1000);
    // sf_write_short counts single samples, not frames: 88200 shorts are 44100 stereo frames,
    // enough to hold the last cue at 30000.
    ASSERT_EQ(sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size())),
              static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

std::vector<uint32_t> LibsndfileCueOffsets(const std::string& path)
{
    // libsndfile expects a zero format when it opens a file for reading, so the struct is cleared.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr);
    // A gtest ASSERT cannot be used in a function that returns a value. The failure is recorded
    // above, and the empty list keeps the null handle from being used.
    if (!file) return {};
    SF_CUES cues{};
    std::vector<uint32_t> offsets;
    // A file without cues makes the command fail, which gives an empty list.
    if (sf_command(file, SFC_GET_CUE, &cues, sizeof cues) == SF_TRUE)
        for (uint32_t i = 0; i < cues.cue_count; ++i) offsets.push_back(cues.cue_points[i].sample_offset);
    sf_close(file);
    return offsets;
}

TEST(CueBeforeDataTest, FileWrittenByLibsndfileReadsAndIsReplacedForEveryReader)
{
    TempFolder folder;
    const std::string path = folder.File("sndfile.wav");
    WriteWithLibsndfile(path, {100, 2000, 30000});
    WavCueFile file(path);
    const WavCueReadResult layout = file.Read({.MaxCues = 1000});
    ASSERT_FALSE(layout.Error);
    ASSERT_EQ(layout.Cues.size(), 3u);
    EXPECT_EQ(layout.Cues[1].Begin, 2000);

    std::vector<CUEARRAY> cues{CueOf(5, 0, "first", "", "rgn")};
    // A write replaces the whole set of cues, so the ones read before are passed again to keep
    // them.
    cues.insert(cues.end(), layout.Cues.begin(), layout.Cues.end());
    ASSERT_TRUE(file.Write(layout, cues).Written);
    // Exactly four offsets: had the three old points stayed visible in front of the samples,
    // libsndfile could report those or a mix of both sets.
    EXPECT_EQ(LibsndfileCueOffsets(path), (std::vector<uint32_t>{5, 100, 2000, 30000}));
    // A new WavCueFile reads what is on disk, not anything the writing object may remember.
    const WavCueReadResult again = WavCueFile(path).Read({.MaxCues = 1000});
    ASSERT_EQ(again.Cues.size(), 4u);
    EXPECT_EQ(again.Cues[0].Label, "first");
}

TEST(CueBeforeDataTest, OldCueDataBeforeTheSamplesBecomesJunkInPlace)
{
    TempFolder folder;
    const std::string path = folder.File("sampler.wav");
    const std::string cueChunk = CueChunk({{1, 40}, {2, 80}});
    const std::string list = ListChunk("adtl", LablChunk(1, "kick") + LablChunk(2, "snare"));
    const std::string samples = SampleBytes(400);
    // The file ends with its samples, and 400 bytes need no pad byte, so new cue data can only
    // start at the old end of the file.
    WriteFileBytes(path, WavBuilder().Fmt().Add(cueChunk + list).Data(samples).Build());
    const std::string before = ReadFileBytes(path);

    WavCueFile file(path);
    const WavCueReadResult layout = file.Read({.MaxCues = 1000});
    ASSERT_EQ(layout.Cues.size(), 2u);
    EXPECT_EQ(layout.Cues[1].Label, "snare");
    ASSERT_TRUE(file.Write(layout, layout.Cues).Written);

    // Only the two identifiers changed in front of the samples; nothing moved.
    const std::string after = ReadFileBytes(path);
    const size_t cueAt = before.find("cue ");
    const size_t listAt = before.find("LIST");
    // The first 8 bytes are left out because the RIFF size grows with the new tail. That is why
    // both offsets are reduced by 8 below.
    std::string expectedFront = before.substr(8, before.size() - 8);
    // The new id is as long as the old one and the size field stays, so a reader steps over the
    // chunk and still finds the samples at the same offset.
    expectedFront.replace(cueAt - 8, 4, "JUNK");
    expectedFront.replace(listAt - 8, 4, "JUNK");
    EXPECT_EQ(after.substr(8, before.size() - 8), expectedFront);
    const WavCueReadResult again = WavCueFile(path).Read({.MaxCues = 1000});
    ASSERT_EQ(again.Cues.size(), 2u);
    EXPECT_EQ(again.Cues[0].Label, "kick");
    // The renamed chunk no longer counts as cue data, so a later write finds only the set behind
    // the samples.
    EXPECT_FALSE(again.Location.BeforeData.CueChunk);
    EXPECT_TRUE(again.Location.AfterData.CueChunk);
}

// When both places hold cue data, the data after the samples is the program's own newer write.
TEST(CueBeforeDataTest, CueDataAfterTheSamplesWins)
{
    TempFolder folder;
    const std::string path = folder.File("both.wav");
    WriteFileBytes(path, WavBuilder()
                             .Fmt()
                             .Add(CueChunk({{1, 40}}) + ListChunk("adtl", LablChunk(1, "old")))
                             .Data(SampleBytes(400))
                             .Add(CueChunk({{1, 90}}) + ListChunk("adtl", LablChunk(1, "new")))
                             .Build());
    const WavCueReadResult read = WavCueFile(path).Read({.MaxCues = 1000});
    // The two sets are not merged. Both use cue id 1, so a mix could give the old label to the new
    // position; the begin and the label must come from the same set.
    ASSERT_EQ(read.Cues.size(), 1u);
    EXPECT_EQ(read.Cues[0].Begin, 90);
    EXPECT_EQ(read.Cues[0].Label, "new");
}

}  // namespace
}  // namespace ms
