/*
 * Checks how a WAV header is read and where its samples are taken to end. Most cases are tables of
 * byte strings: Problem runs ReadWavFormat on one in memory, and the header it yields goes on to
 * ComputeDataExtent or FramesHeld together with the real length of the bytes. The last two tests
 * go through files on disk, to see the same header rules come out as playable or not in
 * ReadAudioFileInfo and as message texts in ReadWavCueFile.
 */
#include <gtest/gtest.h>

#include "riff/wav_cue_reader.h"
#include "riff/ds64.h"
#include "riff/little_endian.h"
#include "riff/wav_header.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// Copies the header out whatever the result, so a caller must look at the returned problem before
// relying on the fields.
WavHeaderProblem Problem(const std::string& bytes, WavHeader* out = nullptr)
{
    const MemoryByteSource source(bytes);
    WavHeader header;
    const auto problem = ReadWavFormat(source, header);
    if (out) *out = header;
    return problem;
}

TEST(WavHeaderTest, FindsFormatAndDataOrNamesWhatIsMissing)
{
    const std::string fmt = FmtChunk();
    const std::string data = Chunk("data", "abcd");
    // The table also fixes which problem wins when several apply. The search for the data chunk
    // starts behind the format chunk, so a data chunk in front of it counts as missing. A RIFF
    // size of 0 leaves no room for chunks, and the format chunk is the first one missed. The
    // format tag is judged before channels and rate: the last row has both at 0 but is reported as
    // unsupported, not as invalid.
    const struct {
        const char* what;
        std::string bytes;
        WavHeaderProblem problem;
    } cases[] = {
        {"plain", WavBuilder().Fmt().Data("abcd").Build(), WavHeaderProblem::None},
        {"not RIFF (WavPack)", "wvpk" + Le32(100) + std::string(100, '\1'), WavHeaderProblem::MissingRiff},
        {"no fmt", WavBuilder().Data("abcd").Build(), WavHeaderProblem::MissingFmt},
        {"no data", WavBuilder().Fmt().Build(), WavHeaderProblem::MissingData},
        {"data before fmt", WavBuilder().Add(data).Add(fmt).Build(), WavHeaderProblem::MissingData},
        {"RIFF size 0", WavBuilder().Fmt().Data("abcd").RiffSize(0).Build(), WavHeaderProblem::MissingFmt},
        {"extensible, no known sub-format", WavBuilder().Fmt({.tag = 65534, .chunkSize = 40}).Data("ab").Build(),
         WavHeaderProblem::UnsupportedFormat},
        {"IEEE float", WavBuilder().Fmt({.tag = 3, .bits = 32}).Data("abcd").Build(), WavHeaderProblem::None},
        {"fmt leaves the file", WavBuilder().Add(ChunkWithSize("fmt ", 400, FmtChunk().substr(8))).Build(),
         WavHeaderProblem::MissingFmt},
        {"no channels", WavBuilder().Fmt({.channels = 0}).Data("abcd").Build(), WavHeaderProblem::InvalidFormat},
        {"sample rate 0", WavBuilder().Fmt({.rate = 0}).Data("abcd").Build(), WavHeaderProblem::InvalidFormat},
        {"both 0, extensible", WavBuilder().Fmt({.tag = 65534, .channels = 0, .rate = 0}).Data("ab").Build(),
         WavHeaderProblem::UnsupportedFormat},
    };
    for (const auto& c : cases) EXPECT_EQ(Problem(c.bytes), c.problem) << c.what;
}

TEST(WavHeaderTest, ExtensibleRecordsAreTheirPcmOrFloatSubFormat)
{
    // B-format ambisonics: a GUID that starts with the PCM tag but is another format.
    const std::string ambisonicTail("\x21\x07\xD3\x11\x86\x44\xC8\xC1\xCA\x00\x00\x00", 12);
    const struct {
        const char* what;
        std::string fmt;
        WavHeaderProblem problem;
        // Stays 0 in the rows that expect a problem; the loop leaves them before it is compared.
        uint16_t sampleFormat = 0;
    } cases[] = {
        {"plain PCM", FmtChunk(), WavHeaderProblem::None, kWaveFormatPcm},
        {"plain float", FmtChunk({.tag = 3, .bits = 32}), WavHeaderProblem::None, kWaveFormatIeeeFloat},
        {"24-bit PCM (sox -b 24)", ExtensibleFmtChunk(), WavHeaderProblem::None, kWaveFormatPcm},
        {"6 channels (ffmpeg -ac 6)", ExtensibleFmtChunk({.channels = 6, .bits = 16, .validBits = 16}),
         WavHeaderProblem::None, kWaveFormatPcm},
        {"float", ExtensibleFmtChunk({.bits = 32, .validBits = 32, .subFormat = 3}), WavHeaderProblem::None,
         kWaveFormatIeeeFloat},
        {"20 valid bits in a 24-bit container", ExtensibleFmtChunk({.validBits = 20}), WavHeaderProblem::None,
         kWaveFormatPcm},
        {"more valid bits than the container holds", ExtensibleFmtChunk({.validBits = 32}),
         WavHeaderProblem::UnsupportedFormat},
        {"ADPCM sub-format", ExtensibleFmtChunk({.bits = 4, .validBits = 4, .subFormat = 2}),
         WavHeaderProblem::UnsupportedFormat},
        {"PCM tag in another GUID", ExtensibleFmtChunk({.guidTail = ambisonicTail}), WavHeaderProblem::UnsupportedFormat},
        {"cut before the end of its GUID", ExtensibleFmtChunk({.chunkSize = 39}), WavHeaderProblem::UnsupportedFormat},
        {"extensible without channels", ExtensibleFmtChunk({.channels = 0}), WavHeaderProblem::InvalidFormat},
    };
    // All rows get the same six data bytes, so only the format chunk decides the outcome. Valid
    // bits may be fewer than the container's (20 in 24) but not more (32 in 24), and the whole
    // GUID has to match, not just the tag at its start.
    for (const auto& c : cases) {
        const std::string bytes = WavBuilder().Add(c.fmt).Data("abcdef").Build();
        WavHeader header;
        EXPECT_EQ(Problem(bytes, &header), c.problem) << c.what;
        if (c.problem != WavHeaderProblem::None) continue;
        EXPECT_EQ(header.SampleFormat, c.sampleFormat) << c.what;
        // The channel count is taken from the raw chunk: 8 bytes of chunk header and 2 of format
        // tag come before it.
        EXPECT_EQ(header.Format.Channels, ReadLe16(c.fmt.data() + 10)) << c.what;
        // Shows that the data offset allows for the real length of the format chunk. With the
        // plain 16-byte record the samples start at 12 + 24 + 8 = 44, with an extensible one
        // further on.
        EXPECT_EQ(bytes.substr(header.Data.DataOffset, header.Data.Size), "abcdef") << c.what;
    }
}

TEST(WavHeaderTest, ReadsAtMostEighteenFormatBytesAndSkipsTheRest)
{
    // 16 is the record without its extra-size field, 18 the record with it, and 50 has 32 bytes
    // more.
    for (uint32_t size : {16u, 18u, 50u}) {
        WavHeader header;
        const std::string bytes = WavBuilder().Fmt({.channels = 1, .rate = 8000, .chunkSize = size}).Data("xy").Build();
        ASSERT_EQ(Problem(bytes, &header), WavHeaderProblem::None) << size;
        EXPECT_EQ(header.Format.SamplesPerSec, 8000u);
        // The 16-byte record would give a negative result, so it counts as 0. For 50 the remainder
        // is 50 - 18 = 32.
        EXPECT_EQ(header.Format.ExtraSize, size >= 18 ? size - 18 : 0) << size;
        // The data chunk is found only if the reader skips exactly those remaining bytes, so this
        // checks the skip as well.
        EXPECT_EQ(header.Data.Size, 2u);
    }
}

// Where the samples end decides where cue data is written: never inside the audio the file holds,
// and never over a chunk after it.
TEST(WavHeaderTest, SampleDataIsTheDeclaredDataAsFarAsTheFileHoldsIt)
{
    const std::string samples = SampleBytes(1000);
    const std::string cues = CueChunk({{1, 5}}) + ListChunk("adtl", LablChunk(1, "Intro"));
    const std::string whole = WavBuilder().Fmt().Data(samples).Add(cues).Build();
    // The first "data" in the file is the chunk's own id, since the samples and the cue chunk come
    // after it. The value is 36 + 8 = 44.
    const uint64_t dataStart = whole.find("data") + 8;
    // A declared size that fits in the file stands, whatever the RIFF size says and whatever was
    // cut or added behind the samples. If the file ends sooner, the samples end with it: 600 of
    // 1000 bytes are left and the size needs a fix. A declared 0 is read in two ways: with a RIFF
    // size of 36, which ends where the samples start, all 1000 bytes behind it count as audio;
    // with a RIFF size that covers the cue chunk that follows, the data really is empty.
    const struct {
        const char* what;
        std::string bytes;
        uint64_t sampleBytes;
        bool needsFix;
    } cases[] = {
        {"whole file", whole, 1000, false},
        {"cut inside the list", whole.substr(0, whole.size() - 5), 1000, false},
        {"cut inside the cue chunk", whole.substr(0, dataStart + 1000 + 10), 1000, false},
        {"cut inside the samples", whole.substr(0, dataStart + 600), 600, true},
        {"RIFF size 1 too large", WavBuilder().Fmt().Data(samples).Add(cues).ClaimExtra(1).Build(), 1000, false},
        {"RIFF size 100 too large", WavBuilder().Fmt().Data(samples).Add(cues).ClaimExtra(100).Build(), 1000, false},
        {"RIFF size 1 too small", WavBuilder().Fmt().Data(samples).Add(cues).ClaimExtra(-1).Build(), 1000, false},
        {"garbage appended", whole + "garbage!", 1000, false},
        {"ID3 tag appended", whole + "ID3\x04" + std::string(5, '\0') + "\x0aTIT2abcdefgh", 1000, false},
        {"unfinished header: data 0, RIFF 36", WavBuilder().Fmt().Add("data" + Le32(0) + samples).RiffSize(36).Build(),
         1000, true},
        {"unfinished header: data and RIFF 0xFFFFFFFF",
         WavBuilder().Fmt().Add("data" + Le32(0xFFFFFFFF) + samples).RiffSize(0xFFFFFFFF).Build(), 1000, true},
        {"empty data with cues after it", WavBuilder().Fmt().Data("").Add(cues).Build(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WavHeader header;
        ASSERT_EQ(Problem(c.bytes, &header), WavHeaderProblem::None);
        // The header holds only what the file declares. The real length is passed separately,
        // which is how a cut file can be told from a whole one.
        const WavDataExtent extent = ComputeDataExtent(header, c.bytes.size());
        EXPECT_EQ(extent.DataOffset, dataStart);
        EXPECT_EQ(extent.SampleBytes(), c.sampleBytes);
        EXPECT_EQ(extent.DataSizeNeedsFix(), c.needsFix);
    }
}

// A `ds64` chunk may declare any 64-bit size; one that reaches past the last offset must not wrap
// around to end the samples before they start, where a write would put its cue data.
TEST(WavHeaderTest, ADataSizeBeyondEveryOffsetEndsAtTheFileEnd)
{
    const std::string samples = SampleBytes(200);
    // Added to the data offset in 64 bits, the first value wraps to 1 byte before the samples and
    // the second to 49 bytes before them. The third doesn't wrap, but would turn negative as a
    // signed offset.
    for (const uint64_t declared : {~uint64_t{0}, ~uint64_t{0} - 0x30, uint64_t{1} << 63}) {
        SCOPED_TRACE(declared);
        // In an RF64 file a 32-bit size of 0xFFFFFFFF means that the real size is in the ds64
        // chunk, so the declared value gets through to the extent.
        const std::string bytes = "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", RenderDs64(1000, declared, 50)) +
                                  FmtChunk() + "data" + Le32(0xFFFFFFFF) + samples;
        WavHeader header;
        ASSERT_EQ(Problem(bytes, &header), WavHeaderProblem::None);
        const WavDataExtent extent = ComputeDataExtent(header, bytes.size());
        EXPECT_EQ(extent.DataOffset, bytes.size() - samples.size());
        EXPECT_EQ(extent.DataEndOffset, bytes.size());
        // The frames come from the 200 bytes present, at 4 bytes per frame, and not from the
        // declared size.
        EXPECT_EQ(FramesHeld(header, bytes.size()), 50);
    }
}

TEST(WavHeaderTest, AudioFileInfoCountsFramesFromBitsAndChannels)
{
    TempFolder folder;
    // Bytes per frame are bits / 8 * channels, with the fraction dropped. 24 bits in stereo give 3
    // * 2 = 6, so 600 bytes are 100 frames. 4 bits give 0, and such a file has to be turned down
    // before anything is divided by that. 2 bytes of 16-bit stereo don't fill a single 4-byte
    // frame, and a file without a whole frame isn't playable either.
    const struct {
        uint16_t bits, channels, tag;
        uint32_t dataBytes;
        bool playable;
        int32_t frames;
    } cases[] = {
        {24, 2, 1, 600, true, 100},  // 6 bytes per frame
        {12, 1, 1, 50, true, 50},    // 1 byte per frame: integer division of the bits
        {16, 2, 3, 40, true, 10},
        {4, 2, 1, 40, false, 0},     // 0 bytes per frame
        {16, 2, 1, 2, false, 0},     // less than one frame
        {16, 2, 65534, 400, false, 0},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("a.wav");
        WavBuilder().Fmt({.tag = c.tag, .channels = c.channels, .rate = 22050, .bits = c.bits})
            .Data(SampleBytes(c.dataBytes)).WriteTo(path);
        const AudioFileInfo info = ReadAudioFileInfo(path);
        EXPECT_EQ(info.Playable, c.playable) << c.bits << "/" << c.channels;
        EXPECT_EQ(info.FrameCount, c.frames) << c.bits << "/" << c.channels;
        if (c.playable) {
            EXPECT_EQ(info.SampleRate, 22050);
        }
    }
    // A file that doesn't exist is reported as not playable, in the same way as an unsuitable
    // format.
    EXPECT_FALSE(ReadAudioFileInfo(folder.File("missing.wav")).Playable);

    const std::string extensible = folder.File("ext.wav");
    WavBuilder().Add(ExtensibleFmtChunk({.channels = 6, .rate = 48000})).Data(SampleBytes(1800)).WriteTo(extensible);
    const AudioFileInfo info = ReadAudioFileInfo(extensible);
    EXPECT_TRUE(info.Playable);
    // One frame takes 6 * 3 = 18 bytes, and 1800 / 18 = 100.
    EXPECT_EQ(info.FrameCount, 100);  // 6 channels of 24 bits
    EXPECT_EQ(info.SampleRate, 48000);
}

TEST(WavHeaderTest, CueReaderReportsHeaderFailuresWithItsTexts)
{
    TempFolder folder;
    const std::string path = folder.File("x.wav");
    // A missing chunk brings its own window title, "Error in RIFF file", while format problems go
    // through ErrorMessage. No channels and a sample rate of 0 share one text, so the user can't
    // tell them apart.
    const struct {
        std::string bytes;
        UserMessage message;
    } cases[] = {
        {"wvpk" + Le32(8) + std::string(8, '\1'), {"Cannot find 'RIFF' chunk.", "Error in RIFF file", MessageIcon::Error}},
        {WavBuilder().Data("ab").Build(), {"Cannot find 'fmt' chunk.", "Error in RIFF file", MessageIcon::Error}},
        {WavBuilder().Fmt().Build(), {"Cannot find 'data' chunk.", "Error in RIFF file", MessageIcon::Error}},
        {WavBuilder().Fmt({.tag = 65534}).Data("ab").Build(),
         ErrorMessage("This WAV file is not a standard Windows PCM or IEEE754 32-bit/64-bit (MSVC++ float/double) "
                      "file.")},
        {WavBuilder().Fmt({.channels = 0}).Data("abcd").Build(), ErrorMessage("Invalid WAV file header.")},
        {WavBuilder().Fmt({.rate = 0}).Data("abcd").Build(), ErrorMessage("Invalid WAV file header.")},
    };
    for (const auto& c : cases) {
        WriteFileBytes(path, c.bytes);
        const auto result = ReadWavCueFile(path, {});
        // Ends the test if there is no error, because the next line dereferences it.
        ASSERT_TRUE(result.Error);
        EXPECT_EQ(*result.Error, c.message);
    }
    const auto missing = ReadWavCueFile(folder.File("none.wav"), {});
    ASSERT_TRUE(missing.Error);
    // The part in brackets is the system's text for a missing file, so this expects the English
    // wording of the C library.
    EXPECT_EQ(*missing.Error, ErrorMessage("Can't open WAV file '" + folder.File("none.wav") +
                                           "' for reading (No such file or directory)."));
}

}  // namespace
}  // namespace ms
