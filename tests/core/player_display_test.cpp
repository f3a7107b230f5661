/*
 * Checks the player panel in two stages: a selection in an idle list is turned into frame counts,
 * and those counts into the panel's text and bar position. The counts are offset, rate, length,
 * position and total, in that order wherever they are written in braces. While something plays, a
 * context with the start of the played range and of the cue itself decides which time is shown and
 * whether it is marked as outside the cue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/cue_sequence.h"
#include "core/player_display.h"

namespace ms {
namespace {

constexpr int32_t kRate = 44100;

// Adding a half before the cast rounds to the nearest frame, which holds only for times from zero
// up. At 44100 frames a second the result fits 32 bits up to about 48,695 seconds.
int32_t Sec(long double seconds) { return static_cast<int32_t>(seconds * kRate + 0.5L); }

// Values of a playing cue whose own range starts at `cueStart` with
// `leadIn` seconds before it, `played` seconds into the played range.
struct PlayingCase {
    const char* name;
    // Cue number counted from one; 0 stands for the whole file.
    int32_t skip;
    long double leadIn;
    long double played;
    long double cueSeconds;
    const char* expected;
};

TEST(ShowPlayerTime, PanelTextsWhilePlaying)
{
    // The time shown counts from the cue's start: 7.5 s played with a 10 s lead-in gives -2.5 and
    // "<", while 41 s gives 31, past the cue's 30 s, and ">". Minutes are split off before the
    // rest is rounded to tenths, so 59.96 s reads 00:60.0 without a carry.
    for (const PlayingCase& c : std::vector<PlayingCase>{
             {"inside the cue", 3, 0, 65.3L, 120, "  03   01:05.3  "},
             {"lead-in", 3, 10, 7.5L, 30, "  03  -00:02.5<"},
             {"lead-out", 3, 10, 41, 30, "  03   00:31.0>"},
             {"whole file", 0, 0, 205.4L, 300, "  File: 03:25.4  "},
             {"zero", 12, 0, 0, 30, "  12   00:00.0  "},
             {"rest rounds to sixty", 1, 0, 59.96L, 120, "  01   00:60.0  "},
             {"no hour field", 1, 0, 3725, 4000, "  01   62:05.0  "},
         }) {
        PlayingContext playing;
        playing.CueStart = Sec(100);
        playing.PlayStart = playing.CueStart - Sec(c.leadIn);
        playing.CueLength = Sec(c.cueSeconds);
        PlayerTimeValues v;
        v.Offset = Sec(c.played);
        v.Rate = kRate;
        // Ten seconds beyond the cue's end leave room for the lead-out case, whose 41 s lie within
        // a played range of 50 s.
        v.Length = Sec(c.leadIn + c.cueSeconds + 10);
        v.Position = playing.PlayStart + v.Offset;
        v.Total = Sec(5000);
        EXPECT_EQ(ShowPlayerTime(v, c.skip, {}, playing).Text, c.expected) << c.name;
    }
}

TEST(ShowPlayerTime, FixedTextsWithoutATime)
{
    EXPECT_EQ(ShowPlayerTime(PlayerTimeValues{}, 1, {}, std::nullopt).Text, "----   ----:----.--");
    // A total of -1 means no file length is known. The cue number stays, the time turns to dashes
    // and the bar goes to 0.
    const PlayerTimeValues noFile{0, kRate, Sec(30), Sec(10), -1};
    const PlayerTimeText total = ShowPlayerTime(noFile, 3, {true, false}, std::nullopt);
    EXPECT_EQ(total.Text, "03   ----:----.--");
    EXPECT_EQ(total.BarPosition, 0);
}

TEST(ShowPlayerTime, DisplayOptionsPickTheValue)
{
    // Idle, cue 2 of 30 s beginning at 100 s of a 200 s file, bar at a third.
    const PlayerTimeValues v{Sec(10), kRate, Sec(30), Sec(110), Sec(200)};
    struct Case {
        PlayerDisplayOptions options;
        const char* expected;
    };
    // The first option switches from the cue to the file, the second from elapsed to remaining: 10
    // s, 30 - 10 = 20 s, 110 s and 200 - 110 = 90 s.
    for (const Case& c : {Case{{false, false}, "  02   00:10.0  "}, Case{{false, true}, "  02   00:20.0  "},
                          Case{{true, false}, "  02   01:50.0  "}, Case{{true, true}, "  02   01:30.0  "}})
        EXPECT_EQ(ShowPlayerTime(v, 2, c.options, std::nullopt).Text, c.expected);
}

TEST(ShowPlayerTime, TotalTimeWhilePlayingIgnoresTheLeadIn)
{
    // The position of 95 s is shown as it is, yet it lies before the cue's start at 100 s, so the
    // "<" mark remains.
    PlayingContext playing{Sec(90), Sec(100), Sec(30), false};
    const PlayerTimeValues v{Sec(5), kRate, Sec(50), Sec(95), Sec(200)};
    EXPECT_EQ(ShowPlayerTime(v, 1, {true, false}, playing).Text, "  01   01:35.0<");
}

TEST(ShowPlayerTime, BarMovesOnlyWhenItFollowsAndNeverPastItsEnd)
{
    PlayingContext playing{0, 0, 1000, false};
    PlayerTimeValues v{500, kRate, 1000, 500, 5000};
    // No value means the bar is left where it is, which differs from a position of 0.
    EXPECT_EQ(ShowPlayerTime(v, 1, {}, playing).BarPosition, std::nullopt);
    EXPECT_EQ(ShowPlayerTime(v, 1, {}, std::nullopt).BarPosition, std::nullopt);
    playing.BarFollows = true;
    // Integer division gives 567 * 68 / 1000 = 38. At offset 1000 the same sum would give 72, so
    // the result is capped at 68.
    EXPECT_EQ(ShowPlayerTime(v, 1, {}, playing).BarPosition, (500 + 67) * 68 / 1000);
    v.Offset = 1000;
    EXPECT_EQ(ShowPlayerTime(v, 1, {}, playing).BarPosition, 68);
    // A length of zero cannot be divided by; the bar goes to 0 even with nothing playing.
    v.Length = 0;
    EXPECT_EQ(ShowPlayerTime(v, 1, {}, std::nullopt).BarPosition, 0);
}

// A length of zero makes the cue a point; any other length makes it a range.
CUEARRAY Point(int32_t begin) { return CUEARRAY{begin, 0, 0, "", "", "rgn"}; }

SelectionRequest Selection(CueSequence cues, int32_t skip, CuePointPlayMode mode)
{
    SelectionRequest r;
    r.Cues = cues;
    r.SkipPosition = skip;
    r.Mode = mode;
    r.AudioPlayable = true;
    r.AudioFrameCount = 1000;
    r.AudioFileRate = 100;
    r.ListSampleRate = 100;
    return r;
}

TEST(SelectionValues, WhatAnIdlePlayerWouldPlay)
{
    using M = CuePointPlayMode;
    const std::vector<CUEARRAY> cues{Point(100), Point(300), CUEARRAY{500, 50, 0, "", "", "rgn"}};
    struct Case {
        const char* name;
        int32_t skip;
        M mode;
        PlayerTimeValues expected;
    };
    // The mode matters for points only: from 100 to the next cue is 200 frames, from 300 to the
    // end 700, while the range keeps its own 50. A number past the last cue sets everything but
    // the total to -1.
    for (const Case& c : std::vector<Case>{
             {"whole file", 0, M::ToNextCue, {0, 100, 1000, 0, 1000}},
             {"point to next cue", 1, M::ToNextCue, {0, 100, 200, 100, 1000}},
             {"point to end", 2, M::ToEndOfFile, {0, 100, 700, 300, 1000}},
             {"point not at all", 2, M::NotAtAll, {0, 100, 0, 300, 1000}},
             {"range", 3, M::NotAtAll, {0, 100, 50, 500, 1000}},
             {"no cue there", 4, M::ToNextCue, {-1, -1, -1, -1, 1000}},
         })
        EXPECT_EQ(SelectionValues(Selection(cues, c.skip, c.mode)), c.expected) << c.name;
}

TEST(SelectionValues, ListRateDiffersFromTheFile)
{
    const std::vector<CUEARRAY> cues{Point(400)};
    SelectionRequest r = Selection(cues, 1, CuePointPlayMode::ToNextCue);
    r.ListSampleRate = 200;
    // Half of the bar's 68 steps, so the offset is half of the 800 frames to be played.
    r.BarPosition = 34;
    const PlayerTimeValues v = SelectionValues(r);
    // The last point plays to the end of the file, counted in the file's rate.
    EXPECT_EQ(v.Length, 800);
    EXPECT_EQ(v.Rate, 100);
    EXPECT_EQ(v.Offset, 400);
    EXPECT_EQ(v.Position, 800);
    EXPECT_EQ(v.Total, 2000) << "the file's length in the list's rate";
}

TEST(SelectionValues, WithoutAFileAPointHasNoLength)
{
    const std::vector<CUEARRAY> cues{Point(400)};
    SelectionRequest r = Selection(cues, 1, CuePointPlayMode::ToEndOfFile);
    r.AudioPlayable = false;
    const PlayerTimeValues v = SelectionValues(r);
    EXPECT_EQ(v.Length, 0);
    EXPECT_EQ(v.Rate, 100);
    EXPECT_EQ(v.Total, -1);
    // The whole file cannot be selected without a file, so the offset is the same -1 as for a
    // missing cue.
    r.SkipPosition = 0;
    EXPECT_EQ(SelectionValues(r).Offset, -1);
}

}  // namespace
}  // namespace ms
