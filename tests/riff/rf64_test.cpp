// Recordings past 4 GiB: RF64 and BW64 files (their sizes in `ds64`) are read and written like RIFF
// files, and a RIFF file that outgrows 4 GiB becomes RF64 in place where it reserved room for it.
// The fixtures are sparse files: gigabytes long, a few kilobytes on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cue_expectations.h"
#include "riff/ds64.h"
#include "riff/little_endian.h"
#include "riff/wav_cue_file.h"
#include "run_program.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

constexpr uint64_t kBigData = 0x120000000ull;  // 4.5 GiB of 16-bit stereo samples
// The first and last 4096 bytes of samples use different seeds, so a shift, or one copied over the
// other, shows up.
const std::string kHeadSamples = SampleBytes(4096, 11);
const std::string kTailSamples = SampleBytes(4096, 12);

std::string Le64(uint64_t value)
{
    std::string bytes;
    AppendLe64(bytes, value);
    return bytes;
}

uint64_t Le64At(const std::string& bytes, size_t at)
{
    return ReadLe64(bytes.data() + at);
}

// Writes `bytes` at `offset` of the file, which grows (sparsely) as needed.
bool PutAt(const std::string& path, uint64_t offset, const std::string& bytes)
{
    // There is no O_TRUNC: later calls add to the file that earlier ones made, and whoever wants a
    // fresh file has to remove the old one first. The offsets used here need an off_t of 64 bits.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure. The file is closed in either case, because close stands
    // first in the condition below.
    const bool ok = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                    static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && ok;
}

// Returns up to length bytes: fewer when the file ends earlier, none when it cannot be opened or
// read. A comparison with the full expected bytes therefore fails on a short read.
std::string ReadAt(const std::string& path, uint64_t offset, size_t length)
{
    std::string bytes(length, '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = fd < 0 ? -1 : ::pread(fd, bytes.data(), length, static_cast<off_t>(offset));
    if (fd >= 0) ::close(fd);
    bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return bytes;
}

// The second point is at frame 0x40000000. At 4 bytes a frame that is byte 0x100000000 of the
// samples, exactly 4 GiB in, yet the frame number still fits the 32 bits of a cue record.
const std::string kOldCues = CueChunk({{1, 1000}, {2, 0x40000000}}) +
                             ListChunk("adtl", LablChunk(1, "start") + LablChunk(2, "past four gigabytes"));
const std::string kInfo = ListChunk("INFO", Chunk("INAM", "Long take"));

// An RF64 (or BW64) file with a chunk before its 4.5 GiB of samples and cue data and an INFO
// list after them. Returns its length, or 0 where large sparse files cannot be made.
uint64_t MakeRf64(const std::string& path, const std::string& id)
{
    const std::string fmt = FmtChunk();
    const std::string before = Chunk("iXML", "<BWFXML />");
    const std::string after = kOldCues + kInfo;
    // The sum is 12 bytes of RIFF header, 36 of ds64 (8 of header, 28 of content), the fmt and
    // iXML chunks whole, and the 8-byte header of data.
    const uint64_t dataStart = 12 + 36 + fmt.size() + before.size() + 8;
    const uint64_t length = dataStart + kBigData + after.size();
    // The 28 bytes are the RIFF size, the data size and the frame count in 64 bits each, then a
    // 32-bit table length of 0: 8 + 8 + 8 + 4. The RIFF size leaves out the first 8 bytes of the
    // file.
    const std::string ds64 = "ds64" + Le32(28) + Le64(length - 8) + Le64(kBigData) + Le64(kBigData / 4) + Le32(0);
    // Both 32-bit sizes are 0xFFFFFFFF, the mark that tells a reader to take the real size from
    // ds64.
    const std::string head = id + Le32(0xFFFFFFFF) + "WAVE" + ds64 + fmt + before + "data" + Le32(0xFFFFFFFF);
    // PutAt does not shorten an existing file, so the remains of an earlier fixture have to go
    // first.
    std::filesystem::remove(path);
    // The three writes place the header with the first samples, the last samples, and the chunks
    // after them. What lies between is a hole that reads as zeros.
    if (!PutAt(path, 0, head + kHeadSamples) || !PutAt(path, dataStart + kBigData - kTailSamples.size(), kTailSamples) ||
        !PutAt(path, dataStart + kBigData, after))
        return 0;
    return length;
}

// libsndfile reads the audio of RF64 files (not their cues, and BW64 not at all in the version
// here); ffprobe reads both and lists the cues as chapters.
void ExpectPeersOpen(const std::string& path, uint64_t frames, size_t cues, bool libsndfileReadsIt = true)
{
    if (libsndfileReadsIt) {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        // A fatal failure leaves this helper but not the test that called it, which goes on and is
        // marked as failed.
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        EXPECT_EQ(static_cast<uint64_t>(info.frames), frames);
        sf_close(file);
    }

    // Without ffprobe the chapter check is left out; the calling test is neither failed nor
    // skipped for it.
    if (RunProgram({"ffprobe", "-version"}).exitCode != 0) return;
    const ProgramRun run = RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=duration_ts:chapter=id",
                                       "-of", "default=noprint_wrappers=1", path});
    ASSERT_EQ(run.exitCode, 0);
    std::istringstream lines(run.output);
    size_t chapters = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("duration_ts=", 0) == 0) {
            // For a WAV stream duration_ts counts in sample frames, so it needs no conversion.
            EXPECT_EQ(std::stoull(line.substr(12)), frames);
        }
        if (line.rfind("id=", 0) == 0) ++chapters;
    }
    EXPECT_EQ(chapters, cues);
}

TEST(Rf64Test, Rf64AndBw64AreReadAndWrittenLikeRiff)
{
    TempFolder folder;
    for (const std::string id : {"RF64", "BW64"}) {
        SCOPED_TRACE(id);
        const std::string path = folder.File("long.wav");
        const uint64_t length = MakeRf64(path, id);
        // A length of zero means that the fixture could not be made, for instance on a file system
        // with a smaller size limit.
        if (length == 0) GTEST_SKIP() << "no large sparse files here";

        WavCueFile file(path);
        const WavCueReadResult layout = file.Read({.MaxCues = 1000});
        ASSERT_FALSE(layout.Error);
        // This size can come only from ds64, since the data header holds just 0xFFFFFFFF.
        EXPECT_EQ(layout.Extent.SampleBytes(), kBigData);
        ASSERT_EQ(layout.Cues.size(), 2u);
        EXPECT_EQ(layout.Cues[1].Label, "past four gigabytes");
        EXPECT_EQ(ReadAudioFileInfo(path).FrameCount, static_cast<int64_t>(kBigData / 4));

        // The new cue goes in front of the two that were read, so the old ones move to places 2
        // and 3 and must take their labels with them.
        std::vector<CUEARRAY> cues{CueOf(5, 0, "new", "", "rgn")};
        cues.insert(cues.end(), layout.Cues.begin(), layout.Cues.end());
        ASSERT_TRUE(file.Write(layout, cues).Written);

        const uint64_t newLength = std::filesystem::file_size(path);
        // 48 bytes cover the 12-byte header and the whole 36-byte ds64. Its content starts at 20,
        // after the chunk header: RIFF size at 20, data size at 28, frame count at 36.
        const std::string head = ReadAt(path, 0, 48);
        EXPECT_EQ(head.substr(0, 4), id);
        EXPECT_EQ(ReadLe32(head.data() + 4), 0xFFFFFFFFu);  // the size lives in ds64
        EXPECT_EQ(Le64At(head, 20), newLength - 8);
        EXPECT_EQ(Le64At(head, 28), kBigData);
        // The samples must not move: both ends are looked up at the offsets of the layout read
        // before the write.
        EXPECT_EQ(ReadAt(path, layout.Extent.DataOffset, kHeadSamples.size()), kHeadSamples);
        EXPECT_EQ(ReadAt(path, layout.Extent.DataEndOffset - kTailSamples.size(), kTailSamples.size()), kTailSamples);
        // The INFO list stood behind the old cue data and is expected to be the last thing in the
        // new file, byte for byte.
        EXPECT_EQ(ReadAt(path, newLength - kInfo.size(), kInfo.size()), kInfo);

        // A new object reads what is on disk, independent of the one that wrote it.
        const WavCueReadResult again = WavCueFile(path).Read({.MaxCues = 1000});
        ExpectSameCues(again.Cues, {CueOf(5, 0, "new", "", "rgn"), CueOf(1000, 0, "start", "", "rgn"),
                                    CueOf(0x40000000, 0, "past four gigabytes", "", "rgn")});
        ExpectPeersOpen(path, kBigData / 4, 3, id == "RF64");
        std::filesystem::remove(path);
    }
}

// 9.5 GiB of 16-bit stereo at 48 kHz: 2,550,136,832 frames, past what 31 bits count.
TEST(Rf64Test, FrameCountsPastTwoToTheThirtyFirstAreCountedWhole)
{
    TempFolder folder;
    const std::string path = folder.File("longer.wav");
    constexpr uint64_t kFrames = 2'550'136'832, kDataBytes = kFrames * 4;
    const std::string fmt = FmtChunk({.rate = 48000});
    // The same sum as in MakeRf64, but with no chunk between fmt and data and none after the
    // samples.
    const uint64_t length = 12 + 36 + fmt.size() + 8 + kDataBytes;
    const std::string ds64 = "ds64" + Le32(28) + Le64(length - 8) + Le64(kDataBytes) + Le64(kFrames) + Le32(0);
    // Just the header is written. The truncate call then extends the file to its full length, so
    // all the samples are a hole that reads as silence.
    if (!PutAt(path, 0, "RF64" + Le32(0xFFFFFFFF) + "WAVE" + ds64 + fmt + "data" + Le32(0xFFFFFFFF)) ||
        ::truncate(path.c_str(), static_cast<off_t>(length)) != 0)
        GTEST_SKIP() << "no large sparse files here";

    const AudioFileInfo info = ReadAudioFileInfo(path);
    EXPECT_TRUE(info.Playable);
    // A signed 32-bit count ends at 2,147,483,647, so this number would turn negative if it were
    // narrowed on the way.
    EXPECT_EQ(info.FrameCount, static_cast<int64_t>(kFrames));
    EXPECT_EQ(info.SampleRate, 48000);
}

// A `ds64` that declares 2^64 - 1 bytes of samples: a write puts its cues after the samples the
// file holds, never over them, and gives `ds64` the sizes the file then has.
TEST(Rf64Test, ADataSizePastEveryOffsetKeepsTheSamplesOnAWrite)
{
    TempFolder folder;
    const std::string path = folder.File("claims.wav");
    const std::string samples = SampleBytes(200, 5);
    // The values are the RIFF size, the data size and the frame count. The 50 frames of 4 bytes
    // match the 200 bytes present, the data size does not. In 64 bits, a start offset plus 2^64 -
    // 1 wraps to one below the start, so an end found by plain addition would lie before the
    // samples.
    const std::string head = "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", RenderDs64(1000, ~uint64_t{0}, 50)) +
                             FmtChunk() + "data" + Le32(0xFFFFFFFF);
    WriteFileBytes(path, head + samples);

    WavCueFile file(path);
    const WavCueReadResult layout = file.Read({.MaxCues = 1000});
    ASSERT_FALSE(layout.Error);
    ASSERT_TRUE(file.Write(layout, {CueOf(3, 0, "a", "", "rgn")}).Written);

    const std::string written = ReadFileBytes(path);
    EXPECT_EQ(written.substr(head.size(), samples.size()), samples);
    // The cue chunk follows the samples directly, as 200 is even and needs no pad byte.
    EXPECT_EQ(written.substr(head.size() + samples.size(), 4), "cue ");
    EXPECT_EQ(Le64At(written, 20), written.size() - 8);
    // The declared size gives way to the 200 bytes that are really there.
    EXPECT_EQ(Le64At(written, 28), samples.size());
    ExpectSameCues(WavCueFile(path).Read({.MaxCues = 1000}).Cues, {CueOf(3, 0, "a", "", "rgn")});
}

// A RIFF file just below 4 GiB whose header agrees with its length.
std::string MakeNearlyFourGiB(const std::string& path, const std::string& reserved)
{
    // With the 8 bytes the RIFF size leaves out, the file is 0xFFFFFFF8 bytes long: 8 short of 4
    // GiB, less than a cue chunk with one point takes.
    const uint64_t riffSize = 0xFFFFFFF0ull;
    const std::string fmt = FmtChunk();
    // The RIFF size counts "WAVE" (4), the reserved chunk, fmt and the data header (8). All the
    // rest is samples, so no chunk follows them.
    const uint64_t dataBytes = riffSize - 4 - reserved.size() - fmt.size() - 8;
    std::string header = "RIFF" + Le32(static_cast<uint32_t>(riffSize)) + "WAVE" + reserved + fmt + "data" +
                         Le32(static_cast<uint32_t>(dataBytes));
    std::filesystem::remove(path);
    // An empty string tells the caller to skip. On success the header is returned, to be compared
    // with the file after the write.
    if (!PutAt(path, 0, header) || ::truncate(path.c_str(), static_cast<off_t>(8 + riffSize)) != 0) return {};
    return header;
}

TEST(Rf64Test, RiffWithAReservedSlotBecomesRf64WhenItPassesFourGiB)
{
    TempFolder folder;
    const std::string path = folder.File("growing.wav");
    // A JUNK chunk with 28 bytes of content takes 36 with its header, the same as ds64, so one can
    // become the other without moving the samples.
    const std::string header = MakeNearlyFourGiB(path, Chunk("JUNK", std::string(28, '\0')));
    if (header.empty()) GTEST_SKIP() << "no large sparse files here";
    // The header ends with the 32-bit data size, so its last four bytes are that number.
    const uint64_t dataBytes = ReadLe32(header.data() + header.size() - 4);

    WavCueFile file(path);
    const WavCueReadResult layout = file.Read({.MaxCues = 1000});
    ASSERT_TRUE(file.Write(layout, {CueOf(1, 0, "a", "", "rgn"), CueOf(2, 0, std::string(250, 'b'), "", "rgn")})
                    .Written);

    const uint64_t newLength = std::filesystem::file_size(path);
    // Makes sure that the write crossed the limit; below it the file could stay RIFF, and the
    // checks that follow would not apply.
    ASSERT_GT(newLength, 0x100000000ull);
    const std::string head = ReadAt(path, 0, header.size());
    EXPECT_EQ(head.substr(0, 4), "RF64");
    EXPECT_EQ(ReadLe32(head.data() + 4), 0xFFFFFFFFu);
    // The chunk at offset 12 has changed its id from JUNK but kept its size of 28.
    EXPECT_EQ(head.substr(12, 8), "ds64" + Le32(28));
    EXPECT_EQ(Le64At(head, 20), newLength - 8);
    EXPECT_EQ(Le64At(head, 28), dataBytes);
    EXPECT_EQ(Le64At(head, 36), dataBytes / 4);
    EXPECT_EQ(head.substr(48, header.size() - 48 - 4), header.substr(48, header.size() - 48 - 4));  // fmt unchanged
    EXPECT_EQ(ReadLe32(head.data() + header.size() - 4), 0xFFFFFFFFu);

    const AudioFileInfo info = ReadAudioFileInfo(path);
    EXPECT_TRUE(info.Playable);
    EXPECT_EQ(static_cast<uint64_t>(info.FrameCount), dataBytes / 4);
    const WavCueReadResult again = WavCueFile(path).Read({.MaxCues = 1000});
    ASSERT_EQ(again.Cues.size(), 2u);
    EXPECT_EQ(again.Cues[1].Label.size(), 250u);
    ExpectPeersOpen(path, dataBytes / 4, 2);
}

TEST(Rf64Test, RiffWithoutRoomForDs64IsNotWrittenPastFourGiB)
{
    TempFolder folder;
    const std::string path = folder.File("full.wav");
    const std::string header = MakeNearlyFourGiB(path, "");
    if (header.empty()) GTEST_SKIP() << "no large sparse files here";
    WavCueFile file(path);
    const WavCueReadResult layout = file.Read({.MaxCues = 1000});
    // One point takes a cue chunk of 8 + 4 + 24 = 36 bytes, and 0xFFFFFFF0 + 36 no longer fits the
    // 32-bit RIFF size. With nothing reserved after "WAVE", the write has to be refused.
    const CueWriteResult result = file.Write(layout, {CueOf(1, 0, "a", "", "rgn")});
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.Messages,
              (UserMessages{ErrorMessage("With its cues, WAV file '" + path +
                                         "' would pass the 4 GiB a RIFF file can hold, and it has no room reserved "
                                         "to become an RF64 file; it was not changed.")}));
    // A refused write must leave the same header and the same length, with nothing half written
    // behind the samples.
    EXPECT_EQ(ReadAt(path, 0, header.size()), header);
    EXPECT_EQ(std::filesystem::file_size(path), 8 + 0xFFFFFFF0ull);
}

}  // namespace
}  // namespace ms
