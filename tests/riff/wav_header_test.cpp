#include <gtest/gtest.h>

#include "riff/wav_cue_reader.h"
#include "riff/wav_header.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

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
        {"extensible", WavBuilder().Fmt({.tag = 65534, .chunkSize = 40}).Data("ab").Build(),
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

TEST(WavHeaderTest, ReadsAtMostEighteenFormatBytesAndSkipsTheRest)
{
    for (uint32_t size : {16u, 18u, 50u}) {
        WavHeader header;
        const std::string bytes = WavBuilder().Fmt({.channels = 1, .rate = 8000, .chunkSize = size}).Data("xy").Build();
        ASSERT_EQ(Problem(bytes, &header), WavHeaderProblem::None) << size;
        EXPECT_EQ(header.Format.SamplesPerSec, 8000u);
        EXPECT_EQ(header.Format.ExtraSize, size >= 18 ? size - 18 : 0) << size;
        EXPECT_EQ(header.Data.Size, 2u);
    }
}

TEST(WavHeaderTest, ShortfallShortensTheSampleData)
{
    const std::string bytes = WavBuilder().Fmt().Data(SampleBytes(1000)).ClaimExtra(100).Build();
    WavHeader header;
    ASSERT_EQ(Problem(bytes, &header), WavHeaderProblem::None);
    const WavDataExtent extent = ComputeDataExtent(header, bytes.size());
    EXPECT_EQ(extent.LengthShortfall, 100);
    EXPECT_EQ(extent.SampleBytes(), 900u);
    EXPECT_FALSE(extent.ShortfallExceedsData);

    // A header claiming more than the sample data holds cannot place the
    // data's end before its start.
    const std::string wild = WavBuilder().Fmt().Data(SampleBytes(10)).ClaimExtra(5000).Build();
    ASSERT_EQ(Problem(wild, &header), WavHeaderProblem::None);
    const WavDataExtent clamped = ComputeDataExtent(header, wild.size());
    EXPECT_TRUE(clamped.ShortfallExceedsData);
    EXPECT_EQ(clamped.DataEndOffset, clamped.DataOffset);
}

TEST(WavHeaderTest, AudioFileInfoCountsFramesFromBitsAndChannels)
{
    TempFolder folder;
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
    EXPECT_FALSE(ReadAudioFileInfo(folder.File("missing.wav")).Playable);
}

TEST(WavHeaderTest, CueReaderReportsHeaderFailuresWithItsTexts)
{
    TempFolder folder;
    const std::string path = folder.File("x.wav");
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
        ASSERT_TRUE(result.Error);
        EXPECT_EQ(*result.Error, c.message);
    }
    const auto missing = ReadWavCueFile(folder.File("none.wav"), {});
    ASSERT_TRUE(missing.Error);
    EXPECT_EQ(*missing.Error, ErrorMessage("Can't open WAV file '" + folder.File("none.wav") + "' for reading."));
}

}  // namespace
}  // namespace ms
