// The edits of single cues as the edit panel runs them: where a new cue
// goes and at which rate, how steps and Set move begin and length, and
// what each edit tells the person and the history.

#include <gtest/gtest.h>

#include "app/cue_edit_commands.h"
#include "commands_fixture.h"
#include "core/cue_sequence.h"

namespace ms {
namespace {

// The braces fill the members by position, so this helper depends on their order in CUEARRAY. The
// note stays empty and the type is "rgn", the same type a newly added cue gets.
CUEARRAY Cue(int32_t begin, int32_t length, std::string label = "c")
{
    return CUEARRAY{begin, length, 0, std::move(label), "", "rgn"};
}

// Reduces the list to pairs of begin and length in list order, so one comparison checks both
// numbers of a cue. Labels, notes and types drop out and need their own checks.
std::vector<std::pair<int32_t, int32_t>> Places(CueSequence cues)
{
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const CUEARRAY& cue : cues) places.emplace_back(cue.Begin, cue.Length);
    return places;
}

class CueEditTest : public test::CommandsFixture<CueEditCommands> {
protected:
    // The position is a frame count at `rate`, which may differ from the rate of the list. The
    // tests pass -1 for both to say that no position is known.
    void PlaybackAt(int32_t position, int32_t rate)
    {
        state().PlaybackPosition = position;
        state().PlaybackRate = rate;
    }
    // Tests that call SetList in a loop expect just the names made by the current case, so steps
    // of earlier cases must not show up here.
    std::vector<std::string> StepNames() const { return NewSteps(); }
};

// The new cue goes in front of the first cue whose begin is not smaller than the position. With
// begins 100 and 44100, position 30000 gives index 1, and so does 44100 itself, because an equal
// begin puts the new cue first. Position 100000 finds no such cue and gives index 2, the end of
// the list.
TEST_F(CueEditTest, AddingInsertsByBeginAndSelectsTheNewCue)
{
    struct Case {
        const char* name;
        int32_t position;
        // Counted from 0, as in the returned index and the selection. The status text and the name
        // of the history step count from 1, hence the + 1 in their checks.
        int32_t expectedIndex;
    };
    const Case cases[] = {
        {"between two cues", 30000, 1},
        {"at an equal begin: before that cue", 44100, 1},
        {"before every cue", 0, 0},
        {"behind every cue", 100000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetList({Cue(100, 0, "a"), Cue(44100, 500, "b")});
        // The first two cases both expect index 1, so a selection left over from the first would
        // satisfy the second even if nothing had been selected.
        ui.selectedCues.clear();
        PlaybackAt(c.position, 44100);
        EXPECT_EQ(commands.AddCueAtPlayback(), c.expectedIndex);
        const CUEARRAY& added = state().CueArray()[static_cast<size_t>(c.expectedIndex)];
        EXPECT_EQ(added.Begin, c.position);
        EXPECT_EQ(added.Length, 0);
        EXPECT_EQ(added.Label, "New Cue");
        EXPECT_EQ(added.Type, "rgn");
        EXPECT_EQ(ui.selectedCues, std::vector<int32_t>{c.expectedIndex});
        EXPECT_EQ(ui.LastStatus(), "Cue " + std::to_string(c.expectedIndex + 1) + " has been added.");
        EXPECT_EQ(ws.history().UndoName(), "Add Cue " + std::to_string(c.expectedIndex + 1));
        EXPECT_TRUE(ws.CueListEdited());
    }
}

// A list that holds cues keeps its rate, and the new position is converted to it: 44100 frames at
// 44100 Hz are one second, which is 48000 frames at 48000 Hz. An empty list has no times to
// protect and takes the rate of the position instead. Without a position the cue goes to 0, and a
// list rate of 0 becomes 44100.
TEST_F(CueEditTest, AddingKeepsTheTimesOfTheCuesInTheList)
{
    struct Case {
        const char* name;
        std::vector<CUEARRAY> list;
        int32_t listRate, position, playbackRate;
        int32_t begin, rate;
    };
    const Case cases[] = {
        {"position converted to the list's rate", {Cue(48000, 0)}, 48000, 44100, 44100, 48000, 48000},
        {"no position known: at 0, the list's rate kept", {Cue(48000, 0)}, 48000, -1, -1, 0, 48000},
        {"empty list takes the position's rate", {}, 48000, 22050, 44100, 22050, 44100},
        {"list without a rate, no position: 44100", {}, 0, -1, -1, 0, 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetList(c.list, c.listRate);
        PlaybackAt(c.position, c.playbackRate);
        const int32_t index = commands.AddCueAtPlayback();
        // A refused add returns -1, which the cast to size_t below would turn into a huge index,
        // so the case has to stop here.
        ASSERT_GE(index, 0);
        EXPECT_EQ(state().CueArray()[static_cast<size_t>(index)].Begin, c.begin);
        EXPECT_EQ(state().ListSampleRate(), c.rate);
        // Cues in front of the new one keep their index and the others move up by one. In the
        // first case the new cue lands at 48000, equal to the old one, so it takes index 0 and old
        // cue 0 is found at index 1.
        for (size_t k = 0; k < c.list.size(); ++k)
            EXPECT_EQ(state().CueArray()[k + (static_cast<int32_t>(k) >= index ? 1 : 0)].Begin, c.list[k].Begin);
    }
}

// The limit is checked before anything changes: the add returns -1, the count stays at 2, and no
// step reaches the history. Both commands report the refusal, so the same message is expected
// twice.
TEST_F(CueEditTest, AFullListRefusesAddAndDuplicate)
{
    SetList({Cue(0, 0), Cue(10, 0)});
    state().MaxCues = 2;
    EXPECT_EQ(commands.AddCueAtPlayback(), -1);
    commands.DuplicateCue(0);
    EXPECT_EQ(state().CueCount(), 2);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>(2, "Maximum number of Cues (2) reached - can't proceed!")));
    EXPECT_TRUE(StepNames().empty());
}

// Milliseconds are scaled by the rate: 10 ms at 44100 Hz are 441 samples, and 1 ms is 44.1, stored
// as 44. A unit of "Frames" is 1/75 second here, so one is 44100 / 75 = 588 samples, and 1000 of
// them at 48000 Hz are 1000 * 640 = 640000. Samples pass through unchanged.
TEST_F(CueEditTest, TimeStepFollowsIncrementUnitAndRate)
{
    struct Case {
        int32_t increment;
        const char* unit;
        int32_t rate, step;
    };
    const Case cases[] = {{10, "Milliseconds", 44100, 441}, {1, "Milliseconds", 44100, 44},
                          {1, "Frames", 44100, 588},         {1000, "Frames", 48000, 640000},
                          {100, "Samples", 44100, 100},      {0, "Milliseconds", 44100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CueTimeStep(c.increment, c.unit, c.rate), c.step) << c.increment << " " << c.unit << " at " << c.rate;
}

// A step of the begin holds the end still, and a step of the end holds the begin still, until the
// two would cross; then the cue becomes a point at the moved edge. For a cue at 1000 with length
// 5000 the end is 6000, so a begin of 1441 leaves 4559. With length 100 the end goes from 1100 to
// 659, in front of the begin, and the result is a point at 659.
TEST_F(CueEditTest, StepsMoveBeginAndEndButNeverBelowZero)
{
    struct Case {
        const char* name;
        CUEARRAY cue;
        bool begin;
        StepDirection direction;
        int32_t step;
        std::pair<int32_t, int32_t> after;
    };
    const Case cases[] = {
        {"begin up shortens the range", Cue(1000, 5000), true, StepDirection::Up, 441, {1441, 4559}},
        {"a point moves and stays a point", Cue(1000, 0), true, StepDirection::Up, 441, {1441, 0}},
        {"begin past the end: a point there", Cue(1000, 300), true, StepDirection::Up, 441, {1441, 0}},
        {"begin down keeps the end", Cue(1000, 50), true, StepDirection::Down, 441, {559, 491}},
        {"begin down stops at 0", Cue(300, 50), true, StepDirection::Down, 441, {0, 350}},
        {"end up lengthens", Cue(1000, 50), false, StepDirection::Up, 441, {1000, 491}},
        {"end below the begin: a point moved back", Cue(1000, 100), false, StepDirection::Down, 441, {659, 0}},
        {"moved back no further than 0", Cue(200, 100), false, StepDirection::Down, 441, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cue under test sits behind another one at 0. Two cases move it to 0 as well, and it
        // is still expected at index 1, so a step must not change the order of the list.
        SetList({Cue(0, 0, "first"), c.cue});
        const bool changed = c.begin ? commands.StepCueBegin(1, c.direction, c.step)
                                     : commands.StepCueEnd(1, c.direction, c.step);
        EXPECT_TRUE(changed);
        EXPECT_EQ(Places(state().CueArray()).at(1), c.after);
        EXPECT_TRUE(ws.CueListEdited());
        // Stored at once; the views are rebuilt when the field is left.
        EXPECT_EQ(ui.refreshCount, 0);
    }
}

// What counts is the result and not the call: a begin at 0 cannot go lower, the end of a point at
// 0 is held at 0 too, and a step of 0 moves nothing. Such calls return false and leave both the
// history and the edited mark as they were.
TEST_F(CueEditTest, AStepThatChangesNothingIsNoStep)
{
    SetList({Cue(0, 0)});
    // Clears the edited mark first, so that a mark found at the end could come from nothing but
    // the three calls below.
    ws.CueListSaved();
    EXPECT_FALSE(commands.StepCueBegin(0, StepDirection::Down, 441));
    EXPECT_FALSE(commands.StepCueEnd(0, StepDirection::Down, 441));
    EXPECT_FALSE(commands.StepCueBegin(0, StepDirection::Up, 0));
    EXPECT_TRUE(StepNames().empty());
    EXPECT_FALSE(ws.CueListEdited());
}

TEST_F(CueEditTest, RepeatedStepsOfOneFieldOfOneCueAreOneStep)
{
    SetList({Cue(0, 5000), Cue(10000, 5000)});
    // The first two calls share cue and field and merge. The third changes the field and the
    // fourth changes the cue, and both open a new step, so four calls leave three names.
    commands.StepCueBegin(0, StepDirection::Up, 10);
    commands.StepCueBegin(0, StepDirection::Up, 10);
    commands.StepCueEnd(0, StepDirection::Up, 10);
    commands.StepCueBegin(1, StepDirection::Up, 10);
    // Repeated steps of one field of one cue are one step of the history.
    EXPECT_EQ(StepNames(), (std::vector<std::string>{"Step Begin of Cue 1",
                                                     "Step End of Cue 1", "Step Begin of Cue 2"}));
}

// The playback position is converted to the rate of the list before it is used: 48000 frames at
// 48000 Hz become 44100. The other edge stays where it is unless the new one passes it. With begin
// 1000 and end 2000, a begin of 1500 leaves length 500; with end 1100 the same begin passes it and
// gives a point at 1500.
TEST_F(CueEditTest, SetBoundaryToThePlaybackPosition)
{
    struct Case {
        const char* name;
        CUEARRAY cue;
        CueBoundary boundary;
        int32_t position, playbackRate;
        std::pair<int32_t, int32_t> after;
    };
    const Case cases[] = {
        {"end inside", Cue(1000, 10), CueBoundary::End, 3000, 44100, {1000, 2000}},
        {"end before the begin: a point there", Cue(1000, 10), CueBoundary::End, 400, 44100, {400, 0}},
        {"begin keeps the end", Cue(1000, 1000), CueBoundary::Begin, 1500, 44100, {1500, 500}},
        {"begin after the end: a point there", Cue(1000, 100), CueBoundary::Begin, 1500, 44100, {1500, 0}},
        {"position counted at another rate", Cue(0, 0), CueBoundary::End, 48000, 48000, {0, 44100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetList({c.cue});
        PlaybackAt(c.position, c.playbackRate);
        commands.SetCueBoundary(0, c.boundary);
        EXPECT_EQ(Places(state().CueArray()).at(0), c.after);
        EXPECT_EQ(ui.LastStatus(),
                  c.boundary == CueBoundary::Begin ? "Cue begin has been set." : "Cue end has been set.");
        // This command rebuilds the views at once, unlike the begin and end steps, which leave the
        // count at 0.
        EXPECT_EQ(ui.refreshCount, 1);
        // The counter adds up over the cases, because they share one `ui`.
        ui.refreshCount = 0;
    }
}

// An unknown position is not treated as 0 and not reported as an error: the cue stays as it is and
// the person sees neither a status nor a message.
TEST_F(CueEditTest, SetBoundaryWithoutAPlaybackPositionDoesNothing)
{
    SetList({Cue(1000, 10)});
    PlaybackAt(-1, -1);
    commands.SetCueBoundary(0, CueBoundary::End);
    commands.SetCueBoundary(0, CueBoundary::Begin);
    EXPECT_EQ(Places(state().CueArray()).at(0), std::make_pair(1000, 10));
    EXPECT_TRUE(ui.statuses.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// Dragging an edge in the waveform: a point moves whole, a range keeps
// its other edge and never turns into a point.
TEST_F(CueEditTest, MovingAnEdgeIsOneEditThatKeepsARangeARange)
{
    struct Case {
        const char* name;
        CUEARRAY cue;
        CueBoundary edge;
        int32_t position;
        std::pair<int32_t, int32_t> after;
        const char* stepName;
    };
    // The limits differ from those of SetCueBoundary, which makes a point when the edges cross.
    // Here a range from 1000 to 2000 dragged by its begin to 5000 stops at 1999 with length 1, and
    // dragged by its end to 10 it stops at end 1001, also length 1. Dragging the end of a point
    // moves its begin, so the step is named after the begin.
    const Case cases[] = {
        {"a point moves", Cue(1000, 0), CueBoundary::Begin, 1500, {1500, 0}, "Move Begin of Cue 1"},
        {"a point has no end of its own", Cue(1000, 0), CueBoundary::End, 700, {700, 0}, "Move Begin of Cue 1"},
        {"a point stops at 0", Cue(1000, 0), CueBoundary::Begin, -30, {0, 0}, "Move Begin of Cue 1"},
        {"begin keeps the end", Cue(1000, 1000), CueBoundary::Begin, 400, {400, 1600}, "Move Begin of Cue 1"},
        {"begin stops one frame before the end", Cue(1000, 1000), CueBoundary::Begin, 5000, {1999, 1},
         "Move Begin of Cue 1"},
        {"end keeps the begin", Cue(1000, 1000), CueBoundary::End, 2500, {1000, 1500}, "Move End of Cue 1"},
        {"end stops one frame behind the begin", Cue(1000, 1000), CueBoundary::End, 10, {1000, 1}, "Move End of Cue 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetList({c.cue});
        EXPECT_TRUE(commands.MoveCueEdge(0, c.edge, c.position));
        EXPECT_EQ(Places(state().CueArray()).at(0), c.after);
        EXPECT_EQ(StepNames(), std::vector<std::string>{c.stepName});
        EXPECT_TRUE(ws.CueListEdited());
    }
}

// The list has one cue, so index 1 is just past its end and -1 lies before it. Both are refused
// with false, as is a move to the present place, and no step or edited mark results.
TEST_F(CueEditTest, MovingAnEdgeToWhereItIsOrOfNoCueChangesNothing)
{
    SetList({Cue(1000, 500)});
    ws.CueListSaved();
    EXPECT_FALSE(commands.MoveCueEdge(0, CueBoundary::Begin, 1000));
    EXPECT_FALSE(commands.MoveCueEdge(1, CueBoundary::Begin, 10));
    EXPECT_FALSE(commands.MoveCueEdge(-1, CueBoundary::End, 10));
    EXPECT_TRUE(StepNames().empty());
    EXPECT_FALSE(ws.CueListEdited());
}

TEST_F(CueEditTest, AddingAtAPlaceInTheFileCountsItAtTheListsRate)
{
    SetList({Cue(48000, 0)}, 48000);
    // Here the caller gives place and rate, and the playback position plays no part. 22050 * 48000
    // / 44100 is 24000, in front of the cue at 48000, hence index 0.
    EXPECT_EQ(commands.AddCueAt(22050, 44100), 0);
    EXPECT_EQ(state().CueArray()[0].Begin, 24000) << "half a second at the list's 48 kHz";
    EXPECT_EQ(state().ListSampleRate(), 48000);
    EXPECT_EQ(ui.LastStatus(), "Cue 1 has been added.");
}

// The copy takes the index of the original and pushes it down by one, so index 2 holds "Copy of
// three" and index 3 holds "three". Both keep begin 20 and length 7. The status and the step name
// therefore give the same number, 3.
TEST_F(CueEditTest, DuplicateLabelsTheCopyWhichStaysInPlace)
{
    SetList({Cue(0, 0, "one"), Cue(10, 0, "two"), Cue(20, 7, "three"), Cue(30, 0, "four")});
    commands.DuplicateCue(2);
    ASSERT_EQ(state().CueCount(), 5);
    EXPECT_EQ(state().CueArray()[2].Label, "Copy of three");
    EXPECT_EQ(state().CueArray()[3].Label, "three");
    EXPECT_EQ(Places(state().CueArray()).at(2), std::make_pair(20, 7));
    EXPECT_EQ(ui.LastStatus(), "Cue 3 has been added.");
    EXPECT_EQ(StepNames(), std::vector<std::string>{"Duplicate Cue 3"});
}

// An empty list holds nothing to save, so removing the last cue drops the edited mark that the
// first deletion had set. A deletion in the empty list adds no step. Both names say "Cue 1"
// because "b" has moved up to index 0 by the second call.
TEST_F(CueEditTest, DeletingTheLastCueClearsTheEditedMark)
{
    SetList({Cue(0, 0, "a"), Cue(10, 0, "b")});
    commands.DeleteCue(0);
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_EQ(ui.LastStatus(), "Cue 1 has been deleted.");
    commands.DeleteCue(0);
    EXPECT_EQ(state().CueCount(), 0);
    EXPECT_FALSE(ws.CueListEdited());
    commands.DeleteCue(0);
    EXPECT_EQ(StepNames(), (std::vector<std::string>{"Delete Cue 1", "Delete Cue 1"}));
}

TEST_F(CueEditTest, FieldsStoreTheirTextAndUnknownTypeNamesAreBasic)
{
    struct Case {
        CueField field;
        const char* text;
        // A pointer to the member that the field is expected to change, so that one loop can check
        // type, label and note alike.
        CueText CUEARRAY::*member;
        const char* stored;
        const char* stepName;
    };
    const Case cases[] = {
        {CueField::Type, "Track", &CUEARRAY::Type, "trak", "Change Type of Cue 1"},
        {CueField::Type, "Marker", &CUEARRAY::Type, "rgn", "Change Type of Cue 1"},
        {CueField::Label, "Chorus", &CUEARRAY::Label, "Chorus", "Change Label of Cue 1"},
        {CueField::Note, "loud", &CUEARRAY::Note, "loud", "Change Note of Cue 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The type starts as "beat", so both type cases are real changes, including the unknown
        // name "Marker", which is stored as "rgn".
        SetList({CUEARRAY{0, 0, 0, "Intro", "", "beat"}});
        commands.StoreCueField(0, c.field, c.text);
        EXPECT_EQ(state().CueArray()[0].*c.member, c.stored);
        EXPECT_EQ(StepNames(), std::vector<std::string>{c.stepName});
        EXPECT_EQ(ui.refreshCount, 1);
        ui.refreshCount = 0;
    }
}

// The comparison has to use the stored form: "Track" differs as text from the "trak" in the cue,
// but is translated to it and so changes nothing.
TEST_F(CueEditTest, StoringWhatTheCueHoldsDoesNothing)
{
    SetList({CUEARRAY{0, 0, 0, "Intro", "", "trak"}});
    ws.CueListSaved();
    commands.StoreCueField(0, CueField::Label, "Intro");
    commands.StoreCueField(0, CueField::Type, "Track");
    EXPECT_TRUE(StepNames().empty());
    EXPECT_EQ(ui.refreshCount, 0);
    EXPECT_FALSE(ws.CueListEdited());
}

// The length stays 500 while the begin goes from 1000 to 2200, and a target of -40 is held at 0.
// The list is not sorted again: the cue at 2200 stays in front of the one at 0. The two refused
// calls set no status, so the last one still speaks of cue 2.
TEST_F(CueEditTest, MovingAWholeCueKeepsItsLengthAsOneEdit)
{
    SetList({Cue(1000, 500), Cue(3000, 0)});
    EXPECT_TRUE(commands.MoveCue(0, 2200));
    EXPECT_TRUE(commands.MoveCue(1, -40));
    EXPECT_FALSE(commands.MoveCue(1, 0)) << "already there";
    EXPECT_FALSE(commands.MoveCue(2, 10)) << "no such cue";
    EXPECT_EQ(Places(state().CueArray()), (std::vector<std::pair<int32_t, int32_t>>{{2200, 500}, {0, 0}}));
    EXPECT_EQ(StepNames(), (std::vector<std::string>{"Move Cue 1", "Move Cue 2"}));
    EXPECT_EQ(ui.LastStatus(), "Cue 2 has been moved.");
}

TEST_F(CueEditTest, ATypedTimeIsReadInTheDisplayFormatAndStoredAsOneEdit)
{
    struct Case {
        const char* name;
        CUEARRAY cue;
        CueTimeField field;
        const char* text;
        std::pair<int32_t, int32_t> after;
        // Null where the typed time leads to the same frame as before; the checks then expect
        // Unchanged, no step and no edited mark.
        const char* stepName;
    };
    // The list counts 1000 frames a second; times show as "%m:%s".
    const Case cases[] = {
        {"a point moves", Cue(1000, 0), CueTimeField::Begin, "0:02.5", {2500, 0}, "Change Begin of Cue 1"},
        {"a range's begin keeps its end", Cue(1000, 2000), CueTimeField::Begin, "0:00.250", {250, 2750},
         "Change Begin of Cue 1"},
        {"a begin past the end makes a point", Cue(1000, 2000), CueTimeField::Begin, "1:00", {60000, 0},
         "Change Begin of Cue 1"},
        {"an end makes a point a range", Cue(1000, 0), CueTimeField::End, "0:01,75", {1000, 750},
         "Change End of Cue 1"},
        {"an end before the begin makes a point there", Cue(1000, 500), CueTimeField::End, "0:00.4", {400, 0},
         "Change End of Cue 1"},
        {"a length keeps the begin", Cue(1000, 500), CueTimeField::Length, "2:00.000", {1000, 120000},
         "Change Length of Cue 1"},
        {"the nearest frame", Cue(1000, 0), CueTimeField::Begin, "0:01.0004", {1000, 0}, nullptr},
    };
    // At 1000 frames a second a millisecond is one frame. "0:01,75" takes the comma as decimal
    // sign and gives an end of 1750, so a point at 1000 gets length 750. A begin of "0:00.250"
    // keeps the end at 3000 and makes the length 2750. "0:01.0004" is 1000.4 frames, which rounds
    // back to 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetList({c.cue}, 1000);
        ws.CueListSaved();
        const TypedTimeResult result = commands.StoreTypedCueTime(0, c.field, c.text);
        EXPECT_EQ(result, c.stepName ? TypedTimeResult::Stored : TypedTimeResult::Unchanged);
        EXPECT_EQ(Places(state().CueArray()).at(0), c.after);
        EXPECT_EQ(StepNames(), c.stepName ? std::vector<std::string>{c.stepName} : std::vector<std::string>{});
        EXPECT_EQ(ws.CueListEdited(), c.stepName != nullptr);
    }
}

// Refused are the empty text, a stray letter, a negative time, a second decimal point and a number
// of minutes far too large for a 32-bit position. The cue stays whole, and the status repeats the
// text as typed and names the field.
TEST_F(CueEditTest, TextThatIsNoTimeChangesNothingAndSaysHowToTypeOne)
{
    for (const char* text : {"", "1:2x", "-0:01", "1.5.3", "99999999999:00"}) {
        SCOPED_TRACE(text);
        SetList({Cue(1000, 500)}, 1000);
        ws.CueListSaved();
        EXPECT_EQ(commands.StoreTypedCueTime(0, CueTimeField::End, text), TypedTimeResult::NotATime);
        EXPECT_EQ(Places(state().CueArray()).at(0), (std::pair<int32_t, int32_t>{1000, 500}));
        EXPECT_TRUE(StepNames().empty());
        EXPECT_EQ(ui.LastStatus(), "\"" + std::string(text) + "\" is not a time: type the end as m:ss.sss.");
    }
}

}  // namespace
}  // namespace ms
