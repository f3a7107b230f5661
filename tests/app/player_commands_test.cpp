/*
 * Drives the player commands against a fake audio output and compares the bytes it received with
 * the same stretch of a known WAV file. The fixture holds one workspace with three cues, a view
 * that records the control states, and the command object under test. A click starts a playback;
 * the test then moves the fake on with Play, DeliverCompletions or PlayToEnd. Tests that change
 * the audio file name or the cue list call UpdateCommands before they read the controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/player_commands.h"
#include "fake_audio_output.h"
#include "fake_ui.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using test::FakeAudioOutput;
using test::FakeUi;

// One frame lasts a millisecond, so times in seconds turn into frames at sight: 0.5 is 500 frames,
// 0.25 is 250.
constexpr int32_t kRate = 1000;  // 16-bit stereo at 1000 frames per second
constexpr int32_t kFrames = 10000;

// Length 0 makes a cue run to the begin of the next one: in the fixture's list the cue at 1000 is
// heard for 2000 frames, up to the cue at 3000.
CUEARRAY Point(int32_t begin) { return CUEARRAY{begin, 0, 0, "", "", "rgn"}; }
CUEARRAY Range(int32_t begin, int32_t length) { return CUEARRAY{begin, length, 0, "", "", "rgn"}; }

class RecordingView : public PlayerView {
public:
    std::vector<PlayerControlsState> shown;
    void ShowPlayerControls(const PlayerControlsState& state) override { shown.push_back(state); }
};

// Skip positions count from 1, with 0 for the whole file, while cue indexes count from 0: skip
// position 2 is cue index 1, heard from 3000 up to 6000.
class PlayerCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        samples = test::SampleBytes(size_t(kFrames) * 4, 5);
        WorkingState& state = ws.state();
        state.AudioFileName = test::WavBuilder().Fmt({1, 2, kRate, 16}).Data(samples).WriteTo(folder.File("a.wav"));
        // These facts about the audio are set by hand and have to agree with the WAV written
        // above.
        state.AudioPlayable = true;
        state.AudioFrameCount = kFrames;
        state.AudioFileRate = kRate;
        ws.SetListSampleRate(kRate);
        ws.ReplaceCueList({Point(1000), Point(3000), Range(6000, 500)});
        state.WaveBuffers = 2;
        // 4096 bytes are 1024 frames of 4 bytes, the portion that one Play delivers in the test of
        // the bar's second move.
        state.WaveBufferSize = 4096;
        state.settings.CuePlayerPreAuditionTime = "0.5";
        state.settings.CuePlayerPostAuditionTime = "0.25";
        commands.AttachOutput(output);
        commands.SetView(&view);
        commands.UpdateCommands();
    }

    // Cuts the expected sound out of the file's data: Frames(6499, 1) is bytes 25996 to 25999. A
    // count beyond the end is cut short by substr; a first frame beyond the end throws.
    std::string Frames(int32_t first, int32_t count) const
    {
        return samples.substr(size_t(first) * 4, size_t(count) * 4);
    }
    Settings& settings() { return ws.state().settings; }
    const CuePlayerState& player() { return commands.player()->State(); }

    // The order matters: commands comes last, so it is destroyed before the workspace, output and
    // view it was given.
    test::TempFolder folder;
    std::string samples;
    FakeUi ui;
    Workspace ws{ui};
    FakeAudioOutput output;
    RecordingView view;
    PlayerCommands commands{ws};
};

// Listing the devices starts the sound system: not at start, only when a
// play or the settings need the list, and then once.
TEST_F(PlayerCommandsTest, DevicesAreListedOnFirstNeedOnly)
{
    EXPECT_EQ(output.deviceListings, 0);
    settings().WaveMapper = 0;
    commands.PlayCueNormal(0);
    EXPECT_EQ(output.deviceListings, 1);
    EXPECT_EQ(output.Count("open 0"), 1) << "the listed device is the one opened";
    commands.ButtonStopClick();
    output.PlayToEnd();
    commands.PlayCueNormal(1);
    EXPECT_EQ(commands.WaveDevices(), std::vector<std::string>{"Fake output"});
    EXPECT_EQ(output.deviceListings, 1);
}

// A program may leave without its teardown only while the sound path was
// never started: a stopped playback still owes the sound library its end.
TEST_F(PlayerCommandsTest, SoundPathIsIdleOnlyUntilTheSoundSystemStarts)
{
    EXPECT_TRUE(commands.SoundPathIdle());
    settings().WaveMapper = 0;
    commands.PlayCueNormal(0);
    EXPECT_FALSE(commands.SoundPathIdle()) << "playing";
    commands.ButtonStopClick();
    output.PlayToEnd();
    ASSERT_FALSE(commands.player()->DeviceOpen());
    EXPECT_FALSE(commands.SoundPathIdle()) << "stopped, the sound library started";

    PlayerCommands unattached{ws};
    EXPECT_TRUE(unattached.SoundPathIdle());
}

TEST_F(PlayerCommandsTest, PlayButtonExtendsASingleCueAtBothEnds)
{
    settings().CuePlayerPrePostAudition = true;
    commands.UpDownPlayClick(2);
    commands.ButtonPlayClick();
    output.PlayToEnd();
    // The cue's own 3000 frames gain 500 before and 250 after, so the sound runs from 2500 up to
    // 6250, past the begin of the next cue.
    EXPECT_EQ(output.played, Frames(3000 - 500, 500 + 3000 + 250));
}

TEST_F(PlayerCommandsTest, ContinuousRunPlaysEveryCueInTurnWithLeadInFirstAndLeadOutLast)
{
    settings().CuePlayerPrePostAudition = true;
    settings().CuePlayerAutoContinue = true;
    commands.ButtonPlayClick();
    output.PlayToEnd();
    // Inside the run the cues join without extensions, or sound would be heard twice: 500 up to
    // 3000, then 3000 up to 6000, then 6000 up to 6750. The device is opened once for each cue.
    EXPECT_EQ(output.played, Frames(500, 500 + 2000) + Frames(3000, 3000) + Frames(6000, 500 + 250));
    EXPECT_EQ(output.Count("open 0"), 3);
    EXPECT_EQ(commands.controls().SkipPosition, 1) << "back at the first cue after the run";
    EXPECT_FALSE(commands.player()->DeviceOpen());
}

TEST_F(PlayerCommandsTest, StopEndsAContinuousRun)
{
    settings().CuePlayerAutoContinue = true;
    commands.ButtonPlayClick();
    output.Play();
    commands.ButtonStopClick();
    // Completions that arrive after the stop must not start the next cue, so the count of opens
    // stays at 1.
    output.DeliverCompletions();
    EXPECT_EQ(output.Count("open 0"), 1);
    EXPECT_FALSE(commands.player()->DeviceOpen());
    EXPECT_EQ(commands.controls().PlayButton, PlayButtonState::Idle);
}

TEST_F(PlayerCommandsTest, SkipWhilePlayingWrapsToTheWholeFileAndGivesTheLastCueItsLeadOut)
{
    settings().CuePlayerPrePostAudition = true;
    commands.UpDownPlayClick(3);
    commands.ButtonPlayClick();
    commands.UpDownPlayClick(0);
    EXPECT_EQ(player().PlayCueIndex, -1);
    EXPECT_EQ(player().PlayLength, kFrames);
    commands.UpDownPlayClick(3);
    // A jump during playback starts right at the cue, without the 500 frames before it, but the
    // last cue keeps its 250 frames after the end.
    EXPECT_EQ(player().PlayStart, 6000) << "no lead-in";
    EXPECT_EQ(player().PlayLength, 500 + 250);
}

TEST_F(PlayerCommandsTest, BarAtItsEndPlaysOnlyTheLastFrame)
{
    commands.UpDownPlayClick(3);
    commands.TrackBarPlayChange(kPositionBarMax);
    commands.ButtonPlayClick();
    output.PlayToEnd();
    // The range covers frames 6000 to 6499. The end of the bar maps to its last frame, not to the
    // place behind it, so there is still something to play.
    EXPECT_EQ(output.played, Frames(6499, 1));
}

TEST_F(PlayerCommandsTest, SecondMoveOfTheBarToTheSameFrameDoesNotJump)
{
    commands.UpDownPlayClick(0);
    commands.ButtonPlayClick();
    commands.TrackBarPlayChange(34);
    output.DeliverCompletions();
    // Position 34 is the middle of the bar: half of the file's 10000 frames.
    EXPECT_EQ(player().LastSeek, 5000);
    commands.TrackBarPlayChange(34);
    // Another reset would throw away the queued sound and make a stutter, so the repeated move
    // must leave the count at 1.
    EXPECT_EQ(output.Count("reset"), 1);
    output.played.clear();
    output.Play();
    EXPECT_EQ(output.played, Frames(5000, 1024));
}

TEST_F(PlayerCommandsTest, SpaceStartsTheCueUnderTheCursorAndStopsWhilePlaying)
{
    commands.StartStopPlaying(commands.CueAtTableRow(2));
    EXPECT_EQ(player().PlayCueIndex, 1);
    EXPECT_TRUE(commands.player()->Playing());
    // While something plays, the row given does not start its cue; it only becomes the selected
    // one.
    commands.StartStopPlaying(commands.CueAtTableRow(3));
    EXPECT_FALSE(commands.player()->Playing());
    EXPECT_FALSE(commands.player()->DeviceOpen());
    EXPECT_EQ(commands.controls().SkipPosition, 3) << "selected, not played";
    // Rows 1 to 3 hold the three cues. Row 0 and the row behind the last cue give -1.
    EXPECT_EQ(commands.CueAtTableRow(0), -1);
    EXPECT_EQ(commands.CueAtTableRow(4), -1);
}

TEST_F(PlayerCommandsTest, F6AndF7SetTheExtendOptionBeforePlaying)
{
    commands.PlayCueExtended(1);
    EXPECT_TRUE(settings().CuePlayerPrePostAudition);
    EXPECT_EQ(player().PlayStart, 2500);
    commands.PlayCueNormal(1);
    EXPECT_FALSE(settings().CuePlayerPrePostAudition);
    EXPECT_EQ(player().PlayStart, 3000);
    EXPECT_EQ(output.Count("close"), 1) << "the first playback was closed before the second";
}

TEST_F(PlayerCommandsTest, TimesThatAreNotNumbersCountAsZero)
{
    settings().CuePlayerPrePostAudition = true;
    settings().CuePlayerPreAuditionTime = "abc";
    settings().CuePlayerPostAuditionTime = "abc";
    commands.PlayCueAtCursor(true, 0);
    EXPECT_EQ(player().PlayStart, 1000);
    EXPECT_EQ(player().PlayLength, 2000);
}

TEST_F(PlayerCommandsTest, ButtonsFollowThePlayerState)
{
    struct Expect {
        PlayButtonState button;
        bool stop;
        const char* hint;
    };
    // An ASSERT inside the lambda leaves the lambda only, not the test, and needs it to return
    // void.
    const auto check = [&](const Expect& e) {
        ASSERT_FALSE(view.shown.empty());
        EXPECT_EQ(view.shown.back().PlayButton, e.button);
        EXPECT_EQ(view.shown.back().StopEnabled, e.stop);
        EXPECT_EQ(PlayButtonHint(view.shown.back().PlayButton), e.hint);
    };
    check({PlayButtonState::Idle, false, "Start playing"});
    commands.ButtonPlayClick();
    check({PlayButtonState::Playing, true, "Pause playing"});
    commands.ButtonPlayClick();
    check({PlayButtonState::Paused, true, "Continue playing"});
    commands.ButtonStopClick();
    check({PlayButtonState::Idle, false, "Start playing"});
}

TEST_F(PlayerCommandsTest, PlayEnabledOnlyForAPlayableWavFile)
{
    EXPECT_TRUE(commands.controls().PlayEnabled);
    // The ending is compared without regard to case. AudioPlayable stays true throughout, so the
    // refusal of a.wv below comes from the name alone.
    ws.state().AudioFileName = folder.File("a.WAV");
    commands.UpdateCommands();
    EXPECT_TRUE(commands.controls().PlayEnabled);
    ws.state().AudioFileName = folder.File("a.wv");
    commands.UpdateCommands();
    EXPECT_FALSE(commands.controls().PlayEnabled);
    commands.ButtonPlayClick();
    EXPECT_TRUE(output.events.empty());
}

TEST_F(PlayerCommandsTest, SkipPositionIsPulledBackWhenTheListShrinks)
{
    commands.UpDownPlayClick(3);
    // The later cue goes first, so that index 1 still names the cue at 3000 in the second call.
    ws.RemoveCue(2);
    ws.RemoveCue(1);
    commands.UpdateCommands();
    EXPECT_EQ(commands.controls().SkipPosition, 1);
    EXPECT_EQ(commands.controls().SkipMaximum, 1);
}

TEST_F(PlayerCommandsTest, IdleDisplayRecordsThePlaybackPosition)
{
    commands.UpDownPlayClick(2);
    // The middle of the 3000 frames from 3000 is 1500 in, hence 00:01.5 and position 4500.
    // Remaining time reads the same there. To the end of the file it is 7000 frames, half of which
    // remain: 00:03.5.
    commands.TrackBarPlayChange(34);
    EXPECT_EQ(commands.controls().PanelText, "  02   00:01.5  ");
    EXPECT_EQ(ws.state().PlaybackPosition, 4500);
    EXPECT_EQ(ws.state().PlaybackRate, kRate);
    commands.SetDisplayRemainingTime(true);
    EXPECT_EQ(commands.controls().PanelText, "  02   00:01.5  ");
    commands.SetPlayMode(CuePointPlayMode::ToEndOfFile);
    EXPECT_EQ(commands.controls().PanelText, "  02   00:03.5  ");
    EXPECT_EQ(settings().CuePlayerPlayCuePoints, 2);
}

TEST_F(PlayerCommandsTest, PlayerErrorsReachThePerson)
{
    // The state still calls the file playable; the damage shows up only when the play reads the
    // header.
    test::WriteFileBytes(ws.state().AudioFileName, "RIFF");
    commands.ButtonPlayClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message, ErrorMessage("Invalid WAV file header."));
    EXPECT_EQ(commands.controls().PlayButton, PlayButtonState::Idle);
}

// A double click in the waveform: from there to the next cue, also where no
// cue's range holds the place; after the last cue through the file.
TEST_F(PlayerCommandsTest, PlayingFromAPositionRunsToTheNextCue)
{
    struct Case {
        const char* name;
        int32_t position;
        int32_t playedCue;
        std::pair<int32_t, int32_t> heard;
    };
    const Case cases[] = {
        {"after a point: to the next cue", 2000, 0, {2000, 1000}},
        {"on a cue's begin", 3000, 1, {3000, 3000}},
        {"inside a range: to its end", 6200, 2, {6200, 300}},
        {"before the first cue: to the first cue", 500, -1, {500, 500}},
        {"behind a range's end, no cue after it: through the file", 8000, -1, {8000, kFrames - 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake adds to what it has played, so each case has to start from nothing.
        output.played.clear();
        commands.PlayFromPosition(c.position);
        EXPECT_EQ(player().PlayCueIndex, c.playedCue);
        output.PlayToEnd();
        EXPECT_EQ(output.played, Frames(c.heard.first, c.heard.second));
    }
}

}  // namespace
}  // namespace ms
