/*
 * Runs the generation of cue series and the shifting of a list by an offset against a fake user
 * interface, and checks the cues, messages and status that come out. A test queues an answer
 * function and then calls the command, which passes the dialog's values to that function; it edits
 * them in place and returns true for OK or false for Cancel. Dialog values live on between calls
 * within a test, so several tests open a dialog twice to see what it remembers. The count
 * suggestions are tested without the fixture, as functions of the dialog values alone.
 */
#include <gtest/gtest.h>

#include "app/cue_generation.h"
#include "app/cue_generation_commands.h"
#include "core/cue_sequence.h"
#include "fake_ui.h"

namespace ms {
namespace {

using namespace ms::test;

// In frames at 44100 Hz: 13,230,000. It matches the default distance of the dialog, which
// ThreePoints leaves untouched.
constexpr int32_t kFiveMinutes = 300 * 44100;

// Note and type differ from the empty note and "rgn" that generation writes by default, so an old
// cue cannot pass for a generated one, and a shift that lost either of them would show.
CUEARRAY Cue(int32_t begin, std::string label, int32_t length = 0)
{
    CUEARRAY c;
    c.Begin = begin;
    c.Length = length;
    c.Label = std::move(label);
    c.Note = "note";
    c.Type = "beat";
    return c;
}

// Gives the begins in list order, not sorted, so a comparison also checks that the order is kept.
std::vector<int32_t> Begins(CueSequence cues)
{
    std::vector<int32_t> begins;
    for (const auto& c : cues) begins.push_back(c.Begin);
    return begins;
}

// The order of the members matters: C++ constructs them as declared, and the workspace needs `ui`,
// the commands need the workspace, and `state` refers into it.
class CueGenerationTest : public ::testing::Test {
protected:
    FakeUi ui;
    Workspace ws{ui};
    CueGenerationCommands commands{ws};
    WorkingState& state = ws.state();

    // The person changes the shown values with `edit` and presses OK.
    void AnswerGenerate(std::function<void(GenerateCuesValues&)> edit)
    {
        // `edit` is captured by copy because the answer runs later, when the command opens the
        // dialog and this function has long returned.
        ui.generateCuesAnswers.push_back([edit](GenerateCuesValues& shown) {
            edit(shown);
            return true;
        });
    }
    void AnswerOffset(std::string text, OffsetUnit unit)
    {
        // Replaces text and unit together, so nothing remembered from an earlier offset dialog
        // remains.
        ui.offsetAnswers.push_back([text, unit](OffsetValues& shown) {
            shown = OffsetValues{text, unit};
            return true;
        });
    }
    // Three points five minutes apart, as the dialog's defaults with a count.
    static void ThreePoints(GenerateCuesValues& v) { v.HowManyCues = "3"; }
};

TEST_F(CueGenerationTest, GeneratesNumberedPointsAtTheListRate)
{
    AnswerGenerate(ThreePoints);
    commands.GenerateCues();

    // Stops the test on a wrong count, since the loop below reads three cues by index.
    ASSERT_EQ(state.CueCount(), 3);
    EXPECT_EQ(Begins(state.CueArray()), (std::vector<int32_t>{0, kFiveMinutes, 2 * kFiveMinutes}));
    for (int i = 0; i < 3; ++i) {
        const CUEARRAY& cue = state.CueArray()[i];
        EXPECT_EQ(cue.Label, "Autocue " + std::to_string(i + 1));
        EXPECT_EQ(cue.Length, 0);
        EXPECT_EQ(cue.Note, "");
        EXPECT_EQ(cue.Type, "rgn");
    }
    EXPECT_EQ(state.ListSampleRate(), 44100);  // a list without a rate gets the CD rate
    EXPECT_EQ(ui.LastStatus(), "3 Cues have been generated");
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_TRUE(ws.CueListEdited()) << "generated cues are in no file yet";
    EXPECT_TRUE(ui.messages.empty());
}

// With the list at 48000 Hz, a first cue at 2 s is frame 96000, and a distance of "1,5", typed
// with a comma, is 72000 frames, which puts the second at 168000. As ranges the cues are as long
// as the distance. The template gets the number through %02d, so start number 9 gives "09" and
// then "10", and %% becomes a single percent sign.
TEST_F(CueGenerationTest, TypeLabelTemplateStartNumberAndRanges)
{
    // Has to come before generation, because a list without a rate would be set to 44100 and the
    // begins would differ.
    ws.SetListSampleRate(48000);
    AnswerGenerate([](GenerateCuesValues& v) {
        v.Distance = "1,5";
        v.FirstCue = "2";
        v.HowManyCues = "2";
        v.CueTypeName = "Track";
        v.CueLabels = "Track %02d of 100%%";
        v.StartNumber = "9";
        v.Ranges = true;
    });
    commands.GenerateCues();

    ASSERT_EQ(state.CueCount(), 2);
    EXPECT_EQ(Begins(state.CueArray()), (std::vector<int32_t>{96000, 168000}));
    EXPECT_EQ(state.CueArray()[0].Label, "Track 09 of 100%");
    EXPECT_EQ(state.CueArray()[1].Label, "Track 10 of 100%");
    EXPECT_EQ(state.CueArray()[1].Length, 72000);
    EXPECT_EQ(state.CueArray()[1].Type, "trak");
    EXPECT_EQ(state.ListSampleRate(), 48000);
}

// A point may lie exactly on the given time, while a range has to end by it. At a distance of 300
// s, "600" gives points at 0, 300 and 600, but just two ranges, since a third would end at 900.
// "599.99" misses the third point, and "0" still gives the one at 0.
TEST_F(CueGenerationTest, LastCueAtCountsPointsUpToItAndRangesEndingAtIt)
{
    struct Case {
        const char* lastCueAt;
        bool ranges;
        std::vector<int32_t> begins;
    };
    const Case cases[] = {
        {"600", false, {0, kFiveMinutes, 2 * kFiveMinutes}},
        {"600", true, {0, kFiveMinutes}},
        {"599.99", false, {0, kFiveMinutes}},
        {"300", true, {0}},
        {"0", false, {0}},
    };
    for (const Case& c : cases) {
        AnswerGenerate([&](GenerateCuesValues& v) {
            v.CountMode = CueCountMode::LastCueAt;
            // Text that is no number shows that the count field is ignored in this mode; if it
            // were read, the command would refuse the input.
            v.HowManyCues = "not read in this mode";
            v.LastCueAt = c.lastCueAt;
            v.Ranges = c.ranges;
        });
        commands.GenerateCues();
        EXPECT_EQ(Begins(state.CueArray()), c.begins) << c.lastCueAt << (c.ranges ? " ranges" : " points");
        ws.CueListSaved();  // as if written: the next generation asks nothing
    }
}

// Some inputs are numbers and still fail. At 44100 Hz a distance of 0.00001 s is 0.441 frames,
// less than one, and 50000 s are 2,205,000,000 frames, more than 32 bits with sign can hold. A
// range of 300 s does not fit when the last cue is to end at 299 s.
TEST_F(CueGenerationTest, InvalidNumbersLeaveTheListAlone)
{
    struct Case {
        const char* what;
        std::function<void(GenerateCuesValues&)> edit;
    };
    const Case cases[] = {
        {"distance not a number", [](auto& v) { v.Distance = "5 min"; }},
        {"distance below a frame", [](auto& v) { v.Distance = "0.00001"; }},
        {"negative distance", [](auto& v) { v.Distance = "-300"; }},
        {"negative first cue", [](auto& v) { v.FirstCue = "-1"; }},
        {"empty first cue", [](auto& v) { v.FirstCue = ""; }},
        {"count 0", [](auto& v) { v.HowManyCues = "0"; }},
        {"fractional count", [](auto& v) { v.HowManyCues = "2.5"; }},
        {"start number not a number", [](auto& v) { v.StartNumber = "one"; }},
        {"last cue before the first",
         [](auto& v) {
             v.CountMode = CueCountMode::LastCueAt;
             v.FirstCue = "200";
             v.LastCueAt = "100";
         }},
        {"last cue inside the first range",
         [](auto& v) {
             v.CountMode = CueCountMode::LastCueAt;
             v.LastCueAt = "299";
             v.Ranges = true;
         }},
        {"distance beyond 32-bit frames", [](auto& v) { v.Distance = "50000"; }},
    };
    for (const Case& c : cases) {
        ws.ReplaceCueList({Cue(5, "kept")});
        ui.messages.clear();
        // The valid count is set first and the edit of the case comes after it, so that the count
        // cases can overwrite it. Capturing by reference works because the command runs within the
        // same round of the loop.
        AnswerGenerate([&](GenerateCuesValues& v) {
            v.HowManyCues = "3";
            c.edit(v);
        });
        commands.GenerateCues();
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Invalid number(s) entered in dialog."}) << c.what;
        ASSERT_EQ(state.CueCount(), 1) << c.what;
        EXPECT_EQ(state.CueArray()[0].Label, "kept");
    }
    EXPECT_EQ(ui.messages.back().message.caption, "Error");
    EXPECT_EQ(ui.refreshCount, 0);
}

// A file of 9.5 GiB (2,550,136,832 frames at 48 kHz) is longer than the last position a Cue can
// have: the dialog gets its whole length, and cues that would lie past that position are refused.
TEST_F(CueGenerationTest, CuesPastTheLastPositionAreRefusedWithTheirCount)
{
    // Needs 64 bits: the number is above 2,147,483,647, the largest begin a cue can hold.
    constexpr int64_t kLongFile = 2'550'136'832;
    state.AudioFrameCount = kLongFile;
    state.AudioFileRate = 48000;
    state.AudioPlayable = true;
    ws.SetListSampleRate(48000);
    ws.ReplaceCueList({Cue(5, "kept")});
    // The cues would lie at 0, 3600 and so on up to 14 * 3600 = 50,400 s, which is inside the file
    // of about 53,127 s. The limit of the position and not the end of the file is what stops them.
    AnswerGenerate([](GenerateCuesValues& v) {
        v.Distance = "3600";
        v.HowManyCues = "15";  // the count that fills the file: the last at 50,400 s
    });
    commands.GenerateCues();
    ASSERT_EQ(ui.generateCuesDialogs.size(), 1u);
    EXPECT_EQ(ui.generateCuesDialogs[0].AudioLengthFrames, kLongFile);
    // 44,739 s is the last position: the cues at 46,800 and 50,400 s lie past it.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"2 of the 15 Cues would lie past frame 2147483647, the "
                                                          "last position a Cue can have; no Cue has been generated."});
    EXPECT_EQ(ui.messages.back().message.caption, "Error");
    // The refusal covers the whole series: the 13 cues that would fit are not made either, and the
    // old list stays.
    ASSERT_EQ(state.CueCount(), 1);
    EXPECT_EQ(state.CueArray()[0].Label, "kept");

    ui.messages.clear();
    // Just the count is entered; the distance of 3600 s is still there from the refused attempt.
    // The thirteenth cue lies at 43,200 s, which is frame 2,073,600,000 and so within range.
    AnswerGenerate([](GenerateCuesValues& v) { v.HowManyCues = "13"; });
    commands.GenerateCues();
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_EQ(state.CueCount(), 13);
    EXPECT_EQ(state.CueArray()[12].Begin, 12 * 3600 * 48000);
}

// A negative count is accepted and makes an empty list, unlike a count of "0", which is refused as
// an invalid number.
TEST_F(CueGenerationTest, NegativeCountEmptiesTheList)
{
    ws.ReplaceCueList({Cue(5, "old")});
    AnswerGenerate([](GenerateCuesValues& v) { v.HowManyCues = "-4"; });
    commands.GenerateCues();
    EXPECT_EQ(state.CueCount(), 0);
    EXPECT_EQ(ui.LastStatus(), "0 Cues have been generated");
}

// Running into the capacity keeps what fits: 5 of the 8 cues stay, and the message appears once
// and not for each cue left over. Cues past the last position are handled the other way, with none
// made.
TEST_F(CueGenerationTest, StopsAtTheCapacityWithOneMessage)
{
    state.MaxCues = 5;
    AnswerGenerate([](GenerateCuesValues& v) {
        v.Distance = "1";
        v.HowManyCues = "8";
    });
    commands.GenerateCues();
    EXPECT_EQ(state.CueCount(), 5);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Maximum number of Cues (5) reached - can't proceed!"});
    EXPECT_EQ(ui.LastStatus(), "5 Cues have been generated");
}

// The discard question follows OK: the dialog's other page may add to the
// list instead, which discards nothing.
TEST_F(CueGenerationTest, RefusedDiscardOrCancelChangesNothing)
{
    ws.ReplaceCueList({Cue(5, "edited")});
    ws.FinishStep("Edit");
    // OK is pressed in the dialog, and the question that follows it is answered with No, so the
    // old cue has to survive.
    ui.answers = {MessageAnswer::No};
    AnswerGenerate(ThreePoints);
    commands.GenerateCues();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"You have edited the Cue List. Discard the changes?"}));

    ui.generateCuesAnswers.push_back([](GenerateCuesValues&) { return false; });
    commands.GenerateCues();
    EXPECT_EQ(ui.generateCuesDialogs.size(), 2u);
    EXPECT_EQ(ui.generateCuesDialogs[1].HowManyCues, "3") << "the refused values are kept for the next time";
    // The one message is still the question from the first run, so a count of 1 means that the
    // second run added none.
    EXPECT_EQ(ui.messages.size(), 1u) << "Cancel asks nothing";
    ASSERT_EQ(state.CueCount(), 1);
    EXPECT_EQ(state.CueArray()[0].Label, "edited");
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_EQ(ui.refreshCount, 0);
}

// The length and rate of the audio reach the dialog just when the file is playable. In the first
// run the file is known but not playable, so the dialog shows plain defaults. In the second it
// gets 57,600,000 frames at 48000 Hz, together with the count and label confirmed before.
TEST_F(CueGenerationTest, DialogGetsThePlayableFileAndKeepsTheLastConfirmedValues)
{
    state.AudioFrameCount = 1200 * 48000;
    state.AudioFileRate = 48000;
    state.AudioPlayable = false;
    AnswerGenerate([](GenerateCuesValues& v) {
        v.HowManyCues = "2";
        v.CueLabels = "Part %d";
    });
    commands.GenerateCues();
    ws.CueListSaved();
    state.AudioPlayable = true;
    ui.generateCuesAnswers.push_back([](GenerateCuesValues&) { return false; });
    commands.GenerateCues();

    ASSERT_EQ(ui.generateCuesDialogs.size(), 2u);
    const GenerateCuesValues& first = ui.generateCuesDialogs[0];
    EXPECT_EQ(first, GenerateCuesValues{});
    const GenerateCuesValues& second = ui.generateCuesDialogs[1];
    EXPECT_EQ(second.AudioLengthFrames, 1200 * 48000);
    EXPECT_EQ(second.AudioSampleRate, 48000);
    EXPECT_EQ(second.HowManyCues, "2");
    EXPECT_EQ(second.CueLabels, "Part %d");
}

// Cancel keeps the list from changing but does not throw away what was typed, in the generation
// dialog as well as in the offset dialog.
TEST_F(CueGenerationTest, CancelledEntriesAreShownAtTheNextOpening)
{
    ui.generateCuesAnswers.push_back([](GenerateCuesValues& v) {
        v.Distance = "120";
        v.Ranges = true;
        return false;
    });
    ui.generateCuesAnswers.push_back([](GenerateCuesValues&) { return false; });
    commands.GenerateCues();
    commands.GenerateCues();
    ASSERT_EQ(ui.generateCuesDialogs.size(), 2u);
    EXPECT_EQ(ui.generateCuesDialogs[1].Distance, "120");
    EXPECT_TRUE(ui.generateCuesDialogs[1].Ranges);

    // The offset dialog does not open for an empty list, so the second half of the test needs a
    // cue.
    ws.ReplaceCueList({Cue(10, "a")});
    ui.offsetAnswers.push_back([](OffsetValues& v) {
        v = OffsetValues{"7", OffsetUnit::Samples};
        return false;
    });
    ui.offsetAnswers.push_back([](OffsetValues&) { return false; });
    commands.AddOffset();
    commands.AddOffset();
    ASSERT_EQ(ui.offsetDialogs.size(), 2u);
    EXPECT_EQ(ui.offsetDialogs[1], (OffsetValues{"7", OffsetUnit::Samples}));
    // Still 10 and not 17: the cancelled offset of 7 samples was remembered but not applied.
    EXPECT_EQ(state.CueArray()[0].Begin, 10);
    EXPECT_EQ(ui.refreshCount, 0);
}

// Leaves the flags for typed fields at their defaults, so the suggestion is worked out from the
// length of the audio. The length is 64 bits wide to allow files longer than the largest cue
// position.
GenerateCuesValues CountFields(const char* distance, const char* firstCue, bool ranges, int64_t length,
                               int32_t rate = 44100)
{
    GenerateCuesValues values;
    values.Distance = distance;
    values.FirstCue = firstCue;
    values.Ranges = ranges;
    values.AudioLengthFrames = length;
    values.AudioSampleRate = rate;
    return values;
}

// With ranges, "Last cue at" is where the last range ends: the count it
// makes is the count proposed beside it.
TEST(SuggestCueCount, FillsTheAudioFile)
{
    constexpr int32_t kTwentyMinutes = 1200 * 44100;
    struct Case {
        const char* distance;
        const char* firstCue;
        bool ranges;
        int32_t length;
        char separator;
        std::optional<CueCountSuggestion> expected;
    };
    // Points count both ends: 1200 s at 300 s give 1200 / 300 + 1 = 5, while ranges give 4.
    // Starting at 30 s, the fourth point lies at 930 and a fifth would be past the end. Ranges of
    // 15 s from 5 s fit 11 times into 180 s and end at 5 + 165 = 170. One range of 300 s from 901
    // s would end at 1201, so there is no suggestion. The separator shapes the suggested time, as
    // in "0,75".
    const Case cases[] = {
        {"300", "0", false, kTwentyMinutes, '.', CueCountSuggestion{"5", "1200"}},
        {"300", "0", true, kTwentyMinutes, '.', CueCountSuggestion{"4", "1200"}},
        {"300", "30", false, kTwentyMinutes, '.', CueCountSuggestion{"4", "930"}},
        {"15", "5", true, 180 * 44100, '.', CueCountSuggestion{"11", "170"}},
        {"0,5", "0.25", false, 44100, ',', CueCountSuggestion{"2", "0,75"}},
        {"300", "1200", false, kTwentyMinutes, '.', CueCountSuggestion{"1", "1200"}},
        {"300", "1200.1", false, kTwentyMinutes, '.', std::nullopt},
        {"300", "901", true, kTwentyMinutes, '.', std::nullopt},
        {"0.00001", "0", false, kTwentyMinutes, '.', std::nullopt},
        {"-300", "0", false, kTwentyMinutes, '.', std::nullopt},
        {"300", "soon", false, kTwentyMinutes, '.', std::nullopt},
        {"300", "0", false, 0, '.', std::nullopt},
    };
    for (const Case& c : cases) {
        const GenerateCuesValues values = CountFields(c.distance, c.firstCue, c.ranges, c.length);
        EXPECT_EQ(SuggestCueCount(values, c.separator), c.expected)
            << c.distance << " from " << c.firstCue << (c.ranges ? " ranges" : " points");
        // Without a suggestion there is no time to feed back, and reading the empty optional below
        // would be undefined.
        if (!c.expected) continue;
        // Feeds the suggested time back as the "last cue at" entry and plans with it. For the
        // ranges of 15 s from 5 s, 170 gives (170 - 5) / 15 = 11 again, so switching between the
        // two ways of counting does not change the number of cues.
        GenerateCuesValues byTime = values;
        byTime.CountMode = CueCountMode::LastCueAt;
        byTime.LastCueAt = c.expected->LastCueAt;
        EXPECT_EQ(std::to_string(PlanCueGeneration(byTime, 44100)->Count), c.expected->HowManyCues)
            << c.distance << " from " << c.firstCue << ": the last-cue time makes another count";
    }
    // A rate of 0 cannot turn frames into seconds, so nothing is suggested, even though a length
    // is given.
    EXPECT_EQ(SuggestCueCount(CountFields("300", "0", false, kTwentyMinutes, 0)), std::nullopt);
    // Past 2^31 frames (an RF64 recording of 9.5 GiB): the whole file is filled.
    EXPECT_EQ(SuggestCueCount(CountFields("3600", "0", false, 2'550'136'832, 48000)),
              (CueCountSuggestion{"15", "50400"}));
}

// A count or time the person typed decides the cues; the other field follows it.
TEST(SuggestCueCount, FollowsTheTypedField)
{
    struct Case {
        const char* what;
        bool ranges;
        const char* howMany;  // typed when not null
        const char* lastCueAt;
        std::optional<CueCountSuggestion> expected;
    };
    // The series starts at 5 s in steps of 15 s, in a file of 180 s. Three points end with the one
    // at 35, three ranges at 50. A typed time is pulled back to where the series really ends:
    // "180" becomes 170. A typed count may run past the file, as 5 + 99 * 15 = 1490 shows. The
    // first range ends at 20, so 19 leaves no room, and the largest 64-bit number is refused as a
    // count.
    const Case cases[] = {
        {"three points", false, "3", nullptr, CueCountSuggestion{"3", "35"}},
        {"three ranges", true, "3", nullptr, CueCountSuggestion{"3", "50"}},
        {"ranges ending by 180 s", true, nullptr, "180", CueCountSuggestion{"11", "170"}},
        {"points up to 180 s", false, nullptr, "180", CueCountSuggestion{"12", "170"}},
        {"beyond the file", false, "100", nullptr, CueCountSuggestion{"100", "1490"}},
        {"no cue", false, "0", nullptr, std::nullopt},
        {"not a count", false, "many", nullptr, std::nullopt},
        {"before the first range ends", true, nullptr, "19", std::nullopt},
        {"too many to place", false, "9223372036854775807", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        GenerateCuesValues values = CountFields("15", "5", c.ranges, 180 * 44100);
        // The field that was not typed gets "1", a valid entry that would give another result, so
        // the test fails if the function reads the wrong field.
        values.HowManyCuesTyped = c.howMany != nullptr;
        values.HowManyCues = c.howMany ? c.howMany : "1";
        values.LastCueAtTyped = c.lastCueAt != nullptr;
        values.LastCueAt = c.lastCueAt ? c.lastCueAt : "1";
        EXPECT_EQ(SuggestCueCount(values), c.expected) << c.what;
    }
}

// 0.01 s at 44100 Hz are 441 frames, added to the begins 1000 and 300. The list is out of time
// order on purpose and must come back in the same order, with length, label, note and type
// untouched.
TEST_F(CueGenerationTest, OffsetShiftsEveryBeginOnly)
{
    ws.SetListSampleRate(44100);
    ws.ReplaceCueList({Cue(1000, "a", 50), Cue(300, "b")});
    ws.FinishStep("Edit");
    AnswerOffset("0.01", OffsetUnit::Seconds);
    commands.AddOffset();

    EXPECT_EQ(Begins(state.CueArray()), (std::vector<int32_t>{1441, 741}));
    EXPECT_EQ(state.CueArray()[0].Length, 50);
    EXPECT_EQ(state.CueArray()[0].Label, "a");
    EXPECT_EQ(state.CueArray()[0].Note, "note");
    EXPECT_EQ(state.CueArray()[0].Type, "beat");
    EXPECT_EQ(ui.LastStatus(), "Offset of 441 samples has been added to 2 Cues");
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_EQ(ui.refreshCount, 1);
}

TEST_F(CueGenerationTest, OffsetInSecondsAndSamples)
{
    struct Case {
        const char* text;
        OffsetUnit unit;
        int32_t begin;  // of the one cue, which starts at 1000
        const char* status;
    };
    // "1,5" seconds are 66150 frames, and blanks around a number are accepted. Moving the cue
    // exactly to 0 is allowed. An offset of -0.00001 s is less than half a frame and comes to 0,
    // which, like a typed "0", changes nothing and sets no status.
    const Case cases[] = {
        {"1,5", OffsetUnit::Seconds, 67150, "Offset of 66150 samples has been added to 1 Cues"},
        {" -400 ", OffsetUnit::Samples, 600, "Offset of -400 samples has been added to 1 Cues"},
        {"-1000", OffsetUnit::Samples, 0, "Offset of -1000 samples has been added to 1 Cues"},
        {"-0.00001", OffsetUnit::Seconds, 1000, ""},
        {"0", OffsetUnit::Samples, 1000, ""},
    };
    ws.SetListSampleRate(44100);
    for (const Case& c : cases) {
        ws.ReplaceCueList({Cue(1000, "only")});
        // Without this, the two cases that expect an empty status would see the text of the case
        // before them.
        ui.statuses.clear();
        AnswerOffset(c.text, c.unit);
        commands.AddOffset();
        EXPECT_EQ(state.CueArray()[0].Begin, c.begin) << c.text;
        EXPECT_EQ(ui.LastStatus(), c.status) << c.text;
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Text that does not convert is quoted back, and "1.5" counts as such for samples, which have to
// be whole. An offset that fits one cue but not the other moves neither.
TEST_F(CueGenerationTest, OffsetThatDoesNotConvertOrFitIsReportedAndChangesNothing)
{
    struct Case {
        const char* text;
        OffsetUnit unit;
        const char* message;
    };
    const Case cases[] = {
        {"", OffsetUnit::Seconds, "\"\" is not a valid offset in seconds."},
        {"ten", OffsetUnit::Seconds, "\"ten\" is not a valid offset in seconds."},
        {"1.5", OffsetUnit::Samples, "\"1.5\" is not a valid offset in samples."},
        {"200000000", OffsetUnit::Samples,
         "An offset of 200000000 samples would move Cues outside the range of positions; no Cue has been moved."},
        {"-100000", OffsetUnit::Seconds,
         "An offset of -4410000000 samples would move Cue 2 before the start of the audio; no Cue has been moved."},
        {"-1", OffsetUnit::Samples,
         "An offset of -1 samples would move Cue 2 before the start of the audio; no Cue has been moved."},
    };
    ws.SetListSampleRate(44100);
    // One cue near the upper limit and one at 0 block both directions: 2,000,000,000 + 200,000,000
    // is above 2,147,483,647, and -1 already takes the second below 0. At -4,410,000,000 both
    // would fall below 0, yet the message names cue 2, the one with the smallest begin and not the
    // first in the list. That offset does not fit into 32 bits itself, so it has to be worked out
    // in a wider type.
    ws.ReplaceCueList({Cue(2000000000, "late"), Cue(0, "early")});
    for (const Case& c : cases) {
        ui.messages.clear();
        AnswerOffset(c.text, c.unit);
        commands.AddOffset();
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Begins(state.CueArray()), (std::vector<int32_t>{2000000000, 0})) << c.text;
    }
    EXPECT_EQ(ui.messages.back().message.caption, "Error");
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(CueGenerationTest, OffsetDialogNeedsCuesAndKeepsTheLastEntry)
{
    // With no cues there is nothing to shift, so the command returns without opening the dialog.
    commands.AddOffset();
    EXPECT_TRUE(ui.offsetDialogs.empty());

    ws.SetListSampleRate(44100);
    ws.ReplaceCueList({Cue(10, "a")});
    AnswerOffset("25", OffsetUnit::Samples);
    commands.AddOffset();
    ui.offsetAnswers.push_back([](OffsetValues&) { return false; });
    commands.AddOffset();

    ASSERT_EQ(ui.offsetDialogs.size(), 2u);
    EXPECT_EQ(ui.offsetDialogs[0], OffsetValues{});
    EXPECT_EQ(ui.offsetDialogs[1], (OffsetValues{"25", OffsetUnit::Samples}));
    // The confirmed 25 samples were added once, 10 + 25; the second dialog showed them again but
    // was cancelled.
    EXPECT_EQ(state.CueArray()[0].Begin, 35);
}

}  // namespace
}  // namespace ms
