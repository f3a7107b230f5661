/*
 * Feeds cue sheet texts to the reader and compares the cues, album texts, sample rate and errors
 * that come back. No sheet or audio file is touched on disk: the fixture passes the sheet as a
 * string and answers questions about audio from a map that each test fills before it reads. CD
 * times count 75 frames to the second and become sample positions, while track lengths depend on
 * the next track's start or on the audio's end. Tests that leave the map empty therefore expect
 * cues of length 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cue_expectations.h"
#include "files/cue_sheet_reader.h"

namespace ms {
namespace {

// Divides by 75 into exactly 588 samples per CD frame, so expected positions need no rounding.
constexpr int32_t kRate = 44100;

// Arguments in order: begin and length in samples, label, performer, type.
constexpr auto Cue = test::CueOf;
using test::ExpectSameCues;

// Audio files the reader may ask about, by full path; it records each question.
struct FakeAudioFiles {
    // Each entry holds the length in samples and then the sample rate.
    std::map<std::string, CueSheetAudioInfo> files;
    std::vector<std::string> asked;

    CueSheetAudioProbe Probe()
    {
        // The probe keeps a pointer to this object, so the object must stay alive and in place for
        // as long as the probe is used.
        return [this](const std::string& path) {
            asked.push_back(path);
            auto it = files.find(path);
            // A path that is not in the map gets a default-made answer, which the reader takes as
            // audio it cannot read.
            return it == files.end() ? CueSheetAudioInfo{} : it->second;
        };
    }
};

class CueSheetReaderTest : public ::testing::Test {
protected:
    FakeAudioFiles audio;

    // The sheet's path makes /discs the folder in which relative FILE names are looked up. The
    // `true` turns on the dropping of duplicate cues, so a test that wants them kept has to call
    // ReadCueSheet itself.
    CueSheetContent Read(const std::string& sheet, int32_t maxCues = 1000)
    {
        return ReadCueSheet(sheet, CueSheetReadOptions{"/discs/live.cue", maxCues, true, audio.Probe()});
    }
};

// The result is a count of CD frames, with -1 for text that is no time; blank text counts as 0.
// Fields may be parted by blanks, and text after the third field is ignored, but fewer than three
// fields fail. The upper limit is the largest 32-bit signed number: 477218 * 4500 + 35 * 75 + 22 =
// 2147483647, and one frame more is refused.
TEST(ParseCdTime, ThreeFieldsOfDigitsOnly)
{
    struct Case {
        const char* text;
        int64_t frames;
    };
    for (const Case& c : {Case{"", 0}, Case{"   ", 0}, Case{"00:00:00", 0}, Case{"01:58:00", 118 * 75},
                          Case{"02:00:74", 120 * 75 + 74}, Case{"1:2:3", 4500 + 150 + 3}, Case{"100:00:00", 450000},
                          Case{"00 01 00", 75}, Case{"00:01:00 trailing", 75}, Case{"00:00:-1", -1},
                          Case{"00:-1:00", -1}, Case{"aa:00:00", -1}, Case{"0x1:00:00", -1}, Case{"12", -1},
                          Case{"12:30", -1}, Case{"477218:35:22", 2147483647}, Case{"477218:35:23", -1},
                          Case{"9999999999:00:00", -1}})
        EXPECT_EQ(ParseCdTime(c.text), c.frames) << '"' << c.text << '"';
}

TEST_F(CueSheetReaderTest, SheetOfTheWriterComesBackWithTextsAndLengths)
{
    // The audio lasts 180 seconds, which gives the last track, starting at 120, its length of 60.
    audio.files["/discs/live.wav"] = {180 * kRate, kRate};
    const CueSheetContent read = Read(
        "REM Created by MarkerSmith\r\nPERFORMER \"Various\"\r\nTITLE \"Live\"\r\nFILE \"live.wav\" WAVE\r\n"
        "  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n    PERFORMER \"Various\"\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    TITLE \"Song\"\r\n    PERFORMER \"Band\"\r\n    INDEX 00 01:58:00\r\n"
        "    INDEX 01 02:00:00\r\n");
    ASSERT_FALSE(read.Error);
    EXPECT_TRUE(read.TrackSeen);
    EXPECT_EQ(read.AlbumPerformer, "Various");
    EXPECT_EQ(read.AlbumTitle, "Live");
    EXPECT_EQ(read.FirstAudioFile, "/discs/live.wav");
    EXPECT_EQ(read.SampleRate, kRate);
    // The first track runs to the second one's INDEX 01, over its INDEX 00
    // part; the last one to the end of the audio.
    ExpectSameCues(read.Cues, {Cue(0, 120 * kRate, "Intro", "Various", "trak"),
                               Cue(118 * kRate, 0, "Track index", "", "indx"),
                               Cue(120 * kRate, 60 * kRate, "Song", "Band", "trak")});
}

// Sheets saved by old Mac programs end their lines with CR alone; read as
// one line, such a sheet gave no cues and no word.
TEST_F(CueSheetReaderTest, AnyLineEndReadsTheSameSheet)
{
    audio.files["/discs/live.wav"] = {180 * kRate, kRate};
    const std::string lines[] = {"FILE \"live.wav\" WAVE", "  TRACK 01 AUDIO", "    TITLE \"Intro\"",
                                 "    INDEX 01 00:00:00",   "  TRACK 02 AUDIO", "    INDEX 01 02:00:00"};
    // Only the line end differs between the rounds, so all three must give identical cues,
    // including the label "Track 02" for the track without a title.
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
        std::string sheet;
        for (const std::string& line : lines) sheet += line + lineEnd;
        const CueSheetContent read = Read(sheet);
        ASSERT_FALSE(read.Error);
        ExpectSameCues(read.Cues, {Cue(0, 120 * kRate, "Intro", "", "trak"),
                                   Cue(120 * kRate, 60 * kRate, "Track 02", "", "trak")});
    }
    // Line numbers in messages count CR-ended lines too.
    const CueSheetContent broken = Read("REM\rTRACK 01 AUDIO\rINDEX 01 xx:00:00\r");
    ASSERT_TRUE(broken.Error);
    EXPECT_EQ(broken.Error->text, "Syntax error in line 3 of Cue Sheet\n'/discs/live.cue'!");
}

// Mixes what such sheets contain: a byte order mark, keywords in any case, quotes inside a quoted
// text, an unquoted title, and lines that make no cue, such as FLAGS and ISRC.
TEST_F(CueSheetReaderTest, SheetOfARippingProgramLoadsTracksAndExtraIndexes)
{
    audio.files["/discs/CD Image.wav"] = {300 * kRate, kRate};
    const CueSheetContent read = Read(
        "\xEF\xBB\xBFREM GENRE Rock\nREM DATE 1999\nREM COMMENT \"ExactAudioCopy v1.0\"\n"
        "CATALOG 0724384960650\nperformer \"The \"Band\"\"\n  title   Album Name  \n"
        "File \"CD Image.wav\" WAVE\n"
        "  Track 01 Audio\n    Flags DCP\n    isrc GBAYE9900001\n    Title \"Opening\"\n    Index 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    TITLE \"Second\"\n    SONGWRITER \"Someone\"\n    PREGAP 00:02:00\n"
        "    INDEX 01 01:00:00\n    INDEX 02 01:30:37\n    TITLE \"Renamed index\"\n"
        "\tTRACK 03 AUDIO\n    INDEX 00 02:58:00\n    INDEX 01 03:00:00\n    POSTGAP 00:01:00\n");
    ASSERT_FALSE(read.Error);
    EXPECT_EQ(read.AlbumPerformer, "The Band");
    EXPECT_EQ(read.AlbumTitle, "Album Name");
    // Tracks without a performer take the album's. A TITLE after INDEX 02 names that index cue and
    // leaves the track's own label alone. PREGAP and POSTGAP shift nothing: track 2 still begins
    // at 60 seconds and track 3 at 180. The untitled third track is expected as "Track 04" because
    // the number follows the cues stored, three when its TRACK line comes, and not the number in
    // the sheet.
    ExpectSameCues(read.Cues,
                   {Cue(0, 60 * kRate, "Opening", "The Band", "trak"),
                    Cue(60 * kRate, 120 * kRate, "Second", "The Band", "trak"),
                    Cue((90 * 75 + 37) * kRate / 75, 0, "Renamed index", "", "indx"),
                    Cue(178 * kRate, 0, "Track index", "", "indx"),
                    Cue(180 * kRate, 120 * kRate, "Track 04", "The Band", "trak")});
}

TEST_F(CueSheetReaderTest, WithoutReadableAudioEveryCueIsAPointAt44100)
{
    // Three ways to have no usable audio: a format the map does not know, a missing file, and no
    // FILE line at all. Even the first track gets length 0, although the start of the second is
    // known.
    for (const std::string file : {"FILE \"song.mp3\" MP3\n", "FILE \"missing.wav\" WAVE\n", ""}) {
        const CueSheetContent read = Read(file + "TRACK 01\nINDEX 01 00:01:00\nTRACK 02\nINDEX 01 00:02:00\n");
        ASSERT_FALSE(read.Error) << file;
        EXPECT_EQ(read.SampleRate, 44100);
        ExpectSameCues(read.Cues, {Cue(kRate, 0, "Track 01", "", "trak"), Cue(2 * kRate, 0, "Track 02", "", "trak")});
    }
}

TEST_F(CueSheetReaderTest, LaterFilesStartAfterTheEarlierOnesAtTheFirstFilesRate)
{
    // The two rates differ on purpose: the second file's 30 seconds must be counted at 48000, the
    // first file's rate, and not at its own.
    audio.files["/discs/one.wav"] = {60 * 48000, 48000};
    audio.files["/elsewhere/two.wav"] = {30 * 44100, 44100};
    const CueSheetContent read = Read("FILE \"one.wav\" WAVE\nTRACK 01\nINDEX 01 00:00:00\n"
                                      "FILE \"/elsewhere/two.wav\" WAVE\nTRACK 02\nINDEX 01 00:00:00\n"
                                      "TRACK 03\nINDEX 01 00:10:00\n");
    ASSERT_FALSE(read.Error);
    // Each file is asked about once, in sheet order; the relative name is joined to the sheet's
    // folder and the absolute one is used as it stands.
    EXPECT_EQ(audio.asked, (std::vector<std::string>{"/discs/one.wav", "/elsewhere/two.wav"}));
    EXPECT_EQ(read.SampleRate, 48000);
    EXPECT_EQ(read.FirstAudioFile, "/discs/one.wav");
    // Track 2 starts where the first file ends, at 60 seconds. Track 3 lies 10 seconds into the
    // second file, so at 70, and runs to the joint end at 90.
    ExpectSameCues(read.Cues, {Cue(0, 60 * 48000, "Track 01", "", "trak"),
                               Cue(60 * 48000, 10 * 48000, "Track 02", "", "trak"),
                               Cue(70 * 48000, 20 * 48000, "Track 03", "", "trak")});
}

TEST_F(CueSheetReaderTest, SecondFileNeedsBothFilesReadable)
{
    audio.files["/discs/a.wav"] = {60 * kRate, kRate};
    // The unreadable file comes second in one sheet and first in the other. Without the first
    // file's length the start of the second is unknown, so both orders must fail.
    for (const char* sheet : {"FILE \"a.wav\" WAVE\nTRACK 01\nINDEX 01 00:00:00\nFILE \"b.mp3\" MP3\n",
                              "FILE \"b.mp3\" MP3\nTRACK 01\nINDEX 01 00:00:00\nFILE \"a.wav\" WAVE\n"}) {
        const CueSheetContent read = Read(sheet);
        ASSERT_TRUE(read.Error) << sheet;
        EXPECT_EQ(*read.Error, ErrorMessage("Cue Sheet must not contain more than 1 audio file,\n"
                                            "or all audio files must exist and be readable and valid!"));
        EXPECT_TRUE(read.Cues.empty());
    }
}

TEST_F(CueSheetReaderTest, SyntaxErrorsNameTheLineAndTheSheet)
{
    struct Case {
        const char* sheet;
        int line;
    };
    for (const Case& c : {Case{"REM x\nFILE live.wav WAVE\n", 2}, Case{"FILE \"", 1}, Case{"FILE \"live.wav\n", 1},
                          Case{"TRACK 01\nINDEX 01 00:00:-1\n", 2}, Case{"TRACK 01\n\n\nINDEX 01 02:00\n", 4},
                          Case{"TRACK 01\nINDEX 01 00:00:00\nINDEX 02 7\n", 3},
                          Case{"TRACK 01\nINDEX 00 1:xx:00\n", 2}}) {
        const CueSheetContent read = Read(c.sheet);
        ASSERT_TRUE(read.Error) << c.sheet;
        EXPECT_EQ(*read.Error,
                  ErrorMessage("Syntax error in line " + std::to_string(c.line) + " of Cue Sheet\n'/discs/live.cue'!"));
        // An error discards everything: the sheet with the bad INDEX 02 had already given a valid
        // cue in its second line.
        EXPECT_TRUE(read.Cues.empty());
    }
}

TEST_F(CueSheetReaderTest, LongLinesStayWholeLines)
{
    const std::string title(300, 'T');
    // If a long line were read in pieces, the end of this remark could pass for an INDEX line and
    // add a cue at frame 1.
    const std::string remark = "REM " + std::string(400, 'x') + "INDEX 01 00:00:01\n";
    const CueSheetContent read = Read("TRACK 01\nTITLE \"" + title + "\"\n" + remark + "INDEX 01 00:00:02\n");
    ASSERT_FALSE(read.Error);
    ExpectSameCues(read.Cues, {Cue(2 * kRate / 75, 0, title, "", "trak")});
}

TEST_F(CueSheetReaderTest, StopsAtCapacityAndKeepsTheCuesStoredSoFar)
{
    audio.files["/discs/live.wav"] = {100 * kRate, kRate};
    // Holds four cues, at 0, 10, 20 and 30 seconds, so a limit of 3 leaves out the last track.
    const std::string sheet = "FILE \"live.wav\" WAVE\nTRACK 01\nINDEX 01 00:00:00\nINDEX 02 00:10:00\n"
                              "TRACK 02\nINDEX 01 00:20:00\nTRACK 03\nINDEX 01 00:30:00\n";
    const CueSheetContent read = Read(sheet, 3);
    ASSERT_FALSE(read.Error);
    EXPECT_TRUE(read.CapacityReached);
    // Track 02 was stored before track 03 found no room; it runs to the end.
    ExpectSameCues(read.Cues, {Cue(0, 20 * kRate, "Track 01", "", "trak"),
                               Cue(10 * kRate, 0, "Track index", "", "indx"),
                               Cue(20 * kRate, 80 * kRate, "Track 03", "", "trak")});
    // A list that is exactly full is not reported; the flag needs a cue that found no room.
    EXPECT_FALSE(Read(sheet, 4).CapacityReached);
}

TEST_F(CueSheetReaderTest, DuplicateCuesGiveTheirSlotToTheNextCue)
{
    // The second INDEX 02 repeats the cue at 5 seconds, and track 2 repeats track 1 in title and
    // position.
    const std::string sheet = "TRACK 01\nTITLE \"A\"\nINDEX 01 00:01:00\nINDEX 02 00:05:00\nINDEX 02 00:05:00\n"
                              "TRACK 02\nTITLE \"A\"\nINDEX 01 00:01:00\nTRACK 03\nINDEX 01 00:09:00\n";
    // With dropping switched off, all five INDEX lines give a cue, which shows that the shorter
    // list below comes from the option alone.
    const CueSheetContent kept = ReadCueSheet(sheet, {"/d/x.cue", 1000, false, audio.Probe()});
    EXPECT_EQ(kept.Cues.size(), 5u);
    const CueSheetContent read = Read(sheet);
    // The untitled last track is numbered after the two cues kept before it; had the dropped ones
    // been counted, it would be "Track 05".
    ExpectSameCues(read.Cues, {Cue(kRate, 0, "A", "", "trak"), Cue(5 * kRate, 0, "Track index", "", "indx"),
                               Cue(9 * kRate, 0, "Track 03", "", "trak")});
}

TEST_F(CueSheetReaderTest, IndexLinesBeforeTheFirstTrackAreSkipped)
{
    // The skipped lines use the numbers 01, 00 and 03, since a track start, a pregap and an extra
    // index must all be ignored without a track, and without an error.
    const CueSheetContent read = Read("INDEX 01 00:05:00\nINDEX 00 00:01:00\nINDEX 03 00:02:00\nTRACK 01\n"
                                      "INDEX 01 00:07:00\n");
    ASSERT_FALSE(read.Error);
    ExpectSameCues(read.Cues, {Cue(7 * kRate, 0, "Track 01", "", "trak")});
    EXPECT_TRUE(Read("REM nothing\nTITLE \"x\"\n").Cues.empty());
    // TrackSeen lets a caller tell a text without any TRACK line from a sheet whose tracks gave no
    // cues.
    EXPECT_FALSE(Read("REM nothing\n").TrackSeen);
}

}  // namespace
}  // namespace ms
