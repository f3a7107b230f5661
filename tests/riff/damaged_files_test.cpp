// Files that end before their header says, or that carry more than it says: what is read from
// them, and that a write never touches a sample byte they hold and leaves a file every reader
// opens with the new cues in it.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <sstream>

#include "riff/wav_cue_file.h"
#include "run_program.h"
#include "cue_expectations.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// Reads a little-endian number; the caller makes sure that four bytes exist at `at`. The bytes are
// taken as unsigned so that values from 0x80 up do not extend their sign, and the top one is
// widened first because shifting it by 24 as an int could reach the sign bit.
uint32_t Le32At(const std::string& bytes, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
}

// One damaged file and what a read of it must give. An empty `firstLabel` with cues present means
// that the label itself was lost.
struct Damaged {
    const char* what;
    std::string bytes;
    size_t samplesHeld;      // sample bytes the file holds
    size_t cuesRead;         // what a read finds
    std::string firstLabel;  // of the first cue read, when any
    size_t said;             // warnings and notes
};

// 1000 frames of 16-bit stereo. The constants below build on each other and are initialised in the
// order they stand, so that order must be kept.
const std::string kSamples = SampleBytes(4000);
// The `ltxt` comes last, so a cut from the end loses the length of cue 5 first, then the labels
// from the fifth back to the first.
const std::string kCueData =
    CueChunk({{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}) +
    ListChunk("adtl", LablChunk(1, "one") + LablChunk(2, "two") + LablChunk(3, "three") + LablChunk(4, "four") +
                          LablChunk(5, "five") + LtxtChunk(5, 99, "rgn "));
const std::string kWhole = WavBuilder().Fmt().Data(kSamples).Add(kCueData).Build();
// Offset of the first sample byte: past the chunk's four-letter name and its 4-byte size.
const size_t kDataStart = kWhole.find("data") + 8;

std::vector<Damaged> DamagedFiles()
{
    // The cut inside `cue ` keeps 12 bytes of chunk header and count, three records of 24 bytes
    // and 5 bytes of the fourth, so three cues are read. Cutting 100 bytes reaches into the first
    // `labl`, so all five cues are there but the first has no label. A data size of 0 or
    // 0xFFFFFFFF does not limit the samples: the 4000 bytes up to the end of the file count.
    return {
        {"tail cut inside LIST", kWhole.substr(0, kWhole.size() - 40), 4000, 5, "one", 1},
        {"last 100 bytes cut", kWhole.substr(0, kWhole.size() - 100), 4000, 5, "", 1},
        {"tail cut inside cue", kWhole.substr(0, kDataStart + 4000 + 12 + 24 * 3 + 5), 4000, 3, "", 1},
        {"tail cut inside the samples", kWhole.substr(0, kDataStart + 3001), 3001, 0, "", 0},
        {"RIFF size +1", WavBuilder().Fmt().Data(kSamples).Add(kCueData).ClaimExtra(1).Build(), 4000, 5, "one", 0},
        {"RIFF size +100", WavBuilder().Fmt().Data(kSamples).Add(kCueData).ClaimExtra(100).Build(), 4000, 5, "one",
         0},
        {"RIFF size -1", WavBuilder().Fmt().Data(kSamples).Add(kCueData).ClaimExtra(-1).Build(), 4000, 5, "one", 0},
        {"unfinished header", WavBuilder().Fmt().Add("data" + Le32(0) + kSamples).RiffSize(36).Build(), 4000, 0, "",
         0},
        {"data size 0xFFFFFFFF",
         WavBuilder().Fmt().Add("data" + Le32(0xFFFFFFFF) + kSamples).RiffSize(0xFFFFFFFF).Build(), 4000, 0, "", 0},
        {"garbage appended", kWhole + "garbage after the end", 4000, 5, "one", 0},
        {"ID3 tag appended", kWhole + "ID3\x04" + std::string(5, '\0') + "\x0fTIT2" + std::string(10, 'x'), 4000, 5,
         "one", 0},
    };
}

TEST(DamagedFilesTest, ReadFindsWhatIsWhole)
{
    TempFolder folder;
    for (const Damaged& d : DamagedFiles()) {
        SCOPED_TRACE(d.what);
        const std::string path = folder.File("damaged.wav");
        WriteFileBytes(path, d.bytes);
        const WavCueReadResult read = WavCueFile(path).Read({.MaxCues = 1000});
        ASSERT_FALSE(read.Error);
        EXPECT_EQ(read.Extent.SampleBytes(), d.samplesHeld);
        // An assertion, because the label check below indexes the list.
        ASSERT_EQ(read.Cues.size(), d.cuesRead);
        if (d.cuesRead > 0) {
            EXPECT_EQ(read.Cues[0].Label, d.firstLabel);
        }
        EXPECT_EQ(read.Warnings.size() + read.Notes.size(), d.said);
    }
}

// The cut list names what was lost; the labels whose sub-chunks are whole are kept.
TEST(DamagedFilesTest, CutListWarnsAndKeepsTheWholeLabels)
{
    TempFolder folder;
    const std::string path = folder.File("cut.wav");
    // The cut takes the 28 bytes of the `ltxt` and 2 bytes of the `labl` of cue 5 before it.
    WriteFileBytes(path, kWhole.substr(0, kWhole.size() - 30));
    const WavCueReadResult read = WavCueFile(path).Read({.MaxCues = 1000});
    ASSERT_EQ(read.Cues.size(), 5u);
    EXPECT_EQ(read.Cues[3].Label, "four");
    EXPECT_EQ(read.Cues[4].Label, "");  // its `labl` lies in the part that was cut
    EXPECT_EQ(read.Cues[4].Length, 0);  // and so does its `ltxt`
    EXPECT_TRUE(read.Warnings.empty());
    EXPECT_EQ(read.Notes, std::vector<std::string>{"The WAV file ends 30 bytes before the end of its 'LIST' chunk: the "
                                                   "labels, notes and lengths stored in the missing part could not be "
                                                   "read."});
}

// Checks the file with readers other than our own: libsndfile for the number of frames and cues,
// ffprobe for the labels, which it shows as chapter titles.
void ExpectPeersSeeCues(const std::string& path, size_t frames, const std::vector<std::string>& labels)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.frames, static_cast<sf_count_t>(frames));
    uint32_t count = 0;
    EXPECT_EQ(sf_command(file, SFC_GET_CUE_COUNT, &count, sizeof count), SF_TRUE);
    EXPECT_EQ(count, labels.size());
    sf_close(file);

    // Where ffprobe cannot be run, the libsndfile checks have to do.
    if (RunProgram({"ffprobe", "-version"}).exitCode != 0) return;
    const ProgramRun run = RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "chapter_tags=title", "-of", "default=noprint_wrappers=1", path});
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> titles;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("TAG:title=", 0) == 0) titles.push_back(line.substr(10));
    EXPECT_EQ(titles, labels);
}

TEST(DamagedFilesTest, WriteKeepsEverySampleByteAndLeavesAFileEveryReaderOpens)
{
    TempFolder folder;
    for (const Damaged& d : DamagedFiles()) {
        SCOPED_TRACE(d.what);
        const std::string path = folder.File("damaged.wav");
        WriteFileBytes(path, d.bytes);
        WavCueFile file(path);
        const WavCueReadResult layout = file.Read({.MaxCues = 1000});
        // The new cues go first although they lie after the old ones in the sound, so the label
        // check below also shows that the order of the list is kept.
        std::vector<CUEARRAY> cues{CueOf(100, 0, "new one", "", "rgn"), CueOf(200, 0, "new two", "", "rgn")};
        cues.insert(cues.end(), layout.Cues.begin(), layout.Cues.end());
        ASSERT_TRUE(file.Write(layout, cues).Written);

        const std::string after = ReadFileBytes(path);
        // Compared at the same offset in both files, so the samples must be neither changed nor
        // moved.
        EXPECT_EQ(after.substr(kDataStart, d.samplesHeld), d.bytes.substr(kDataStart, d.samplesHeld));
        EXPECT_EQ(after.substr(0, 4), "RIFF");
        // The RIFF size must cover the file to its last byte, whatever the damaged header claimed
        // or was appended.
        EXPECT_EQ(Le32At(after, 4), after.size() - 8);
        EXPECT_EQ(Le32At(after, kDataStart - 4), d.samplesHeld);
        // An odd number of sample bytes gets one byte of padding: with 3001 held, `cue ` begins
        // 3002 bytes after the start of the samples.
        EXPECT_EQ(after.substr(kDataStart + d.samplesHeld + d.samplesHeld % 2, 4), "cue ");

        // Read through a new object, so the result comes from the file as written.
        const WavCueReadResult again = WavCueFile(path).Read({.MaxCues = 1000});
        ASSERT_EQ(again.Cues.size(), cues.size());
        EXPECT_TRUE(again.Warnings.empty());
        std::vector<std::string> labels;
        for (const CUEARRAY& cue : again.Cues) labels.push_back(cue.Label.str());
        EXPECT_EQ(labels[0], "new one");
        // A frame cut in the middle does not count: 3001 bytes make 750 frames.
        ExpectPeersSeeCues(path, d.samplesHeld / 4, labels);
    }
}

}  // namespace
}  // namespace ms
