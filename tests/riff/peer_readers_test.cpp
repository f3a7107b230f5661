/*
 * Checks the written cue data with readers other than our own, so a mistake shared by our writer
 * and reader cannot hide. A table of WAV layouts is built and written through `WritePeerFile`;
 * libsndfile then reports cue points, names and frame counts, and ffprobe reports the same cues as
 * chapters. One further test starts from a file libsndfile wrote, adds a cue with our writer and
 * has libsndfile read the result. A write needs a layout read from the same file beforehand, so
 * each path goes read, write, then peer.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <sstream>

#include "core/cue_sequence.h"
#include "riff/wav_cue_writer.h"
#include "wav_cue_writes.h"
#include "run_program.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

CUEARRAY Cue(int32_t begin, int32_t length, std::string label, std::string note = "", std::string type = "rgn")
{
    CUEARRAY c;
    c.Begin = begin;
    c.Length = length;
    c.Label = std::move(label);
    c.Note = std::move(note);
    c.Type = std::move(type);
    return c;
}

// One WAV layout and the cues to write into it. `before` and `after` are whole chunks as raw
// bytes, spliced in as they stand, so they may hold cue data that the write has to replace.
struct PeerCase {
    const char* what;
    FmtSpec format;
    uint32_t frames;
    std::string before;  // chunks between fmt and data
    std::string after;   // chunks after the data before our write
    std::vector<CUEARRAY> cues;
    // Written as WAVE_FORMAT_EXTENSIBLE with the PCM or float sub-format of `format`.
    bool extensible = false;
};

std::vector<PeerCase> PeerCases()
{
    // The `ISFT` text is three bytes long, so the list also holds a sub-chunk of odd size, which
    // RIFF pads to an even one.
    const std::string info = ListChunk("INFO", Chunk("INAM", "Take") + Chunk("ISFT", "odd"));
    const std::string oldCues = CueChunk({{1, 3}}) + ListChunk("adtl", LablChunk(1, "stale"));
    return {
        {"24-bit mono, odd sample data, chunks around", {.channels = 1, .rate = 48000, .bits = 24}, 1001, info,
         info + Chunk("id3 ", "ID3x"),
         {Cue(0, 0, "Start"), Cue(480, 960, "Verse, one", "a note", "beat"), Cue(1000, 0, "End", "", "mark")}},
        {"16-bit stereo replacing old cue data", {.rate = 44100}, 44100, "", oldCues + Chunk("iXML", "<x/>"),
         {Cue(22050, 0, "Half"), Cue(100, 5, ""), Cue(44099, 0, "Last")}},
        {"32-bit float, many cues", {.tag = 3, .channels = 2, .rate = 96000, .bits = 32}, 5000, "", "", [] {
             // Begins run from 0 to 59 * 80 = 4720, inside the 5000 frames, and the lengths cycle
             // through 0, 1 and 2, so points with and without a length alternate.
             std::vector<CUEARRAY> cues;
             for (int i = 0; i < 60; ++i) cues.push_back(Cue(i * 80, i % 3, "Marker " + std::to_string(i)));
             return cues;
         }()},
        {"24-bit 6-channel extensible, as sox and ffmpeg write it", {.channels = 6, .rate = 48000, .bits = 24}, 999,
         "", "", {Cue(0, 0, "Start"), Cue(998, 0, "End", "a note")}, true},
    };
}

// The file written by our writer for the case.
std::string WritePeerFile(const PeerCase& c, const std::string& path)
{
    // Bytes per frame: 24-bit mono gives 3, so 1001 frames make 3003 bytes and the sample data has
    // an odd size; 24-bit with 6 channels gives 18.
    const uint32_t blockAlign = c.format.channels * (c.format.bits / 8u);
    const std::string fmt = c.extensible ? ExtensibleFmtChunk({.channels = c.format.channels,
                                                               .rate = c.format.rate,
                                                               .bits = c.format.bits,
                                                               .validBits = c.format.bits,
                                                               .subFormat = c.format.tag})
                                         : FmtChunk(c.format);
    WavBuilder().Add(fmt).Add(c.before).Data(SampleBytes(c.frames * blockAlign)).Add(c.after).WriteTo(path);
    // The write takes its offsets from this layout, so it has to be read after the file is built
    // and before anything else changes it.
    const WavCueReadResult layout = ReadWavCueFile(path, {});
    EXPECT_FALSE(layout.Error);
    // EXPECT and not ASSERT, because a fatal gtest assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(WriteWavCueTail(path, layout, c.cues).Written);
    return path;
}

std::string ExpectedLabel(CueSequence cues, size_t i)
{
    // A cue without a label is expected under its one-based place in the list: the second cue of
    // the stereo case, whose label is empty, shows up as "Cue 2".
    return cues[i].Label.empty() ? "Cue " + std::to_string(i + 1) : cues[i].Label.str();
}

TEST(PeerReadersTest, LibsndfileReadsOurCuePointsLabelsAndFrames)
{
    TempFolder folder;
    for (const PeerCase& c : PeerCases()) {
        SCOPED_TRACE(c.what);
        const std::string path = WritePeerFile(c, folder.File("peer.wav"));
        // libsndfile wants the format field zero when it opens a file for reading, hence the
        // cleared struct.
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        EXPECT_EQ(info.frames, c.frames);
        EXPECT_EQ(info.samplerate, static_cast<int>(c.format.rate));

        uint32_t count = 0;
        ASSERT_EQ(sf_command(file, SFC_GET_CUE_COUNT, &count, sizeof count), SF_TRUE);
        ASSERT_EQ(count, c.cues.size());
        // The count is followed directly by the points, so the buffer is sized for exactly `count`
        // of them. A plain SF_CUES has a fixed number of points.
        std::vector<char> buffer(sizeof(uint32_t) + count * sizeof(SF_CUE_POINT));
        ASSERT_EQ(sf_command(file, SFC_GET_CUE, buffer.data(), static_cast<int>(buffer.size())), SF_TRUE);
        const auto* points = reinterpret_cast<const SF_CUE_POINT*>(buffer.data() + sizeof(uint32_t));
        for (size_t i = 0; i < count; ++i) {
            // Identifiers follow the order of the list, not the position: the stereo case has
            // begins 22050, 100 and 44099, and they must come back as points 1, 2 and 3.
            EXPECT_EQ(points[i].indx, static_cast<int32_t>(i + 1));
            EXPECT_EQ(points[i].sample_offset, static_cast<uint32_t>(c.cues[i].Begin));
            EXPECT_EQ(points[i].position, static_cast<uint32_t>(c.cues[i].Begin));
            EXPECT_EQ(std::string(points[i].name), ExpectedLabel(c.cues, i));
        }
        sf_close(file);
    }
}

// libsndfile writes WAVE_FORMAT_EXTENSIBLE (as sox and ffmpeg do for 24 bits and more than two
// channels): its cue points are read, a write of ours keeps every sample, and libsndfile reads
// back what we wrote.
TEST(PeerReadersTest, ExtensibleFilesWrittenByLibsndfileAreReadAndWritten)
{
    TempFolder folder;
    const std::string path = folder.File("wavex.wav");
    constexpr int kChannels = 4, kFrames = 2000;
    std::vector<int32_t> samples(kChannels * kFrames);
    // 24-bit PCM keeps only the top 24 bits of each int, so the low byte is cleared up front;
    // otherwise the comparison after reading back would fail. For i = 1 the product 0x9E3779B1
    // becomes 0x9E377900.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int32_t>((i * 2654435761u) & 0xFFFFFF00u);
    SF_INFO format{};
    format.samplerate = 96000;
    format.channels = kChannels;
    format.format = SF_FORMAT_WAVEX | SF_FORMAT_PCM_24;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &format);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    SF_CUES_VAR(1) theirCue{};
    theirCue.cue_count = 1;
    theirCue.cue_points[0] = {7, 1500, 0x61746164, 0, 0, 1500, "Theirs"};
    ASSERT_EQ(sf_command(out, SFC_SET_CUE, &theirCue, sizeof theirCue), SF_TRUE);
    // `sf_write_int` counts single items, not frames: 4 channels * 2000 frames = 8000.
    ASSERT_EQ(sf_write_int(out, samples.data(), sf_count_t(samples.size())), sf_count_t(samples.size()));
    // Closing completes the file, so it has to come before the bytes are looked at.
    sf_close(out);
    // The format tag stands after the 12-byte RIFF header and the 8-byte `fmt ` chunk header;
    // 0xFFFE is stored low byte first. Without this check the test could pass on a plain PCM file.
    ASSERT_EQ(ReadFileBytes(path).substr(20, 2), "\xFE\xFF") << "libsndfile wrote no extensible record";

    const WavCueReadResult read = ReadWavCueFile(path, {});
    ASSERT_FALSE(read.Error) << read.Error->text;
    ASSERT_EQ(read.Cues.size(), 1u);
    EXPECT_EQ(read.Cues[0].Begin, 1500);
    EXPECT_EQ(read.Format.SamplesPerSec, 96000u);
    // A copy, because `read` is still needed unchanged as the layout for the write.
    std::vector<CUEARRAY> cues = read.Cues;
    cues.push_back(Cue(10, 20, "Ours"));
    ASSERT_TRUE(WriteWavCueTail(path, read, cues).Written);

    SF_INFO info{};
    SNDFILE* in = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(in, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.frames, kFrames);
    std::vector<int32_t> back(samples.size());
    EXPECT_EQ(sf_read_int(in, back.data(), sf_count_t(back.size())), sf_count_t(back.size()));
    EXPECT_TRUE(back == samples);
    SF_CUES cuesBack{};
    ASSERT_EQ(sf_command(in, SFC_GET_CUE, &cuesBack, sizeof cuesBack), SF_TRUE);
    ASSERT_EQ(cuesBack.cue_count, 2u);
    // The new cue begins earlier (10 against 1500) yet stays second: the list order is kept, not
    // sorted by position.
    EXPECT_EQ(cuesBack.cue_points[0].sample_offset, 1500u);
    EXPECT_EQ(cuesBack.cue_points[1].sample_offset, 10u);
    EXPECT_EQ(std::string(cuesBack.cue_points[1].name), "Ours");
    sf_close(in);
}

TEST(PeerReadersTest, FfprobeListsOurCuesAsChapters)
{
    if (RunProgram({"ffprobe", "-version"}).exitCode != 0) GTEST_SKIP() << "ffprobe is not installed";
    TempFolder folder;
    for (const PeerCase& c : PeerCases()) {
        SCOPED_TRACE(c.what);
        const std::string path = WritePeerFile(c, folder.File("peer.wav"));
        // Without the section wrappers the output is plain `key=value` lines, which the loop below
        // picks apart by their prefixes.
        const ProgramRun run = RunProgram({"ffprobe", "-v", "error", "-show_entries", "chapter=start:chapter_tags=title",
                                           "-of", "default=noprint_wrappers=1", path});
        ASSERT_EQ(run.exitCode, 0);
        std::vector<std::string> starts, titles;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("start=", 0) == 0) starts.push_back(line.substr(6));
            if (line.rfind("TAG:title=", 0) == 0) titles.push_back(line.substr(10));
        }
        std::vector<std::string> expectedStarts, expectedTitles;
        for (size_t i = 0; i < c.cues.size(); ++i) {
            // `start` is in the chapter's time base, not in seconds, so it is compared directly
            // with the cue's sample position.
            expectedStarts.push_back(std::to_string(c.cues[i].Begin));
            expectedTitles.push_back(ExpectedLabel(c.cues, i));
        }
        EXPECT_EQ(starts, expectedStarts);
        EXPECT_EQ(titles, expectedTitles);
    }
}

}  // namespace
}  // namespace ms
