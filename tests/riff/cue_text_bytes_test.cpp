// Labels and notes travel as the bytes the file holds, in any encoding; only the 255-byte cut
// looks at them, and it never splits a UTF-8 character.
#include <gtest/gtest.h>

#include "cue_expectations.h"
#include "riff/wav_cue_file.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// The code page is only reported beside the cues and never applied to the text. It is found on
// either side of the samples and is 0 when the file has no such chunk.
TEST(CueTextBytesTest, CodePageOfTheCsetChunkIsReadWhereverItStands)
{
    TempFolder folder;
    const std::string path = folder.File("cset.wav");
    const std::string cset = CsetChunk(1250);
    // These two bytes are not valid UTF-8, so any conversion on the way would change them.
    const std::string cues = CueChunk({{1, 10}}) + ListChunk("adtl", LablChunk(1, "\x9a\xe8"));
    const struct {
        const char* where;
        std::string bytes;
        uint16_t codePage;
    } cases[] = {
        {"before the samples", WavBuilder().Fmt().Add(cset).Data(SampleBytes(40)).Add(cues).Build(), 1250},
        {"after the samples", WavBuilder().Fmt().Data(SampleBytes(40)).Add(cues + cset).Build(), 1250},
        {"none", WavBuilder().Fmt().Data(SampleBytes(40)).Add(cues).Build(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        WriteFileBytes(path, c.bytes);
        const WavCueReadResult read = WavCueFile(path).Read({.MaxCues = 1000});
        EXPECT_EQ(read.CodePage, c.codePage);
        ASSERT_EQ(read.Cues.size(), 1u);
        EXPECT_EQ(read.Cues[0].Label, "\x9a\xe8");  // the bytes, not their decoding
    }
}

TEST(CueTextBytesTest, LabelsInAnyEncodingAreWrittenBackByteForByteAndCutWhole)
{
    TempFolder folder;
    const std::string path = folder.File("labels.wav");
    // 256 bytes in all. A plain cut at 255 would keep two of the three bytes of the last
    // character, so the text has to end at 253.
    const std::string longUtf8 = std::string(253, 'a') + "€";  // the euro sign takes bytes 253 to 255
    // 0xE9 would start a UTF-8 character, but no continuation byte follows it. There is nothing to
    // keep whole, and the cut falls at exactly 255.
    const std::string longWindows = std::string(300, '\xe9');
    WriteFileBytes(path, WavBuilder().Fmt().Data(SampleBytes(40)).Build());
    // The literal is split because a hex escape takes in every hex digit that follows, and the `e`
    // would become part of it. The note ends in half a UTF-8 character, which must survive since
    // the text is short.
    const std::vector<CUEARRAY> cues{CueOf(1, 0, "Gr\xf6\xdf" "e", "caf\xc3", "rgn"),
                                     CueOf(2, 0, "Größe", "", "rgn"), CueOf(3, 0, longUtf8, longUtf8, "rgn"),
                                     CueOf(4, 0, longWindows, "", "rgn")};
    WavCueFile file(path);
    ASSERT_TRUE(file.Write(file.Read({.MaxCues = 1000}), cues).Written);

    const WavCueReadResult read = WavCueFile(path).Read({.MaxCues = 1000});
    ExpectSameCues(read.Cues, {CueOf(1, 0, "Gr\xf6\xdf" "e", "caf\xc3", "rgn"), CueOf(2, 0, "Größe", "", "rgn"),
                               CueOf(3, 0, std::string(253, 'a'), std::string(253, 'a'), "rgn"),
                               CueOf(4, 0, std::string(255, '\xe9'), "", "rgn")});
}

}  // namespace
}  // namespace ms
