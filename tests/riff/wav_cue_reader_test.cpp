/*
 * Feeds hand-built WAV bytes to the cue reader and checks the cues, warnings, errors and offsets
 * it returns. Most tests go through `Read`, which parses from memory, and compare with
 * `ExpectCues`; only the code page test needs a real file. The cases cover where cue data may
 * stand, how list texts join to points by identifier, damaged or oversized cue chunks, and the
 * cheaper reads (count only, layout only, code page only), which must agree with what a full read
 * says.
 */
#include <gtest/gtest.h>

#include "core/text_decoding.h"
#include "riff/wav_cue_reader.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

WavCueReadResult Read(const std::string& bytes, WavCueReadOptions options = {})
{
    const MemoryByteSource source(bytes);
    return ReadWavCueData(source, options);
}

// A file with the usual order: fmt, data, then the given chunks.
std::string FileWith(const std::string& tail)
{
    return WavBuilder().Fmt().Data(SampleBytes(400)).Add(tail).Build();
}

// What a cue should read as, in the order of the points in the cue chunk. The identifier is not
// compared.
struct Expected {
    int32_t begin;
    int32_t length;
    std::string label;
    std::string note;
    std::string type;
};

// The size check is fatal because the loop indexes both lists. A fatal failure leaves only this
// helper; the calling test goes on with its next case.
void ExpectCues(const WavCueReadResult& result, const std::vector<Expected>& expected)
{
    ASSERT_FALSE(result.Error) << result.Error->text;
    ASSERT_EQ(result.Cues.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const CUEARRAY& c = result.Cues[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.Begin, e.begin) << i;
        EXPECT_EQ(c.Length, e.length) << i;
        EXPECT_EQ(c.Label, e.label) << i;
        EXPECT_EQ(c.Note, e.note) << i;
        EXPECT_EQ(c.Type, e.type) << i;
    }
}

// The positions descend, so a reader that sorted the points by position would fail the tests that
// use them.
const std::string kTwoPoints = CueChunk({{1, 100}, {2, 50}});
// Point 1 has a length and a label, point 2 a label and a note but no `ltxt`, so a text joined to
// the wrong identifier shows up in the result.
const std::string kAdtl = ListChunk("adtl", LtxtChunk(1, 10, "rgn ") + LablChunk(1, "One") + LablChunk(2, "Two") +
                                                NoteChunk(2, "second"));
// A point without an `ltxt` is a plain one: its type is "rgn", as the writer stores it.
const std::vector<Expected> kTwoRead = {{100, 10, "One", "", "rgn"}, {50, 0, "Two", "second", "rgn"}};

// The same two cues have to come out of nearly all these layouts: the order of list and cue chunk
// must not matter, nor whether they stand on the same side of the samples. In the last case 401
// data bytes have no pad byte, so the next chunk starts at an odd offset and must still be found.
TEST(WavCueReaderTest, WhereTheCueDataStands)
{
    const std::string info = ListChunk("INFO", Chunk("INAM", "Title"));
    const struct {
        const char* layout;
        std::string bytes;
        std::vector<Expected> cues;
    } cases[] = {
        {"fmt and data only", FileWith(""), {}},
        {"cue, then adtl", FileWith(kTwoPoints + kAdtl), kTwoRead},
        {"adtl before cue", FileWith(kAdtl + kTwoPoints), kTwoRead},
        {"INFO between cue and adtl", FileWith(kTwoPoints + info + kAdtl), kTwoRead},
        {"INFO before both", FileWith(info + kTwoPoints + kAdtl), kTwoRead},
        {"cue without any list", FileWith(kTwoPoints), {{100, 0, "", "", "rgn"}, {50, 0, "", "", "rgn"}}},
        {"cue with INFO only", FileWith(kTwoPoints + info), {{100, 0, "", "", "rgn"}, {50, 0, "", "", "rgn"}}},
        {"empty chunk before cue", FileWith(Chunk("JUNK", "") + kTwoPoints + kAdtl), kTwoRead},
        {"cue before data, adtl after",
         WavBuilder().Fmt().Add(kTwoPoints).Data(SampleBytes(400)).Add(kAdtl).Build(), kTwoRead},
        {"cue and adtl before data",
         WavBuilder().Fmt().Add(info + kTwoPoints + kAdtl).Data(SampleBytes(400)).Build(), kTwoRead},
        {"odd data with pad byte",
         WavBuilder().Fmt({.channels = 1, .bits = 8}).Data(SampleBytes(401)).Add(kTwoPoints + kAdtl).Build(), kTwoRead},
        {"odd data without pad byte",
         WavBuilder().Fmt({.channels = 1, .bits = 8}).Data(SampleBytes(401), false).Add(kTwoPoints + kAdtl).Build(),
         kTwoRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ExpectCues(Read(c.bytes), c.cues);
    }
}

TEST(WavCueReaderTest, SubChunkContents)
{
    // Longer than the 255 bytes the reader keeps of a text, so the expected label is cut to 255.
    const std::string label300(300, 'L');
    // Each entry tries one rule. A later label for the same point replaces the earlier one, a type
    // of blanks or zero bytes reads as "rgn", and a text ends at its first zero byte ("cut"). The
    // final `labl` has two bytes, too few for the four-byte identifier, and must not upset the
    // rest.
    const std::string list = ListChunk(
        "adtl", LablChunk(1, "first") + LtxtChunk(1, 0xFFFFFFFFu, "    ") + LtxtChunk(2, 7, std::string(4, '\0')) +
                    LtxtChunk(3, 8, "mark", "text after the fields") + LtxtChunk(4, 9, "beat") +
                    LablChunk(1, "second") + LablChunk(2, label300) + LablChunk(3, std::string("cut\0here", 8)) +
                    Chunk("zero", "") + NoteChunk(4, "n") + LablChunk(0, "nobody") + Chunk("labl", "ab"));
    // Positions and lengths are read as signed 32-bit values: 0x80000000 becomes INT32_MIN, and
    // the length 0xFFFFFFFF in the list becomes -1. Identifier 4 occurs twice, and identifier 0
    // has a label waiting for it in the list.
    const std::string cue = CueChunk({{1, 0x80000000u}, {2, 2}, {3, 3}, {4, 4}, {4, 5}, {0, 6}});
    ExpectCues(Read(FileWith(cue + list)), {
                                               {INT32_MIN, -1, "second", "", "rgn"},
                                               {2, 7, std::string(255, 'L'), "", "rgn"},
                                               {3, 8, "cut", "", "mark"},
                                               {4, 9, "", "n", "beat"},
                                               {5, 0, "", "", "rgn"},  // same id: only the first point
                                               {6, 0, "", "", "rgn"},  // id 0 never matches
                                           });
}

TEST(WavCueReaderTest, LargeIdentifiersJoinLikeSmallOnes)
{
    // Writers that number points 1..n and writers that use arbitrary
    // identifiers must see the same join rules.
    for (uint32_t base : {1u, 0xFFFFFF00u}) {
        SCOPED_TRACE(base);
        // The third point repeats the first one's identifier and must stay without label, length
        // or type of its own, while `base + 1` labels no point. With the larger base the
        // identifiers reach 0xFFFFFF07, still within 32 bits.
        const std::string cue = CueChunk({{base, 10}, {base + 7, 20}, {base, 30}});
        const std::string list = ListChunk("adtl", LablChunk(base + 7, "seven") + LablChunk(base, "first") +
                                                       LtxtChunk(base, 5, "trak") + LablChunk(base + 1, "nobody"));
        ExpectCues(Read(FileWith(cue + list)),
                   {{10, 5, "first", "", "trak"}, {20, 0, "seven", "", "rgn"}, {30, 0, "", "", "rgn"}});
    }
}

// Three points need 4 + 24 * 3 = 76 bytes but the first chunk claims 52. In the second, 24 *
// 0x0AAAAAAB + 4 is 2^32 + 12, so a size computed in 32 bits would seem to match the claimed 12
// and the huge count would be believed.
TEST(WavCueReaderTest, PointCountMustMatchTheChunkSize)
{
    const UserMessage mismatch = ErrorMessage("Number of found Cue points doesn't match size of cue chunk.");
    // 24 * 0x0AAAAAAB + 4 is 12 once it wraps to 32 bits.
    const std::string cases[] = {CueChunkClaiming(3, 4 + 24 * 2, {{1, 1}, {2, 2}}),
                                 CueChunkClaiming(0x0AAAAAABu, 12, {{1, 1}})};
    for (const auto& cue : cases) {
        const auto result = Read(FileWith(cue + kAdtl));
        ASSERT_TRUE(result.Error);
        EXPECT_EQ(*result.Error, mismatch);
        EXPECT_TRUE(result.HasExtent);  // the format is known all the same
    }
    // A count-only read reports the number the chunk claims, without the size check and without an
    // error, so callers must not take it as the number of readable points.
    const auto counted = Read(FileWith(CueChunkClaiming(0x0AAAAAABu, 12, {{1, 1}})), {.CountOnly = true});
    EXPECT_FALSE(counted.Error);
    EXPECT_EQ(counted.PointCount, 0x0AAAAAABu);
    EXPECT_TRUE(counted.Cues.empty());
}

TEST(WavCueReaderTest, CapacityLimitsReplacingAndRefusesAppending)
{
    // 1200 points against a capacity of 1000. Labels for points 1000 and 1001 stand on either side
    // of the cut, so the last cue kept shows whether the texts still join correctly there.
    std::vector<CuePointSpec> points;
    for (uint32_t i = 1; i <= 1200; ++i) points.push_back({i, i * 10});
    const std::string bytes = FileWith(CueChunk(points) + ListChunk("adtl", LablChunk(1000, "last") + LablChunk(1001, "x")));

    // Starting at index 0 the list is replaced, so the reader fills the capacity and warns about
    // the rest.
    const auto replaced = Read(bytes, {.StartIndex = 0, .MaxCues = 1000});
    ASSERT_FALSE(replaced.Error);
    ASSERT_EQ(replaced.Cues.size(), 1000u);
    EXPECT_EQ(replaced.Cues.back().Label, "last");
    EXPECT_EQ(replaced.Warnings,
              (UserMessages{{"Only 1000 of 1200 Cue points could be read.", "Warning", MessageIcon::Information}}));

    // Starting at index 10 the cues are appended: 10 + 1200 - 1000 = 210 too many. That is an
    // error and no cue is returned, not even those that would have fitted.
    const auto appended = Read(bytes, {.StartIndex = 10, .MaxCues = 1000});
    ASSERT_TRUE(appended.Error);
    EXPECT_EQ(*appended.Error, ErrorMessage("Maximum number of Cue points (1000) exceeded by 210 - can't proceed!"));
    EXPECT_TRUE(appended.Cues.empty());

    // Counting builds no cues, so the capacity does not apply and the full 1200 is reported.
    EXPECT_EQ(Read(bytes, {.StartIndex = 10, .MaxCues = 1000, .CountOnly = true}).PointCount, 1200u);
}

// Here the claimed size, 76 bytes, does match the count of three, so this is a cut file and not a
// contradiction: a warning with the complete points, where a mismatch gives an error. The five
// bytes of "piece" are too few for a 24-byte record and yield no point.
TEST(WavCueReaderTest, CutShortCueChunkGivesThePointsPresent)
{
    // The header agrees with the file's length; only the cue chunk claims
    // more than the file holds (two records and a piece of the third).
    const auto result = Read(FileWith(CueChunkClaiming(3, 4 + 3 * 24, {{1, 1}, {2, 2}}) + "piece"));
    ExpectCues(result, {{1, 0, "", "", "rgn"}, {2, 0, "", "", "rgn"}});
    EXPECT_EQ(result.Warnings,
              (UserMessages{{"Only 2 of 3 Cue points could be read.", "Warning", MessageIcon::Information}}));
}

TEST(WavCueReaderTest, RecordsWhereTheCueDataLies)
{
    // The list comes directly after the samples and the cue chunk ends the file, with a foreign
    // chunk between them, so both recorded offsets can be checked against known ends. The 400 data
    // bytes are even and need no pad byte.
    const std::string bytes = FileWith(kAdtl + Chunk("id3 ", "tag") + kTwoPoints);
    const auto result = Read(bytes);
    const CueDataChunks& after = result.Location.AfterData;
    ASSERT_TRUE(after.CueChunk && after.AdtlList);
    EXPECT_EQ(after.AdtlList->HeaderOffset(), result.Extent.DataEndOffset);
    EXPECT_EQ(after.CueChunk->End(), bytes.size());
    EXPECT_FALSE(result.Location.BeforeData.CueChunk || result.Location.BeforeData.AdtlList);
    EXPECT_EQ(result.PointCount, 2u);
}

// A write that replaces the file's cues reads only the layout: it must refuse, warn and note
// exactly as a full read of the same file would, and build no cue.
TEST(WavCueReaderTest, ALayoutReadSaysWhatAFullReadSays)
{
    std::vector<CuePointSpec> many;
    for (uint32_t i = 1; i <= 1200; ++i) many.push_back({i, i * 10});
    // The bytes are cut after building, so the sizes in the headers still claim the six bytes that
    // are gone from the end of the list.
    const std::string cutList = FileWith(kTwoPoints + kAdtl);
    struct Case {
        const char* name;
        std::string bytes;
        WavCueReadOptions options;
    };
    for (const Case& c : {
             Case{"two points", FileWith(kTwoPoints + kAdtl), {}},
             Case{"count and size disagree", FileWith(CueChunkClaiming(3, 4 + 24 * 2, {{1, 1}, {2, 2}})), {}},
             Case{"more than the capacity", FileWith(CueChunk(many)), {.StartIndex = 0, .MaxCues = 1000}},
             Case{"appending past the capacity", FileWith(CueChunk(many)), {.StartIndex = 10, .MaxCues = 1000}},
             Case{"cue chunk cut short", FileWith(CueChunkClaiming(3, 4 + 3 * 24, {{1, 1}, {2, 2}}) + "piece"), {}},
             Case{"list cut short", cutList.substr(0, cutList.size() - 6), {}},
             Case{"no cue data", FileWith(""), {}},
         }) {
        SCOPED_TRACE(c.name);
        const WavCueReadResult full = Read(c.bytes, c.options);
        WavCueReadOptions layoutOnly = c.options;
        // The only difference between the two reads; start index and capacity stay, since the
        // errors and warnings depend on them.
        layoutOnly.LayoutOnly = true;
        const WavCueReadResult layout = Read(c.bytes, layoutOnly);
        EXPECT_EQ(layout.Error, full.Error);
        EXPECT_EQ(layout.Warnings, full.Warnings);
        EXPECT_EQ(layout.Notes, full.Notes);
        EXPECT_EQ(layout.PointCount, full.PointCount);
        EXPECT_EQ(layout.Extent.DataEndOffset, full.Extent.DataEndOffset);
        EXPECT_EQ(layout.Location.Chosen().CueChunk.has_value(), full.Location.Chosen().CueChunk.has_value());
        // Checked even where the full read succeeds: the layout read still reports the point
        // count, but leaves the cue list empty.
        EXPECT_TRUE(layout.Cues.empty());
    }
}

// The code page of a file's cue texts is learnt without building its cues; the answer must be the
// one the cues themselves give, wherever a text that is not UTF-8 stands.
TEST(WavCueReaderTest, TheCodePageOfTheTextsIsWhatTheCuesSay)
{
    const TempFolder folder;
    const std::string path = folder.File("take.wav");
    // 0xE9 would start a three-byte UTF-8 sequence, but the text ends there, so it is not valid
    // UTF-8.
    const std::string latin1 = "caf\xe9";
    // The first 255 bytes are plain ASCII and the bad one is the 256th, so the text that remains
    // in the cue is valid UTF-8. Judging the stored bytes before the cut would give another
    // answer.
    const std::string longValidThenInvalid = std::string(255, 'a') + "\xff";  // the cut drops the bad byte
    struct Case {
        const char* name;
        std::string tail;
    };
    // The pairs with "ok" differ only in order: the last label wins, so the bad bytes count in one
    // and not in the other. Texts that reach no cue, such as the label for identifier 7, must not
    // sway the answer either.
    for (const Case& c : {
             Case{"all UTF-8", kTwoPoints + kAdtl},
             Case{"a label that is not", kTwoPoints + ListChunk("adtl", LablChunk(2, latin1))},
             Case{"a note that is not", kTwoPoints + ListChunk("adtl", NoteChunk(1, latin1))},
             Case{"replaced by a later label", kTwoPoints + ListChunk("adtl", LablChunk(1, latin1) + LablChunk(1, "ok"))},
             Case{"replacing an earlier label", kTwoPoints + ListChunk("adtl", LablChunk(1, "ok") + LablChunk(1, latin1))},
             Case{"for no point", kTwoPoints + ListChunk("adtl", LablChunk(7, latin1))},
             Case{"cut away", kTwoPoints + ListChunk("adtl", LablChunk(1, longValidThenInvalid))},
             Case{"in an ltxt text", kTwoPoints + ListChunk("adtl", LtxtChunk(1, 5, "rgn ", latin1))},
             Case{"named code page", CsetChunk(1250) + kTwoPoints + ListChunk("adtl", LablChunk(2, latin1))},
             Case{"no cue data", ""},
         }) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, FileWith(c.tail));
        // The full read is the reference: its cues and its own code page give the expected value,
        // so no code page number is fixed here.
        const WavCueReadResult full = ReadWavCueFile(path, {.MaxCues = 100});
        EXPECT_EQ(ReadWavCodePage(path), CodePageOfCueTexts(full.CodePage, full.Cues));
    }
}

}  // namespace
}  // namespace ms
