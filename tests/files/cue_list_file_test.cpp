#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cue_expectations.h"
#include "files/cue_list_file.h"

namespace ms {
namespace {

using namespace std::string_literals;

constexpr auto Cue = test::CueOf;
using test::ExpectSameCues;

TEST(CueListFileWriter, WritesHeaderAndFiveLinesPerCueWithCrLf)
{
    const std::vector<CUEARRAY> cues{Cue(441000, 0, "<AB> Intro", "", "rgn"), Cue(-5, 88200, "Song", "Band", "trak")};
    EXPECT_EQ(RenderCueListFile("AB", 44100, cues),
              "\x03 MarkerSmith 1.3 file - do not edit unless you know exactly what you do!\r\n"
              "Prefix=AB\r\n44100\r\n"
              "441000\r\n0\r\n<AB> Intro\r\n\r\nrgn\r\n"
              "-5\r\n88200\r\nSong\r\nBand\r\ntrak\r\n"s);
    EXPECT_EQ(RenderCueListFile("", 48000, {}),
              "\x03 MarkerSmith 1.3 file - do not edit unless you know exactly what you do!\r\nPrefix=\r\n48000\r\n"s);
}

// Labels are bytes: whatever a WAV file held must come back unchanged, also
// when it is longer than a line buffer or not valid text in any encoding.
// Only line ends cannot be held (see below).
TEST(CueListFileWriter, RoundTripKeepsEveryByteOfEveryField)
{
    const std::string longLabel(300, 'L');
    const std::string longNote = std::string(254, 'n') + "\xE4\xF6\xFC";
    const std::vector<CUEARRAY> cues{
        Cue(0, 0, "\xFF\xFE not UTF-8 \xC3\x28", "note with \t and \x1f inside", "rgn"),
        Cue(100, 50, longLabel, longNote, std::string(260, 't')),
        Cue(2147483647, -2147483647 - 1, "", "", "beat"),
        Cue(7, 0, "ends in a tab\t", "nul \0 inside"s, "mark"),
        Cue(8, 0, "<XY> owned", "  blanks kept  ", "indx"),
    };
    const CueListFileContent read = ParseCueListFile(RenderCueListFile("\xE9t\xE9", 22050, cues));
    ASSERT_FALSE(read.Error);
    EXPECT_FALSE(read.OlderForm);
    EXPECT_FALSE(read.EndsInsideRecord);
    EXPECT_EQ(read.Prefix, "\xE9t\xE9");
    EXPECT_EQ(read.SampleRate, 22050);
    ExpectSameCues(read.Cues, cues);
}

TEST(CueListFileWriter, LineEndInsideAFieldBecomesABlankSoLaterRecordsStayAligned)
{
    const std::vector<CUEARRAY> cues{Cue(1, 0, "two\nlines", "a\r\nb", "c\rd"), Cue(2, 0, "next", "", "trak")};
    const CueListFileContent read = ParseCueListFile(RenderCueListFile("", 44100, cues));
    ExpectSameCues(read.Cues, {Cue(1, 0, "two lines", "a  b", "c d"), Cue(2, 0, "next", "", "trak")});
}

TEST(CueListFileReader, ReadsBothFormsWithAnyMarkerByteAndEitherLineEnd)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string prefix;
        std::vector<CUEARRAY> cues;
    };
    const std::vector<Case> cases{
        {"older form, no prefix line, LF only", "\x01 Cue List file\n44100\n10\n0\nA\nnote\n20\n5\nB\n\n", "",
         {Cue(10, 0, "A", "note", "rgn"), Cue(20, 5, "B", "", "rgn")}},
        {"older form with a prefix line", "X Cue List file (old)\r\nPrefix=Q\r\n8000\r\n1\r\n2\r\nL\r\nN\r\n", "Q",
         {Cue(1, 2, "L", "N", "rgn")}},
        {"newer form, other marker byte", "# MarkerSmith 1.3 file\nPrefix=\n44100\n3\n0\nC\nD\nbeat\n", "",
         {Cue(3, 0, "C", "D", "beat")}},
        {"empty type line means basic", "\x03 MarkerSmith 1.3 file\r\nPrefix=\r\n44100\r\n3\r\n0\r\nC\r\n\r\n\r\n", "",
         {Cue(3, 0, "C", "", "rgn")}},
        {"numbers read leniently", "\x03 MarkerSmith 1.3 file\nPrefix=\n44100\n  12abc\nxyz\nL\n\nrgn\n", "",
         {Cue(12, 0, "L", "", "rgn")}},
        {"header only: an empty list", "\x03 MarkerSmith 1.3 file\r\nPrefix=\r\n96000\r\n", "", {}},
        {"last line without a line end", "\x03 MarkerSmith 1.3 file\nPrefix=\n44100\n1\n0\nL\nN\ntrak", "",
         {Cue(1, 0, "L", "N", "trak")}},
        {"old Mac line ends (CR only)", "\x03 MarkerSmith 1.3 file\rPrefix=P\r44100\r1\r0\rL\r\rtrak\r2\r5\rM\rN\r\r", "P",
         {Cue(1, 0, "L", "", "trak"), Cue(2, 5, "M", "N", "rgn")}},
        {"line ends mixed", "\x03 MarkerSmith 1.3 file\r\nPrefix=\n44100\r1\r\n0\nL\rN\r\nbeat", "",
         {Cue(1, 0, "L", "N", "beat")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CueListFileContent read = ParseCueListFile(c.bytes);
        ASSERT_FALSE(read.Error);
        EXPECT_EQ(read.Prefix, c.prefix);
        ExpectSameCues(read.Cues, c.cues);
        EXPECT_FALSE(read.EndsInsideRecord);
    }
    EXPECT_EQ(ParseCueListFile(cases[0].bytes).SampleRate, 44100);
    EXPECT_TRUE(ParseCueListFile(cases[0].bytes).OlderForm);
    EXPECT_EQ(ParseCueListFile(cases[5].bytes).SampleRate, 96000);
}

TEST(CueListFileReader, RejectsFilesWithoutHeaderOrUsableSampleRate)
{
    for (const char* bytes : {"", "\x03", "\x03MarkerSmith 1.3 file\n44100\n", "\x03 Markersmith 1.3 file\n44100\n",
                              "\x03 MarkerSmith 1.3 file\n", "\x03 MarkerSmith 1.3 file\nPrefix=AB\n",
                              "\x03 MarkerSmith 1.3 file\nPrefix=\nrate\n", "\x03 MarkerSmith 1.3 file\nPrefix=\n0\n",
                              "\x03 Cue List file\n-44100\n1\n0\nL\nN\n"}) {
        const CueListFileContent read = ParseCueListFile(bytes);
        ASSERT_TRUE(read.Error) << bytes;
        EXPECT_EQ(*read.Error, (UserMessage{"Invalid Cue List file.", "Error", MessageIcon::Error}));
        EXPECT_TRUE(read.Cues.empty());
    }
}

// A WAV file keeps 255 characters of a text; a field of many megabytes
// would only take minutes and gigabytes to show.
TEST(CueListFileReader, CutsFieldsLongerThan64KiBAndNamesTheirLines)
{
    const std::string huge(kMaxCueListFieldBytes + 1, 'L');
    const std::string fits(kMaxCueListFieldBytes, 'N');
    const std::string bytes = "\x03 MarkerSmith 1.3 file\r\nPrefix=\r\n44100\r\n1\r\n0\r\n" + huge + "\r\n" + fits +
                              "\r\nrgn\r\n2\r\n0\r\nB\r\n\r\n" + huge + "T\r\n";
    const CueListFileContent read = ParseCueListFile(bytes);
    ASSERT_FALSE(read.Error);
    ExpectSameCues(read.Cues, {Cue(1, 0, huge.substr(0, kMaxCueListFieldBytes), fits, "rgn"),
                               Cue(2, 0, "B", "", huge.substr(0, kMaxCueListFieldBytes))});
    EXPECT_EQ(read.CutLines, (std::vector<int>{6, 13}));
}

TEST(CueListFileReader, DropsARecordCutShortByTheEndOfTheFile)
{
    const CueListFileContent read =
        ParseCueListFile("\x03 MarkerSmith 1.3 file\nPrefix=\n44100\n1\n0\nA\n\nrgn\n2\n0\nB\n");
    ASSERT_FALSE(read.Error);
    EXPECT_TRUE(read.EndsInsideRecord);
    ExpectSameCues(read.Cues, {Cue(1, 0, "A", "", "rgn")});
}

}  // namespace
}  // namespace ms
