/*
 * Checks, byte by byte, how cue points are stored behind the samples of a WAV file. Each test
 * builds a file on disk, reads its layout with ReadWavCueFile, hands that layout and the cues to
 * WriteWavCueTail, and compares the resulting bytes with hand-made ones or with the earlier state.
 * A layout describes the file as it stood when read, so a second write needs a fresh read; the
 * fixture's Write does both in that order. Two tests make the write fail and expect the file to
 * stay exactly as it was.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/cue_sequence.h"
#include "riff/wav_cue_writer.h"
#include "wav_cue_writes.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// The defaults give a plain marker: no note and no length. The three-letter type "rgn" is shorter
// than the four bytes a type takes in the file, so the expected bytes hold it as "rgn " with a
// space.
CUEARRAY Cue(int32_t begin, std::string label, std::string note = "", std::string type = "rgn", int32_t length = 0)
{
    CUEARRAY c;
    c.Begin = begin;
    c.Length = length;
    c.Label = std::move(label);
    c.Note = std::move(note);
    c.Type = std::move(type);
    return c;
}

class WavCueWriterTest : public ::testing::Test {
protected:
    // Must be declared before `path`, whose initializer calls folder.File: members are initialized
    // in order of declaration. googletest builds a new fixture for each test, so no test sees
    // another's take1.wav.
    TempFolder folder;
    std::string path = folder.File("take1.wav");

    // Reads the file's layout and writes `cues` into it.
    CueWriteResult Write(CueSequence cues)
    {
        const WavCueReadResult layout = ReadWavCueFile(path, {});
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. A
        // layout without an extent is therefore reported, but the write still runs.
        EXPECT_TRUE(layout.HasExtent);
        return WriteWavCueTail(path, layout, cues);
    }

    // The first `n` bytes only: some files here are gigabytes long.
    std::string Head(size_t n) const
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(n, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(n));
        // A file shorter than `n` gives only the bytes it has, so callers must check the length
        // before they index.
        bytes.resize(static_cast<size_t>(in.gcount()));
        return bytes;
    }
    uint32_t RiffSizeField() const
    {
        const std::string b = Head(8);
        // A file too short to hold the field reads as size 0, which fails the comparisons with the
        // real length instead of reading past the string.
        if (b.size() < 8) return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(b.data() + 4);
        // The top byte is widened to unsigned before the shift; as a plain int, a value of 128 or
        // more would be shifted into the sign bit.
        return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
    }
};

TEST_F(WavCueWriterTest, OnePointGivesTheExactBytes)
{
    WavBuilder().Fmt().Data(SampleBytes(44100 * 4 * 2)).WriteTo(path);
    const std::string before = ReadFileBytes(path);
    const CueWriteResult result = Write({Cue(44100, "Intro")});
    ASSERT_TRUE(result.Written);
    EXPECT_TRUE(result.Messages.empty());

    // The cue chunk holds a count and one 24-byte point: 4 + 24 = 28. The list holds "adtl" (4), a
    // label of 8 + 10 bytes and a length record of 8 + 20 bytes: 4 + 18 + 28 = 50. With both
    // 8-byte chunk headers the tail is 36 + 58 = 94 bytes, the growth checked below. The frame
    // position 44100 stands in the point twice.
    const std::string expectedTail = "cue " + Le32(28) + Le32(1) + Le32(1) + Le32(44100) + "data" + Le32(0) + Le32(0) +
                                     Le32(44100) + "LIST" + Le32(50) + "adtl" + "labl" + Le32(10) + Le32(1) +
                                     std::string("Intro\0", 6) + "ltxt" + Le32(20) + Le32(1) + Le32(0) + "rgn " +
                                     std::string(8, '\0');
    const std::string after = ReadFileBytes(path);
    ASSERT_EQ(after.size(), before.size() + 94);
    EXPECT_EQ(after.substr(8, before.size() - 8), before.substr(8));  // header and samples unchanged
    EXPECT_EQ(after.substr(before.size()), expectedTail);
    EXPECT_EQ(RiffSizeField(), after.size() - 8);
}

TEST_F(WavCueWriterTest, ListHoldsLabelsThenNotesThenLengths)
{
    WavBuilder().Fmt().Data(SampleBytes(64)).WriteTo(path);
    // The four cues cover the text rules. "abcde" and its zero byte fill 6 bytes; "abcdef" needs 7
    // and gets an eighth, which the size counts too (4 + 8 = 12). Texts of 300 characters are cut
    // to 255 plus the zero byte. An empty note gets no record, but an empty type still gets a
    // length record, filled with four spaces.
    const std::vector<CUEARRAY> cues = {Cue(1, "abcde", "note", "beat", 40), Cue(2, "", "", ""),
                                        Cue(3, "abcdef", "", "toolong"), Cue(4, std::string(300, 'x'), std::string(300, 'n'))};
    ASSERT_TRUE(Write(cues).Written);

    const auto top = TopLevelChunks(ReadFileBytes(path));
    ASSERT_EQ(top.size(), 4u);
    ASSERT_EQ(top[3].id, "LIST");
    EXPECT_EQ(top[3].data.substr(0, 4), "adtl");
    const auto sub = SubChunks(std::string_view(top[3].data).substr(4));
    const struct {
        const char* id;
        uint32_t size;
        std::string data;
    } expected[] = {
        {"labl", 10, Le32(1) + std::string("abcde\0", 6)},
        {"labl", 10, Le32(2) + std::string("Cue 2\0", 6)},  // an empty label is named after its number
        {"labl", 12, Le32(3) + std::string("abcdef\0\0", 8)},
        {"labl", 260, Le32(4) + std::string(255, 'x') + std::string(1, '\0')},
        {"note", 10, Le32(1) + std::string("note\0\0", 6)},
        {"note", 260, Le32(4) + std::string(255, 'n') + std::string(1, '\0')},
        {"ltxt", 20, Le32(1) + Le32(40) + "beat" + std::string(8, '\0')},
        {"ltxt", 20, Le32(2) + Le32(0) + "    " + std::string(8, '\0')},
        {"ltxt", 20, Le32(3) + Le32(0) + "tool" + std::string(8, '\0')},
        {"ltxt", 20, Le32(4) + Le32(0) + "rgn " + std::string(8, '\0')},
    };
    ASSERT_EQ(sub.size(), std::size(expected));
    uint32_t listSize = 4;
    for (size_t i = 0; i < sub.size(); ++i) {
        EXPECT_EQ(sub[i].id, expected[i].id) << i;
        EXPECT_EQ(sub[i].size, expected[i].size) << i;
        EXPECT_EQ(sub[i].data, expected[i].data) << i;
        // Each record adds its 8-byte header to its size. The ten sizes sum to 642, so the list
        // must declare 4 + 80 + 642 = 726 bytes. A wrong sum would send readers to the wrong place
        // for the next chunk.
        listSize += 8 + sub[i].size;
    }
    EXPECT_EQ(top[3].size, listSize);
}

TEST_F(WavCueWriterTest, OddSampleDataGetsOnePadByteBeforeTheCueChunk)
{
    const std::string samples = SampleBytes(401);
    // One byte per frame, the simplest way to get an odd sample size: 401 frames are 401 bytes.
    const FmtSpec mono8{.channels = 1, .bits = 8};
    const std::string oldCue = CueChunk({{7, 3}}) + ListChunk("adtl", LablChunk(7, "old"));
    // The second and third files differ in one byte only: whether the old cue chunk starts at an
    // even or an odd offset. Both must end up with the same layout, so the writer can neither keep
    // a missing pad byte missing nor add a second one.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"no cue data", WavBuilder().Fmt(mono8).Data(samples).Build()},
        {"old cue data after the pad byte", WavBuilder().Fmt(mono8).Data(samples).Add(oldCue).Build()},
        {"old cue data without a pad byte", WavBuilder().Fmt(mono8).Data(samples, false).Add(oldCue).Build()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, c.file);
        ASSERT_TRUE(Write({Cue(5, "new")}).Written);
        const std::string after = ReadFileBytes(path);
        const auto top = TopLevelChunks(after);
        ASSERT_EQ(top.size(), 4u);
        EXPECT_EQ(top[1].id, "data");
        EXPECT_EQ(top[1].size, 401u);  // the data size is not changed
        EXPECT_EQ(top[1].data, samples);
        // The samples start at 44 and end at 445, so the pad byte is at 445 and the cue chunk at
        // 446. The pad byte lies outside the declared 401 bytes.
        EXPECT_EQ(after[top[1].offset + 8 + 401], '\0');
        EXPECT_EQ(top[2].id, "cue ");
        EXPECT_EQ(top[2].offset % 2, 0u);
        EXPECT_EQ(top[3].id, "LIST");
        EXPECT_EQ(top[3].offset + 8 + top[3].size, after.size());
        EXPECT_EQ(RiffSizeField(), after.size() - 8);
    }
}

TEST_F(WavCueWriterTest, KeepsEveryOtherChunkAfterTheSampleDataInOrder)
{
    const std::string info = ListChunk("INFO", Chunk("INAM", "Song") + Chunk("IART", "Band"));
    const std::string id3 = Chunk("id3 ", "ID3 tag bytes");
    const std::string ixml = Chunk("iXML", "<xml/>x");  // odd size, padded
    const std::string smpl = Chunk("smpl", std::string(36, '\3'));
    WavBuilder()
        .Fmt()
        .Data(SampleBytes(400))
        .Add(info + CueChunk({{1, 10}}) + id3 + ListChunk("adtl", LablChunk(1, "old")) + ixml + smpl)
        .WriteTo(path);
    const std::string before = ReadFileBytes(path);
    // The samples start at 44: 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk
    // header. With 400 bytes of samples the tail begins at 444.
    const size_t dataEnd = 12 + 24 + 8 + 400;

    // The second pass, which removes the cues, works on the file the first pass left, not on a new
    // one. So the other chunks have to survive two rewrites, and both passes are compared with the
    // bytes from before the first.
    for (const auto& cues : {std::vector<CUEARRAY>{Cue(20, "new"), Cue(30, "newer")}, std::vector<CUEARRAY>{}}) {
        ASSERT_TRUE(Write(cues).Written);
        const std::string after = ReadFileBytes(path);
        EXPECT_EQ(after.substr(8, dataEnd - 8), before.substr(8, dataEnd - 8));
        const auto top = TopLevelChunks(after);
        std::vector<std::string> ids;
        for (const auto& c : top) ids.push_back(c.id);
        EXPECT_EQ(ids, (std::vector<std::string>{"fmt ", "data", "cue ", "LIST", "LIST", "id3 ", "iXML", "smpl"}));
        // The first five chunks are format, data, cue, the new list and the INFO list. From there
        // on the bytes must match the old chunks joined together, with the old cue chunk and old
        // label list taken out from between them.
        EXPECT_EQ(after.substr(top[4].offset), info + id3 + ixml + smpl);
        EXPECT_EQ(RiffSizeField(), after.size() - 8);
        const auto reread = ReadWavCueFile(path, {});
        ASSERT_EQ(reread.Cues.size(), cues.size());
        for (size_t i = 0; i < cues.size(); ++i) EXPECT_EQ(reread.Cues[i].Label, cues[i].Label);
    }
    // The removal left an empty cue chunk and an empty list.
    const auto top = TopLevelChunks(ReadFileBytes(path));
    EXPECT_EQ(top[2].size, 4u);
    EXPECT_EQ(top[2].data, Le32(0));
    EXPECT_EQ(top[3].size, 4u);
    EXPECT_EQ(top[3].data, "adtl");
}

TEST_F(WavCueWriterTest, RiffSizeFollowsTheNewLengthAndALongOldTailIsCut)
{
    // A RIFF size 100 bytes too large says nothing about where the samples end.
    WavBuilder().Fmt().Data(SampleBytes(4000)).ClaimExtra(100).WriteTo(path);
    ASSERT_TRUE(Write({Cue(1, "a")}).Written);
    const std::string after = ReadFileBytes(path);
    EXPECT_EQ(RiffSizeField(), after.size() - 8);
    EXPECT_EQ(after.substr(12 + 24 + 8 + 4000, 4), "cue ");

    // A long old tail is cut off where the new one ends.
    WavBuilder().Fmt().Data(SampleBytes(4000)).Add(CueChunk({{1, 1}, {2, 2}, {3, 3}}) +
                                                   ListChunk("adtl", LablChunk(1, std::string(200, 'l'))))
        .WriteTo(path);
    ASSERT_TRUE(Write({}).Written);
    // What is left is an empty cue chunk (8 + 4 bytes) and an empty list (8 + 4 bytes), so the
    // file ends at 4044 + 24 = 4068.
    EXPECT_EQ(ReadFileBytes(path).size(), 12 + 24 + 8 + 4000 + 12 + 12u);
}

TEST_F(WavCueWriterTest, BytesAfterTheRiffEndAreKeptBehindTheCues)
{
    // The data chunk declares 100 bytes and the RIFF size agrees; 300 more bytes follow the RIFF
    // chunk. They are not audio: the cues go right after the declared samples, the 300 bytes after
    // the cues, and the next read and write find the cues there instead of piling up new ones.
    const std::string extra = SampleBytes(300, 5);
    WavBuilder().Fmt().Add(ChunkWithSize("data", 100, SampleBytes(100) + extra)).ClaimExtra(-300).WriteTo(path);
    const size_t samplesEnd = 12 + 24 + 8 + 100;
    ASSERT_TRUE(Write({Cue(7, "first")}).Written);
    const std::string once = ReadFileBytes(path);
    EXPECT_EQ(once.substr(samplesEnd, 4), "cue ");
    EXPECT_EQ(once.substr(once.size() - extra.size()), extra);
    // The size now counts the 300 extra bytes as well, though the old one left them out: 144 + 94
    // + 300 = 538 bytes in all, so the field says 530.
    EXPECT_EQ(RiffSizeField(), once.size() - 8);

    const WavCueReadResult reread = ReadWavCueFile(path, {});
    ASSERT_EQ(reread.Cues.size(), 1u);
    EXPECT_EQ(reread.Cues[0].Label, "first");
    ASSERT_TRUE(WriteWavCueTail(path, reread, reread.Cues).Written);
    // Equal bytes also show that position, label, type and length come through the reader
    // unchanged, since each of them is written back.
    EXPECT_EQ(ReadFileBytes(path), once);
}

TEST_F(WavCueWriterTest, SizeGoesIntoTheRiffChunkWhereverItStands)
{
    // Bytes that are no part of the RIFF chunk stand before it.
    const std::string prefix = Chunk("junk", "prefix");
    const std::string riff = WavBuilder().Fmt().Data(SampleBytes(40)).Build();
    WriteFileBytes(path, prefix + riff);
    ASSERT_TRUE(Write({Cue(3, "a")}).Written);
    const std::string after = ReadFileBytes(path);
    EXPECT_EQ(after.substr(0, prefix.size()), prefix);
    EXPECT_EQ(after.substr(prefix.size(), 4), "RIFF");
    // RiffSizeField looks at offset 4 of the file, which is the size of the "junk" chunk here. The
    // prefix takes 8 + 6 = 14 bytes, so the RIFF size is at 18 and counts neither the prefix nor
    // its own 8-byte header.
    EXPECT_EQ(after.substr(prefix.size() + 4, 4), Le32(static_cast<uint32_t>(after.size() - prefix.size() - 8)));
    const auto reread = ReadWavCueFile(path, {});
    ASSERT_EQ(reread.Cues.size(), 1u);
    EXPECT_EQ(reread.Cues[0].Label, "a");
}

TEST_F(WavCueWriterTest, DataChunkReachingPastTheFileGetsTheSizeItHolds)
{
    // A data chunk that declares 100 bytes where the file holds 10, with a RIFF size that ends
    // before it: the cues follow the 10 bytes, and the data size says 10 so no reader takes the
    // cue chunk for audio.
    const std::string samples = SampleBytes(10);
    // The RIFF size covers "WAVE", the format chunk and the data chunk's header: 36 bytes, ending
    // just where the samples start.
    WriteFileBytes(path, WavBuilder().Fmt().Add(ChunkWithSize("data", 100, samples)).RiffSize(4 + 24 + 8).Build());
    ASSERT_TRUE(Write({Cue(1, "a")}).Written);
    const std::string after = ReadFileBytes(path);
    EXPECT_EQ(after.substr(12 + 24 + 4, 4), Le32(10));
    EXPECT_EQ(after.substr(12 + 24 + 8, 10), samples);
    EXPECT_EQ(after.substr(12 + 24 + 8 + 10, 4), "cue ");
    EXPECT_EQ(RiffSizeField(), after.size() - 8);
}

TEST_F(WavCueWriterTest, WriteFailingHalfWayLeavesHeaderAndSamplesIntact)
{
    WavBuilder().Fmt().Data(SampleBytes(4000)).WriteTo(path);
    const std::string before = ReadFileBytes(path);
    const WavCueReadResult layout = ReadWavCueFile(path, {});

    // The file may grow by 20 bytes only: the tail write breaks off.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the system call fails with an error that the writer can report.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit is lowered, so it can be raised again afterwards. Two cues need far more
    // than 20 bytes: their cue chunk alone takes 8 + 4 + 48 = 60.
    tight.rlim_cur = before.size() + 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const CueWriteResult result = WriteWavCueTail(path, layout, {Cue(1, "a"), Cue(2, "b")});
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    // The reservation of the new length fails before a byte is written.
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.Messages,
              (UserMessages{ErrorMessage("There is not enough space on the disk to write the cues into WAV file '" +
                                         path + "'; the file was not changed.")}));
    EXPECT_EQ(ReadFileBytes(path), before);
}

// Makes a file unwritable for as long as it lives: by its mode, or for the
// superuser, whom modes do not bind, by the immutable attribute.
class WriteProtection {
public:
    // Opened before the protection is set and kept open, because the destructor needs the same
    // descriptor to take the attribute off again. Reading rights are enough for these attribute
    // calls.
    explicit WriteProtection(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (::geteuid() != 0) {
            active_ = ::chmod(path.c_str(), 0444) == 0;
            return;
        }
        int flags = 0;
        // The current flags are read first so that setting one bit keeps the others. File systems
        // without such attributes refuse the call, and active_ then stays false.
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            active_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // Even the superuser can't delete an immutable file, so the attribute has to go before the
    // folder is cleaned up. A changed mode may stay: deleting depends on the rights of the
    // directory.
    ~WriteProtection()
    {
        int flags = 0;
        if (::geteuid() == 0 && active_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    bool active() const { return active_; }

private:
    int fd_;
    bool active_ = false;
};

TEST_F(WavCueWriterTest, FileThatCannotBeOpenedForWritingIsUntouched)
{
    WavBuilder().Fmt().Data(SampleBytes(40)).WriteTo(path);
    const std::string before = ReadFileBytes(path);
    // Made after the file has been written and read, and destroyed at the end of the test body,
    // before the fixture and its folder.
    const WriteProtection protection(path);
    if (!protection.active()) GTEST_SKIP() << "cannot write-protect files here";
    // Write still gets its layout, since the protection blocks writing and not reading; the
    // failure comes from opening the file for the change.
    const CueWriteResult result = Write({Cue(1, "a")});
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.Messages, (UserMessages{ErrorMessage("Can't open WAV file '" + path + "' for writing.")}));
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
}  // namespace ms
