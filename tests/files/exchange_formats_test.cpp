// The exchange formats as pure codecs: what they write, what they read back, and
// the texts from elsewhere they must take or refuse.
#include <gtest/gtest.h>

#include <limits>

#include "files/cue_csv.h"
#include "files/cue_json.h"
#include "files/ffmetadata_chapters.h"
#include "files/json_text.h"
#include "files/label_track.h"
#include "files/list_export.h"
#include "core/frame_count.h"
#include "cue_expectations.h"
#include "files/seconds_text.h"

namespace ms {
namespace {

using test::ExpectSameCues;

// The expected texts set one replacement character for each byte that is not part of valid UTF-8,
// not one for each broken sequence: the two bytes of the overlong NUL give two, the three of the
// surrogate give three. Valid sequences of two to four bytes pass through unchanged.
TEST(JsonText, InvalidUtf8ShowsTheReplacementCharacterAndControlsAreEscaped)
{
    struct Case {
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"tab\tline\nend\r\x01\x7f", R"("tab\tline\nend\r\u0001\u007f")"},
        {"\xC3\xBC \xE2\x82\xAC \xF0\x9F\x8E\xB5", "\"\xC3\xBC \xE2\x82\xAC \xF0\x9F\x8E\xB5\""},
        {"caf\xE9", "\"caf\xEF\xBF\xBD\""},                    // Latin-1
        {"\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},          // overlong NUL
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
        {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},          // cut short at the end
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        // Starts empty for each case because AppendJsonString adds to what is there. It also
        // writes the surrounding quotes.
        std::string out;
        AppendJsonString(out, c.bytes);
        EXPECT_EQ(out, c.json) << c.bytes;
    }
}

TEST(CueJson, ReadsBackWhatItWroteAndTakesSecondsAtTheTargetRate)
{
    const std::vector<CUEARRAY> cues{{10, 0, 0, "A \"b\"", "n\n2", "rgn"}, {4410, 22050, 0, "\xC3\xBC", "", "trak"}};
    // The list is written at 48000 and read with 44100 as the target rate. The rate named in the
    // file wins and the frames come back unscaled, so 10 stays 10.
    const ImportedList back = ParseCueJson(RenderCueJson({"x.wav", 48000, 96000, cues}), 44100);
    ASSERT_EQ(back.Error, "");
    EXPECT_EQ(back.SampleRate, 48000);
    ExpectSameCues(back.Cues, cues);

    // A bare array names no rate, so the seconds are counted at the target rate: 1.5 * 8000 =
    // 12000 and 0.25 * 8000 = 2000. The type left out becomes "rgn".
    const ImportedList bare = ParseCueJson(R"([{"begin_seconds": 1.5, "length_seconds": 0.25, "label": "x"}])", 8000);
    ASSERT_EQ(bare.Error, "");
    ExpectSameCues(bare.Cues, {{12000, 2000, 0, "x", "", "rgn"}});
}

// JSON is UTF-8: a label written by a Windows tool reads as the window shows it.
TEST(CueJson, TextsInAnotherEncodingAreDecodedAsTheWindowShowsThem)
{
    const std::vector<CUEARRAY> cues{{0, 0, 0, "caf\xE9", "\xC3\xBC", "rgn"}};
    const std::string json = RenderCueJson({"x.wav", 44100, 0, cues});
    // The lone byte E9 is not valid UTF-8 and is decoded to é, while the note is valid already and
    // must not be converted a second time. AppendJsonString alone would turn that byte into a
    // replacement character, so the decoding has to come before it.
    EXPECT_NE(json.find("\"label\":\"caf\xC3\xA9\",\"note\":\"\xC3\xBC\""), std::string::npos) << json;
    EXPECT_NE(RenderLabelTrack({"x.wav", 44100, 0, cues}).find("caf\xC3\xA9"), std::string::npos);
}

TEST(CueJson, RefusesWhatIsNoListOfCues)
{
    // Covers broken JSON, values of the wrong kind, a cue without a position and positions out of
    // range. 2147483648 is one more than a 32-bit position can hold. A number in quotes is
    // refused, not converted.
    for (const char* text : {"", "{", "[1, 2]", "{\"cues\": 3}", "{\"cues\": [{\"label\": \"no begin\"}]}",
                             "{\"cues\": [{\"begin\": 2147483648}]}", "{\"cues\": [{\"begin\": \"12\"}]}",
                             "{\"cues\": [{\"begin_seconds\": 1e300}]}"}) {
        EXPECT_NE(ParseCueJson(text, 44100).Error, "") << text;
    }
}

TEST(CueCsv, ReadsBackWhatItWroteWithQuotesCommasAndLineEndsInTexts)
{
    // Each text would break a table that is split simply at commas and line ends: a comma with
    // quotes, and a CR LF inside a field. The negative begin must survive as well.
    const std::vector<CUEARRAY> cues{{1, 0, 0, "a, \"b\"", "line 1\r\nline 2", "rgn"}, {-5, 7, 0, "", "", "indx"}};
    const std::string text = CueCsvHeader() + RenderCueCsvRows({"dir, with comma/x.wav", 22050, 0, cues});
    const ImportedList back = ParseCueCsv(text, 44100);
    ASSERT_EQ(back.Error, "");
    // The sample rate column wins over the 44100 passed to the reader.
    EXPECT_EQ(back.SampleRate, 22050);
    ExpectSameCues(back.Cues, cues);
}

TEST(CueCsv, TakesAHandMadeTableWithSecondsOnlyAndRefusesMixedRates)
{
    // Without a rate column the argument applies: 0.5 * 48000 = 24000 and 2 * 48000 = 96000. The
    // blank line between the rows is skipped and makes no cue.
    const ImportedList seconds = ParseCueCsv("label,begin_seconds\nIntro,0.5\n\n\"Out, ro\",2\n", 48000);
    ASSERT_EQ(seconds.Error, "");
    ExpectSameCues(seconds.Cues, {{24000, 0, 0, "Intro", "", "rgn"}, {96000, 0, 0, "Out, ro", "", "rgn"}});

    // One list has one sample rate, so rows that name different ones are refused. The next two
    // tables fail because they give no position column and a position that is no number.
    EXPECT_NE(ParseCueCsv("begin,sample_rate\n1,44100\n2,48000\n", 44100).Error, "");
    EXPECT_NE(ParseCueCsv("label\nno position\n", 44100).Error, "");
    EXPECT_NE(ParseCueCsv("begin\nsoon\n", 44100).Error, "");
}

TEST(LabelTrack, WritesPointsWithStartEqualToEndAndReadsTheEditorsLines)
{
    // 44100 frames are 1 s; the range runs from 66150 / 44100 = 1.5 s for another half second to
    // 2.0. The tab in the first label is written as a space, since a tab separates the fields.
    const std::vector<CUEARRAY> cues{{44100, 0, 0, "Point\tone", "", "rgn"}, {66150, 22050, 0, "Range", "", "rgn"}};
    EXPECT_EQ(RenderLabelTrack({"x.wav", 44100, 0, cues}),
              "1.000000\t1.000000\tPoint one\n1.500000\t2.000000\tRange\n");

    // At 1000 Hz, 0,5 and 0,75 become frames 500 and 750, so the length is 250. The line that
    // starts with a backslash adds no cue, and a line without a label is accepted.
    const ImportedList read = ParseLabelTrack("0,5\t0,75\tcomma decimals\r\n\\\t200\t4000\n3\t3\n", 1000);
    ASSERT_EQ(read.Error, "");
    ExpectSameCues(read.Cues, {{500, 250, 0, "comma decimals", "", "rgn"}, {3000, 0, 0, "", "", "rgn"}});
    // The last text is well formed, but 1e9 s at 44100 Hz is far beyond a 32-bit frame position.
    for (const char* bad : {"2\t1\tend before start\n", "x\t1\tx\n", "-1\t0\tbefore zero\n", "1e9\t1e9\tfar\n"})
        EXPECT_NE(ParseLabelTrack(bad, 44100).Error, "") << bad;
}

// Six decimals are finer than a frame up to 500 kHz: the nearest frame gives back the frame.
TEST(SecondsText, EveryExportedTimeComesBackAsTheSameFrame)
{
    for (const int32_t rate : {8000, 11025, 44100, 48000, 96000, 192000}) {
        // The steps grow about sevenfold, 0, 12345, 98760 and so on, so few rounds reach the
        // largest 32-bit position. The counter has 64 bits because the step past the limit would
        // overflow a smaller one.
        for (int64_t frame = 0; frame < std::numeric_limits<int32_t>::max(); frame = frame * 7 + 12345) {
            const auto seconds = ParseSecondsText(SecondsText(frame, rate));
            ASSERT_TRUE(seconds);
            // Six decimals are off by at most half a millionth of a second, which is 0.096 of a
            // frame at 192000 Hz, so rounding finds the frame again. Cutting off the fraction
            // could give the frame before it.
            ASSERT_EQ(SecondsToNearestFrame(*seconds, rate), frame) << rate << " " << SecondsText(frame, rate);
        }
    }
}

// An untitled chapter is dropped by the MP4 muxer and named by a number of its own in MP3.
TEST(Chapters, PointsRunToTheNextCueAndEveryChapterHasAnEscapedTitle)
{
    // The second cue starts at the same frame as the first, so the first runs on to the next later
    // start, 300, instead of ending where it began. The range keeps its own end at 100, and the
    // last point runs to the end of the audio at 1000. The empty label becomes "Chapter 2" after
    // its place in the list.
    const std::vector<CUEARRAY> cues{{0, 0, 0, "a=b;c#d\\e", "", "rgn"},
                                     {0, 100, 0, "", "", "rgn"},
                                     {300, 0, 0, "Last", "", "rgn"}};
    EXPECT_EQ(RenderFfmetadataChapters({"x.wav", 8000, 1000, cues}),
              ";FFMETADATA1\n"
              "[CHAPTER]\nTIMEBASE=1/8000\nSTART=0\nEND=300\ntitle=a\\=b\\;c\\#d\\\\e\n"
              "[CHAPTER]\nTIMEBASE=1/8000\nSTART=0\nEND=100\ntitle=Chapter 2\n"
              "[CHAPTER]\nTIMEBASE=1/8000\nSTART=300\nEND=1000\ntitle=Last\n");
}

// A WAV keeps its cues in the order they were written, not always in time order; tracks and
// chapters run from one cue to the next in time.
TEST(ListExport, CuesOutOfTimeOrderBecomeTracksAndChaptersInTimeOrder)
{
    const std::vector<CUEARRAY> written{{88200, 0, 0, "Two", "", "rgn"}, {44100, 0, 0, "One", "", "rgn"}};
    // The same two cues, swapped by hand to 1 s and then 2 s. Both lists must render to identical
    // text, so the expected output need not be spelled out for each format.
    const std::vector<CUEARRAY> inOrder{written[1], written[0]};
    const ExportSettings settings{};
    for (const ListFormat format : {ListFormat::Cue, ListFormat::Chapters}) {
        SCOPED_TRACE(static_cast<int>(format));
        EXPECT_EQ(RenderListExport(format, {"x.wav", 44100, 441000, written}, settings),
                  RenderListExport(format, {"x.wav", 44100, 441000, inOrder}, settings));
    }
}

}  // namespace
}  // namespace ms
