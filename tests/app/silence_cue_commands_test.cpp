// The generate dialog's "At silences" page as the program runs it: the preview the page shows
// while its options change, and OK, which replaces or adds to the list as one undo step.
#include <gtest/gtest.h>

#include <cmath>

#include "app/cue_generation.h"
#include "app/cue_generation_commands.h"
#include "core/cue_sequence.h"
#include "core/text_util.h"
#include "fake_ui.h"
#include "list_dump.h"
#include "temp_folder.h"
#include "tracks_recording.h"

namespace ms {
namespace {

using namespace ms::test;

constexpr uint32_t kRate = 8000;
// One frame is 4 bytes, two channels of 16 bits, which is the factor used wherever a test builds
// sample data by hand.
const RecordingFormat kStereo{"16-bit stereo", 1, 16, 2, kRate};

// Members are built in the order they are declared, so `ui` has to stand before `ws`, and `ws`
// before `commands` and `state`, which are made from it. `state` is a reference, so what a test
// writes through it is what the commands see.
class SilenceCuesTest : public ::testing::Test {
protected:
    TempFolder folder;
    TracksRecording recording = MakeTracksRecording(kStereo);
    FakeUi ui;
    Workspace ws{ui};
    CueGenerationCommands commands{ws};
    WorkingState& state = ws.state();

    void SetUp() override { Select(folder.File("take.wav"), recording.Wav); }

    // Puts the file on disk and fills the audio fields of the state directly, so a test starts
    // with a selected file and without messages or statuses from selecting it.
    void Select(const std::string& path, const std::string& bytes)
    {
        WriteFileBytes(path, bytes);
        state.AudioFileName = path;
        state.AudioPlayable = true;
        state.AudioFileRate = kRate;
        state.AudioFrameCount = static_cast<int64_t>(recording.Frames);
    }
    // The person opens the dialog, sets the page's options with `edit` and presses OK; the
    // page's preview of those options is kept in `shown`.
    void AnswerOk(std::function<void(SilenceCuesValues&)> edit, SilenceCuesPreview* shown = nullptr)
    {
        // The answer only runs later, inside GenerateCues(), so `edit` and the pointer are
        // captured by value. The preview that `shown` points to must live until that call is over.
        // Returning true stands for OK.
        ui.generateCuesAnswers.push_back([this, edit, shown](GenerateCuesValues& values) {
            values.Page = GeneratePage::AtSilences;
            edit(values.AtSilences);
            if (shown) *shown = ui.silencePreview(values.AtSilences);
            return true;
        });
    }
    // Opens the dialog, asks for one preview and leaves without OK (the answer returns false).
    // Capturing `shown` by reference works here because GenerateCues() runs the answer before this
    // method returns.
    SilenceCuesPreview PreviewOf(std::function<void(SilenceCuesValues&)> edit)
    {
        SilenceCuesPreview shown;
        ui.generateCuesAnswers.push_back([this, edit, &shown](GenerateCuesValues& values) {
            values.AtSilences = SilenceCuesValues{};  // the page keeps what the last case set
            edit(values.AtSilences);
            shown = ui.silencePreview(values.AtSilences);
            return false;
        });
        commands.GenerateCues();
        return shown;
    }
    // Where each track's cue belongs: its sound's start less the default pre-roll of 0.5 s.
    std::vector<int64_t> TrackStarts(const std::vector<size_t>& tracks) const
    {
        std::vector<int64_t> starts;
        // The cast comes before the subtraction to keep the arithmetic signed. Half of kRate is
        // 4000 frames, so a sound starting at frame 20000 has its cue at 16000.
        for (size_t track : tracks) starts.push_back(static_cast<int64_t>(recording.Tracks[track].Begin) - kRate / 2);
        return starts;
    }
    // Leaves a list that counts as edited, because FinishStep() records the change as a step.
    // Replacing such a list makes the program ask first. A step count to compare against must be
    // taken after this call.
    void AnEditedList()
    {
        ws.SetListSampleRate(kRate);
        ws.ReplaceCueList({CUEARRAY{4000, 0, 0, "mine", "a note", "beat"}, CUEARRAY{9000, 800, 0, "two", "", "rgn"}});
        ws.FinishStep("Edit");
    }
};

void ExpectBeginsNear(CueSequence cues, const std::vector<int64_t>& starts, const std::string& what,
                      int64_t tolerance = 1)
{
    // A failed ASSERT leaves only this helper, not the test that called it. It keeps the loop from
    // reading past the end of the shorter list.
    ASSERT_EQ(cues.size(), starts.size()) << what;
    for (size_t i = 0; i < cues.size(); ++i)
        EXPECT_NEAR(cues[i].Begin, starts[i], tolerance) << what << ", cue " << i;
}

TEST_F(SilenceCuesTest, PreviewFollowsTheOptions)
{
    // The silence before a track, measured from the end of the previous sound, so `track` must be
    // at least 1. The text has the three decimals that the preview prints.
    const auto gap = [this](size_t track) {
        return StrPrintf("%.3f s", double(recording.Tracks[track].Begin - recording.Tracks[track - 1].End) / kRate);
    };
    std::vector<int64_t> middles;
    for (size_t track = 0; track < 4; ++track)
        middles.push_back(static_cast<int64_t>(recording.Silences[track].Begin + recording.Silences[track].End) / 2);
    struct Case {
        const char* what;
        std::function<void(SilenceCuesValues&)> edit;
        std::string text;
        std::vector<int64_t> begins;
        // Where a fade ends lies within 10 ms of the known envelope, so the middle of the gap
        // after it lies within 5 ms.
        int64_t tolerance = 1;
    };
    // The options are text as typed into the page, so a decimal comma has to work ("11,5") and
    // "half" has to be refused. A number out of range, such as a level of 3 dB, gets the same
    // message as text that is no number. Empty `begins` demand a preview without cues. The
    // tolerance of kRate / 200 is 40 frames, or 5 ms.
    const Case cases[] = {
        {"the defaults", [](auto&) {}, "4 cues, shortest gap 2.500 s", TrackStarts({0, 1, 2, 3})},
        {"tracks of 11.5 s", [](auto& v) { v.MinTrack = "11,5"; }, "2 cues, shortest gap " + gap(1),
         TrackStarts({0, 1})},
        {"in the middle of the gaps", [](auto& v) { v.CueInMiddleOfGap = true; }, "4 cues, shortest gap 2.500 s",
         middles, kRate / 200},
        {"below the noise floor", [](auto& v) { v.ThresholdDb = "-80"; }, "1 cue at 0: no silence found", {0}},
        {"a field that is no number", [](auto& v) { v.PreRoll = "half"; }, kInvalidNumbersMessage, {}},
        {"a level above full scale", [](auto& v) { v.ThresholdDb = "3"; }, kInvalidNumbersMessage, {}},
        {"no track long enough", [](auto& v) { v.MinTrack = "60"; },
         "No cue: no sound between the silences lasts the minimum track of 60.000 s", {}},
    };
    for (const Case& c : cases) {
        const SilenceCuesPreview shown = PreviewOf(c.edit);
        EXPECT_EQ(shown.Text, c.text) << c.what;
        ExpectBeginsNear(shown.Cues, c.begins, c.what, c.tolerance);
    }
    EXPECT_EQ(state.CueCount(), 0) << "previews change nothing";
}

TEST_F(SilenceCuesTest, OkReplacesTheListAsOneUndoStep)
{
    AnEditedList();
    const std::string before = Dump(state);
    // Counted after the edit, so that the difference at the end is due to the generated cues
    // alone.
    const size_t steps = ws.history().StepCount();
    // Answers the question about discarding the edited list. Without a Yes the list would stay as
    // it is.
    ui.answers = {MessageAnswer::Yes};
    SilenceCuesPreview shown;
    AnswerOk([](SilenceCuesValues& v) { v.CueTypeName = "Track"; }, &shown);
    commands.GenerateCues();

    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"You have edited the Cue List. Discard the changes?"}));
    ASSERT_EQ(state.CueCount(), 4);
    ExpectBeginsNear(state.CueArray(), TrackStarts({0, 1, 2, 3}), "placed");
    // The chosen type shows up both in the labels, numbered from 1, and in the stored code "trak".
    // Positions are compared exactly with the preview here, while the check above allows a frame
    // of difference from the recording.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(state.CueArray()[i].Label, "Track " + std::to_string(i + 1));
        EXPECT_EQ(state.CueArray()[i].Type, "trak");
        EXPECT_EQ(state.CueArray()[i].Begin, shown.Cues[i].Begin) << "the preview showed what was placed";
    }
    EXPECT_EQ(ui.LastStatus(), "4 cues placed, shortest gap 2.500 s");
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_EQ(ws.history().StepCount(), steps + 1);

    const std::string placed = Dump(state);
    // Comparing whole dumps shows that a single Undo brings back the earlier list and a single
    // Redo the generated one, with no half-way state between them.
    ws.Undo();
    EXPECT_EQ(Dump(state), before);
    ws.Redo();
    EXPECT_EQ(Dump(state), placed);
}

TEST_F(SilenceCuesTest, AddToTheListKeepsItsCuesAndRateAsOneStep)
{
    // The list runs at 16000 Hz and the audio at 8000 Hz, so new cues must be converted to the
    // list's rate: a cue at audio frame 96000 belongs at 192000. The existing cue at 80000 lies 5
    // s in, between the first and second track's cues.
    ws.SetListSampleRate(2 * kRate);
    ws.ReplaceCueList({CUEARRAY{80000, 0, 0, "mine", "a note", "beat"}});
    ws.FinishStep("Edit");
    const std::string before = Dump(state);
    AnswerOk([](SilenceCuesValues& v) {
        v.AddToList = true;
        v.Ranges = true;
    });
    commands.GenerateCues();

    EXPECT_TRUE(ui.messages.empty()) << "adding discards nothing, so nothing is asked";
    EXPECT_EQ(state.ListSampleRate(), 2 * static_cast<int32_t>(kRate));
    ASSERT_EQ(state.CueCount(), 5);
    EXPECT_EQ(state.CueArray()[1].Label, "mine") << "sorted in among the new cues";
    const CUEARRAY& second = state.CueArray()[2];
    // Two list frames are one audio frame at the doubled rate, so this is the same tolerance as
    // elsewhere.
    EXPECT_NEAR(second.Begin, 2 * TrackStarts({1})[0], 2);
    EXPECT_NEAR(second.Begin + second.Length, 2.0 * recording.Tracks[1].End, 2) << "a range to the sound's end";
    EXPECT_EQ(ui.LastStatus(), "4 cues added to the list, shortest gap 2.500 s");
    ws.Undo();
    EXPECT_EQ(Dump(state), before);
}

TEST_F(SilenceCuesTest, NoCueLeavesTheListAndHistoryAlone)
{
    AnEditedList();
    const std::string before = Dump(state);
    const size_t steps = ws.history().StepCount();
    // Ten seconds of digital silence: 8000 frames times 4 bytes times 10 is 320000 zero bytes.
    Select(folder.File("silent.wav"), WavFileOf(kStereo, std::string(kRate * 4 * 10, '\0')));
    AnswerOk([](SilenceCuesValues&) {});
    commands.GenerateCues();
    EXPECT_EQ(ui.LastStatus(), "No cue placed: the file is silent throughout (below -50 dBFS)");

    AnswerOk([](SilenceCuesValues& v) { v.MinSilence = "-1"; });
    commands.GenerateCues();
    state.AudioPlayable = false;
    state.AudioFileName.clear();
    AnswerOk([](SilenceCuesValues&) {});
    commands.GenerateCues();
    // Exactly two messages for three runs: the silent file is reported in the status only. The
    // question about discarding is absent too, although the list is edited, because no run got as
    // far as having cues to place.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{kInvalidNumbersMessage, kNoAudioForSilences}));

    EXPECT_EQ(Dump(state), before);
    EXPECT_EQ(ws.history().StepCount(), steps);
    EXPECT_TRUE(ws.CueListEdited());
}

TEST_F(SilenceCuesTest, RefusedDiscardChangesNothing)
{
    AnEditedList();
    const std::string before = Dump(state);
    ui.answers = {MessageAnswer::No};
    AnswerOk([](SilenceCuesValues&) {});
    commands.GenerateCues();
    EXPECT_EQ(Dump(state), before);
    // The counter runs from the start of the test, so 0 means that neither preparing the list nor
    // the refused command redrew it.
    EXPECT_EQ(ui.refreshCount, 0);
}

TEST_F(SilenceCuesTest, AFileWithoutSilenceGetsOneCueAtZero)
{
    // The level lies below the recording's noise, so nothing counts as silence and the whole file
    // is one track. The list starts empty and unedited, hence no answer to a question is prepared,
    // and it takes over the file's rate.
    AnswerOk([](SilenceCuesValues& v) { v.ThresholdDb = "-80"; });
    commands.GenerateCues();
    ASSERT_EQ(state.CueCount(), 1);
    EXPECT_EQ(state.CueArray()[0].Begin, 0);
    EXPECT_EQ(state.ListSampleRate(), static_cast<int32_t>(kRate));
    EXPECT_EQ(ui.LastStatus(), "1 cue placed at 0: no silence found");
}

TEST_F(SilenceCuesTest, TheCapacityStopsThePlacing)
{
    // Four cues are found but only three fit. Those already placed stay, and the status counts
    // them and not the ones found.
    state.MaxCues = 3;
    AnswerOk([](SilenceCuesValues&) {});
    commands.GenerateCues();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Maximum number of Cues (3) reached - can't proceed!"}));
    EXPECT_EQ(state.CueCount(), 3);
    EXPECT_EQ(ui.LastStatus(), "3 cues placed, shortest gap 2.500 s");
}

}  // namespace
}  // namespace ms
