/*
 * Builds small cue lists with times in seconds, renders them with the cue sheet writer and
 * compares the resulting text exactly. Track and Index turn seconds into sample positions, Album
 * and NoCdText supply the other inputs, and Body reduces a sheet to its indented lines.
 * RenderCueSheet is compared as one string, BuildCueSheetLines as a list of lines, and
 * ComposeCueSheet also reports how many times were moved to the start. Several checks pick a line
 * by its place in the list, so an added header or text line shifts what they look at. The tests
 * share no changing state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cue_sequence.h"
#include "core/text_util.h"
#include "files/cue_sheet_writer.h"

namespace ms {
namespace {

using Lines = std::vector<std::string>;
// Divides evenly by the 75 frames of a CD second: 44100 / 75 = 588 samples. Half a frame is then
// exactly 294 samples, which the rounding tests need in order to hit a tie.
constexpr int32_t kRate = 44100;

// The cast cuts off a fraction of a sample instead of rounding. Tests that need an exact sample
// position therefore set Begin themselves after the call.
CUEARRAY Track(double seconds, std::string label = "", std::string note = "")
{
    return CUEARRAY{static_cast<int32_t>(seconds * kRate), 0, 0, std::move(label), std::move(note), "trak"};
}

// The "indx" type makes the writer number the cue inside the current track instead of opening a
// new one. The note stays empty because no test here needs one on an index cue.
CUEARRAY Index(double seconds, std::string label = "")
{
    return CUEARRAY{static_cast<int32_t>(seconds * kRate), 0, 0, std::move(label), "", "indx"};
}

// The default path has a directory, so a sheet that shows only "live.wav" proves that the writer
// cut the path down to the file name.
CueSheetAlbum Album(std::string file = "/music/live.wav")
{
    return CueSheetAlbum{std::move(file), "WAVE", "Various", "Live"};
}

// Without CD-Text the sheet starts with the REM line and then the FILE line, so [1] of the full
// list is FILE. Within Body, [0] is then the first TRACK line and [1] its first INDEX line.
CueSheetOptions NoCdText()
{
    CueSheetOptions options;
    options.IncludeCDText = false;
    return options;
}

// Only the track and index lines, for tests about numbering and gaps.
Lines Body(const Lines& lines)
{
    // The indent decides: album lines start in the first column, track lines have two spaces and
    // the lines under a track have four. Title, performer and gap lines therefore pass as well
    // when the options ask for them.
    Lines body;
    for (const auto& line : lines)
        if (line.starts_with("  ")) body.push_back(line);
    return body;
}

TEST(CueSheetWriter, WorkedExampleLineForLine)
{
    // The index cue at 118 s lies 2 s before the track at 120 s, so it becomes INDEX 00 of track
    // 2, written 01:58:00 because 118 = 60 + 58. Its label "Count" appears nowhere, as titles come
    // from the cues that open tracks. "Intro" has no note and takes the album performer.
    const std::vector<CUEARRAY> cues{Track(0, "Intro"), Index(118, "Count"), Track(120, "Song", "Band")};
    const std::string sheet = RenderCueSheet(cues, kRate, Album(), CueSheetOptions{});
    // Compared as one string so that the line ends count too: CR LF after each line, the last one
    // included.
    EXPECT_EQ(sheet,
              "REM Created by MarkerSmith\r\n"
              "PERFORMER \"Various\"\r\n"
              "TITLE \"Live\"\r\n"
              "FILE \"live.wav\" WAVE\r\n"
              "  TRACK 01 AUDIO\r\n"
              "    TITLE \"Intro\"\r\n"
              "    PERFORMER \"Various\"\r\n"
              "    INDEX 01 00:00:00\r\n"
              "  TRACK 02 AUDIO\r\n"
              "    TITLE \"Song\"\r\n"
              "    PERFORMER \"Band\"\r\n"
              "    INDEX 00 01:58:00\r\n"
              "    INDEX 01 02:00:00\r\n");
}

TEST(CueSheetWriter, FileLineFollowsPathSwitchAndTag)
{
    CueSheetOptions options = NoCdText();
    CueSheetAlbum album = Album("/music/my set.wv");
    // The tag is written as given and not derived from the file extension, here "MP3" for a .wv
    // file.
    album.FileTag = "MP3";
    EXPECT_EQ(BuildCueSheetLines({Track(0)}, kRate, album, options)[1], "FILE \"my set.wv\" MP3");
    options.AbsolutePath = true;
    EXPECT_EQ(BuildCueSheetLines({Track(0)}, kRate, album, options)[1], "FILE \"/music/my set.wv\" MP3");
    // A default album has an empty path and the tag WAVE. The FILE line is still written, with
    // empty quotes, even though absolute paths are switched on at this point.
    EXPECT_EQ(BuildCueSheetLines({Track(0)}, kRate, CueSheetAlbum{}, options)[1], "FILE \"\" WAVE");
}

TEST(CueSheetWriter, CdTextLinesAndTrackPerformerChoice)
{
    struct Case {
        bool notesAsPerformer;
        bool fallback;
        Lines expected;  // performer lines of the track with a note, then of the one without
    };
    const std::vector<CUEARRAY> cues{Track(0, "A", "Band"), Track(60, "", "")};
    // The fallback matters only while notes serve as performers. With both switches on, the track
    // without a note gets "Various"; with the fallback off it gets no PERFORMER line at all, hence
    // a single expected line. With notes unused, "Band" is ignored and both tracks get the album
    // performer.
    for (const Case& c : {Case{true, true, {"    PERFORMER \"Band\"", "    PERFORMER \"Various\""}},
                          Case{true, false, {"    PERFORMER \"Band\""}},
                          Case{false, false, {"    PERFORMER \"Various\"", "    PERFORMER \"Various\""}}}) {
        CueSheetOptions options;
        options.UseCueNotesAsTrackPerformer = c.notesAsPerformer;
        options.IfCueNoteEmptyUseAlbumPerformer = c.fallback;
        Lines performers;
        // Four leading spaces pick the performer lines of tracks; the album's own PERFORMER line
        // starts in the first column and is passed over.
        for (const auto& line : BuildCueSheetLines(cues, kRate, Album(), options))
            if (line.starts_with("    PERFORMER")) performers.push_back(line);
        EXPECT_EQ(performers, c.expected) << c.notesAsPerformer << c.fallback;
    }
    // Without CD-Text no album or track texts at all; an empty album text is
    // left out even with it.
    EXPECT_EQ(BuildCueSheetLines(cues, kRate, Album(), NoCdText()),
              (Lines{"REM Created by MarkerSmith", "FILE \"live.wav\" WAVE", "  TRACK 01 AUDIO",
                     "    INDEX 01 00:00:00", "  TRACK 02 AUDIO", "    INDEX 01 01:00:00"}));
    const CueSheetAlbum noTitle{"/music/live.wav", "WAVE", "Various", ""};
    // Texts are written as the person reads them (a Windows-1252 byte as its
    // UTF-8 letter), except for the bytes a quoted sheet text cannot hold.
    EXPECT_EQ(BuildCueSheetLines({Track(0, "  12\" <AB> \xE9\r\nINDEX 05", "")}, kRate, noTitle, CueSheetOptions{}),
              (Lines{"REM Created by MarkerSmith", "PERFORMER \"Various\"", "FILE \"live.wav\" WAVE",
                     "  TRACK 01 AUDIO", "    TITLE \"  12' <AB> \xC3\xA9  INDEX 05\"", "    PERFORMER \"Various\"",
                     "    INDEX 01 00:00:00"}));
}

TEST(CueSheetWriter, IndexCuesNumberWithinTheirTrackAndAFirstIndexCueOpensTrackOne)
{
    // No track cue comes before the index cue at 0, so that cue opens track 1 and is its INDEX 01.
    // The cues at 40 s and 150 s lie 60 s and 50 s before the next track, too far away to become
    // its INDEX 00, so the numbering simply runs on and restarts at each track.
    const std::vector<CUEARRAY> cues{Index(0), Index(30), Index(40), Track(100), Index(150), Track(200)};
    EXPECT_EQ(Body(BuildCueSheetLines(cues, kRate, Album(), NoCdText())),
              (Lines{"  TRACK 01 AUDIO", "    INDEX 01 00:00:00", "    INDEX 02 00:30:00", "    INDEX 03 00:40:00",
                     "  TRACK 02 AUDIO", "    INDEX 01 01:40:00", "    INDEX 02 02:30:00", "  TRACK 03 AUDIO",
                     "    INDEX 01 03:20:00"}));
}

TEST(CueSheetWriter, Index00TakesOnlyTheLastIndexCueInsideTheWindow)
{
    // The default window in samples, 441000 at this rate. The options hold the window as text in
    // seconds, but the edge is tested to the sample.
    const int32_t tenSeconds = 10 * kRate;
    auto sheetFor = [](std::vector<CUEARRAY> cues, CueSheetOptions options = NoCdText()) {
        return Body(BuildCueSheetLines(cues, kRate, Album(), options));
    };
    // Exactly the window before the track: moved, time unchanged.
    std::vector<CUEARRAY> cues{Track(0), Index(20), Index(50), Track(60)};
    // 60 - 50 is exactly 10 s, so the edge belongs to the window. The cue at 20 s is outside it
    // and stays INDEX 02 of track 1.
    EXPECT_EQ(sheetFor(cues), (Lines{"  TRACK 01 AUDIO", "    INDEX 01 00:00:00", "    INDEX 02 00:20:00",
                                     "  TRACK 02 AUDIO", "    INDEX 00 00:50:00", "    INDEX 01 01:00:00"}));
    // One sample frame further away: stays with the previous track.
    cues[2].Begin = cues[3].Begin - tenSeconds - 1;
    // The cue now begins at sample 2646000 - 441000 - 1 = 2204999. That still rounds to 00:50:00
    // in the sheet, so only its place shows that the window is compared in samples and not in
    // rounded CD frames.
    EXPECT_EQ(sheetFor(cues), (Lines{"  TRACK 01 AUDIO", "    INDEX 01 00:00:00", "    INDEX 02 00:20:00",
                                     "    INDEX 03 00:50:00", "  TRACK 02 AUDIO", "    INDEX 01 01:00:00"}));
    // Switched off: every index cue stays where it is.
    CueSheetOptions off = NoCdText();
    off.Index0 = false;
    EXPECT_EQ(sheetFor({Track(0), Index(58), Track(60)}, off)[2], "    INDEX 02 00:58:00");
    // A candidate at position 0 never moves, and two tracks in a row have none.
    EXPECT_EQ(sheetFor({Index(0), Track(5), Track(6)}),
              (Lines{"  TRACK 01 AUDIO", "    INDEX 01 00:00:00", "  TRACK 02 AUDIO", "    INDEX 01 00:05:00",
                     "  TRACK 03 AUDIO", "    INDEX 01 00:06:00"}));
    CueSheetOptions narrow = NoCdText();
    narrow.Index0Time = "1.5";
    // The cue is 2 s before the track, inside the default window but outside 1.5 s, so it stays
    // with track 1.
    EXPECT_EQ(sheetFor({Track(0), Index(58), Track(60)}, narrow)[2], "    INDEX 02 00:58:00");
}

TEST(CueSheetWriter, GapsFollowTheOnlyExceptTable)
{
    struct Case {
        bool restrict;
        bool only;
        bool first;
        std::string threeTracks;  // which of three tracks get a gap
        std::string oneTrack;
    };
    const std::vector<CUEARRAY> three{Track(0), Track(60), Track(120)};
    // The rows give restrict, only and first. Only-first yields Ynn and except-first nYY; with
    // first off, the same two choices apply to the last track, nnY and YYn. A lone track counts as
    // the first and not as the last, so only-last leaves it without a gap and except-last gives it
    // one.
    for (const Case& c : {Case{false, true, true, "YYY", "Y"}, Case{true, true, true, "Ynn", "Y"},
                          Case{true, true, false, "nnY", "n"}, Case{true, false, true, "nYY", "n"},
                          Case{true, false, false, "YYn", "Y"}}) {
        CueSheetOptions options = NoCdText();
        options.InsertGaps = true;
        options.GapTime = "2";
        options.GapOnlyExceptForFirstLastTrack = c.restrict;
        options.GapOnly = c.only;
        options.GapFirst = c.first;
        // Makes one letter per track: a TRACK line adds 'n', and a gap line after it turns that
        // letter into 'Y'. This relies on the gap line coming below its TRACK line, because back()
        // on an empty string is undefined.
        auto pattern = [&](CueSequence cues) {
            std::string got;
            for (const auto& line : Body(BuildCueSheetLines(cues, kRate, Album(), options))) {
                if (line.starts_with("  TRACK")) got += 'n';
                if (line == "    PREGAP 00:02:00") got.back() = 'Y';
            }
            return got;
        };
        EXPECT_EQ(pattern(three), c.threeTracks) << c.restrict << c.only << c.first;
        EXPECT_EQ(pattern({Track(0)}), c.oneTrack) << c.restrict << c.only << c.first;
    }
    CueSheetOptions zero = NoCdText();
    zero.InsertGaps = true;
    zero.GapTime = "0";
    // Three tracks with a TRACK and an INDEX 01 line each make 6 lines, so a gap of zero writes no
    // PREGAP line.
    EXPECT_EQ(Body(BuildCueSheetLines(three, kRate, Album(), zero)).size(), 6u);
}

TEST(CueSheetWriter, PostGapClosesEachTrackAndPreGapPrecedesIndex00)
{
    CueSheetOptions options;
    options.InsertGaps = true;
    // 1.5 s is 112.5 CD frames, which rounds up to 113, that is 1 s and 38 frames: 00:01:38. Gap
    // lengths round the same way as positions.
    options.GapTime = "1.5";
    options.GapIsPreGap = false;
    const std::vector<CUEARRAY> cues{Track(0, "A"), Index(30), Index(55), Track(60, "B", "Band")};
    // The cue at 55 s moves to track 2 as INDEX 00, so the POSTGAP of track 1 comes right after
    // the index at 30 s and before TRACK 02. A gap line placed any earlier would split the indexes
    // of its track.
    EXPECT_EQ(Body(BuildCueSheetLines(cues, kRate, Album(), options)),
              (Lines{"  TRACK 01 AUDIO", "    TITLE \"A\"", "    PERFORMER \"Various\"", "    INDEX 01 00:00:00",
                     "    INDEX 02 00:30:00", "    POSTGAP 00:01:38", "  TRACK 02 AUDIO", "    TITLE \"B\"",
                     "    PERFORMER \"Band\"", "    INDEX 00 00:55:00", "    INDEX 01 01:00:00",
                     "    POSTGAP 00:01:38"}));
    options.GapIsPreGap = true;
    const Lines pre = Body(BuildCueSheetLines(cues, kRate, Album(), options));
    // Skips the six lines of track 1: TRACK, TITLE, PERFORMER, PREGAP and two INDEX lines.
    EXPECT_EQ(Lines(pre.begin() + 6, pre.end()),
              (Lines{"  TRACK 02 AUDIO", "    TITLE \"B\"", "    PERFORMER \"Band\"", "    PREGAP 00:01:38",
                     "    INDEX 00 00:55:00", "    INDEX 01 01:00:00"}));
}

TEST(CueSheetWriter, OffsetShiftsEveryIndexAndTimesRoundToTheNearestFrame)
{
    CueSheetOptions options = NoCdText();
    options.OffsetTime = "2.5";
    const std::vector<CUEARRAY> cues{Track(0), Index(10)};
    // The offset text is set but AddOffset is still off, so it has no effect.
    EXPECT_EQ(Body(BuildCueSheetLines(cues, kRate, Album(), options))[1], "    INDEX 01 00:00:00");
    options.AddOffset = true;
    // 2.5 s is 187.5 CD frames, rounded up to 188 = 2 * 75 + 38, so 00:02:38. The cue at 10 s
    // comes to 937.5 frames, rounded to 938, so 00:12:38.
    EXPECT_EQ(Body(BuildCueSheetLines(cues, kRate, Album(), options)),
              (Lines{"  TRACK 01 AUDIO", "    INDEX 01 00:02:38", "    INDEX 02 00:12:38"}));

    // 74.5 frames past a second carry into the next second; 74.4 do not.
    const int32_t oneFrame = kRate / 75;  // 588 samples
    CUEARRAY carry = Track(0);
    // 44100 + 43512 + 294 = 87906 samples, or 149.5 frames. Rounding to 150 has to carry into the
    // seconds, since a frame field of 75 would be out of range.
    carry.Begin = kRate + oneFrame * 74 + oneFrame / 2;
    CUEARRAY below = Track(0);
    // The integer division cuts 235.2 down to 235 samples, a little under 0.4 of a frame, so the
    // position stays at frame 74.
    below.Begin = kRate + oneFrame * 74 + oneFrame * 4 / 10;
    EXPECT_EQ(Body(BuildCueSheetLines({carry}, kRate, Album(), NoCdText()))[1], "    INDEX 01 00:02:00");
    EXPECT_EQ(Body(BuildCueSheetLines({below}, kRate, Album(), NoCdText()))[1], "    INDEX 01 00:01:74");
}

// Every position exactly half a CD frame past another carries up, wherever it lies in the second
// and however far into the disc: the sheet's times are counted in whole samples, not in seconds.
TEST(CueSheetWriter, EveryHalfFramePositionRoundsUp)
{
    const int32_t oneFrame = kRate / 75;
    // 3599 s is the last second before the hour: its final half frame carries through frames,
    // seconds and minutes to 60:00:00, as minutes are not turned into hours.
    for (const int64_t second : {int64_t{44}, int64_t{75}, int64_t{3599}})
        for (int64_t frame = 0; frame < 75; ++frame) {
            CUEARRAY cue = Track(0);
            cue.Begin = static_cast<int32_t>(second * kRate + frame * oneFrame + oneFrame / 2);
            // The position in whole CD frames after rounding; the 1 is the half frame carried up.
            // For second 44 and frame 74 this is 3375, written 00:45:00.
            const int64_t cd = second * 75 + frame + 1;
            const std::string expected = StrPrintf("    INDEX 01 %02lld:%02lld:%02lld", static_cast<long long>(cd / 75 / 60),
                                                   static_cast<long long>(cd / 75 % 60), static_cast<long long>(cd % 75));
            ASSERT_EQ(Body(BuildCueSheetLines({cue}, kRate, Album(), NoCdText()))[1], expected) << cue.Begin;
        }
    // 176106 / 588 = 299.5 and 3351306 / 588 = 5699.5, so these round to 300 and 5700 frames, or 4
    // s and 76 s. Neither position is an exact binary fraction when expressed in seconds, so a
    // calculation in seconds could land just below the half.
    for (const auto& [begin, time] : {std::pair{176106, "00:04:00"}, std::pair{3351306, "01:16:00"}}) {
        CUEARRAY cue = Track(0);
        cue.Begin = begin;
        EXPECT_EQ(Body(BuildCueSheetLines({cue}, kRate, Album(), NoCdText()))[1], std::string("    INDEX 01 ") + time);
    }
}

// No cue sheet reader takes a time below zero ("00:-5:00"): such a time is
// the start of the audio, and the writer says how many it moved there.
TEST(CueSheetWriter, TimesBeforeTheStartAreWrittenAsTheStartAndCounted)
{
    struct Case {
        const char* name;
        std::vector<CUEARRAY> cues;
        const char* offset;
        bool gaps;
        Lines body;
        int moved;
    };
    CUEARRAY negative = Track(0);
    negative.Begin = -44100;
    // With an offset of -5 s the cues at 0, 3 and 4.9 s fall before the start and count as 3,
    // while 60 s becomes 55 s. A time that lands on exactly 0 is not counted. A dropped negative
    // gap is not counted either, since it is no index time.
    const Case cases[] = {
        {"offset of -5 s", {Track(0), Index(3), Track(4.9), Track(60)}, "-5", false,
         {"  TRACK 01 AUDIO", "    INDEX 01 00:00:00", "    INDEX 02 00:00:00", "  TRACK 02 AUDIO",
          "    INDEX 01 00:00:00", "  TRACK 03 AUDIO", "    INDEX 01 00:55:00"},
         3},
        {"offset to exactly the start", {Track(5), Track(6)}, "-5", false,
         {"  TRACK 01 AUDIO", "    INDEX 01 00:00:00", "  TRACK 02 AUDIO", "    INDEX 01 00:01:00"}, 0},
        {"a cue moved before the start in the list", {negative, Track(1)}, "0", false,
         {"  TRACK 01 AUDIO", "    INDEX 01 00:00:00", "  TRACK 02 AUDIO", "    INDEX 01 00:01:00"}, 1},
        // Burners refuse a PREGAP of zero length: a gap below zero is no gap.
        {"a negative gap", {Track(0)}, "0", true, {"  TRACK 01 AUDIO", "    INDEX 01 00:00:00"}, 0},
    };
    for (const Case& c : cases) {
        CueSheetOptions options = NoCdText();
        // The index cue at 3 s is within the default window of the track at 4.9 s. With Index0 on
        // it would move to track 2 and change the expected lines.
        options.Index0 = false;
        options.AddOffset = true;
        options.OffsetTime = c.offset;
        options.InsertGaps = c.gaps;
        // Set for each case, but it takes effect only where InsertGaps is on, in the last one.
        options.GapTime = "-2";
        const CueSheetText sheet = ComposeCueSheet(c.cues, kRate, Album(), options);
        EXPECT_EQ(Body(sheet.Lines), c.body) << c.name;
        EXPECT_EQ(sheet.TimesMovedToStart, c.moved) << c.name;
    }
}

TEST(CueSheetWriter, TracksAreCountedAsTheSheetOpensThem)
{
    struct Case {
        std::vector<CUEARRAY> cues;
        int tracks;
    };
    // Only "indx" cues stay inside a track; "rgn" and "beat" cues open one just as "trak" does, so
    // the last list has 3. The second list has 1 because a leading index cue opens track 1.
    const Case cases[] = {
        {{}, 0},
        {{Index(0)}, 1},
        {{Index(0), Index(1), Track(2)}, 2},
        {{Track(0), Index(1), CUEARRAY{3 * kRate, 0, 0, "", "", "rgn"}, CUEARRAY{4 * kRate, 0, 0, "", "", "beat"}}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountCueSheetTracks(c.cues), c.tracks);
        const Lines lines = BuildCueSheetLines(c.cues, kRate, Album(), NoCdText());
        // Counts the tracks a second way, from the finished sheet, so the count and the sheet
        // cannot drift apart. Searching for "TRACK" is enough because the labels are empty and
        // CD-Text is off.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("TRACK") != std::string::npos; }), c.tracks);
    }
}

// CD-Text is written as the person reads it: UTF-8 by default, ISO 8859-1 for burning (what a disc
// holds), with characters outside Latin-1 folded to their closest letters or "?".
TEST(CueSheetWriter, CdTextIsWrittenInTheChosenEncoding)
{
    // The first label is in single-byte letters, the other two are UTF-8, and the writer has to
    // tell them apart by itself. The literals are split before "e" and "d" because a hex escape
    // would otherwise take those letters as further digits.
    const std::vector<CUEARRAY> cues{Track(0, "Gr\xf6\xdf" "e"), Track(60, "\xc5\x81\xc3\xb3" "d\xc5\xba"),
                                     Track(120, "\xe6\x97\xa5 \xe2\x82\xac")};
    const struct {
        const char* encoding;
        Lines titles;
    } cases[] = {
        {kCueSheetEncodingUtf8,
         {"    TITLE \"Gr\xc3\xb6\xc3\x9f" "e\"", "    TITLE \"\xc5\x81\xc3\xb3" "d\xc5\xba\"",
          "    TITLE \"\xe6\x97\xa5 \xe2\x82\xac\""}},
        {kCueSheetEncodingLatin1,
         {"    TITLE \"Gr\xf6\xdf" "e\"", "    TITLE \"L\xf3" "dz\"", "    TITLE \"ri ?\""}},
    };
    for (const auto& c : cases) {
        CueSheetOptions options;
        options.TextEncoding = c.encoding;
        Lines titles;
        // The four spaces leave out the album's TITLE line, which has no indent.
        for (const auto& line : BuildCueSheetLines(cues, kRate, Album(), options))
            if (line.starts_with("    TITLE")) titles.push_back(line);
        EXPECT_EQ(titles, c.titles) << c.encoding;
    }
}

}  // namespace
}  // namespace ms
