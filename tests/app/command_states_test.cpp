/*
 * Checks how ComputeCommandStates derives the state of the commands, the track bar and the play
 * button from a WorkingState and the CommandInputs. Each test builds its state from an audio file
 * name, a number of cues and a playable flag, passes it in with the inputs and compares the fields
 * of the result. The tests share no state, so a case depends only on its own row.
 */
#include <gtest/gtest.h>

#include "app/command_states.h"

namespace ms {
namespace {

WorkingState StateWith(std::string audioFile, int cueCount, bool playable)
{
    WorkingState state;
    state.AudioFileName = std::move(audioFile);
    state.AudioPlayable = playable;
    // Only the number of cues matters here, so they are all value-initialised. The count must not
    // be negative, because the cast would turn it into a huge size.
    [[maybe_unused]] const CueChange filled = state.List.ReplaceAll(std::vector<CUEARRAY>(static_cast<size_t>(cueCount)));
    return state;
}

// Two of the flags stand for two commands each: saveList for saving the cue list and the cue
// sheet, fileCommands for deleting the cue list and for the external application.
struct FileCommandsCase {
    const char* name;
    std::string audioFile;
    int cues;
    bool read, write, saveList, offset, fileCommands;
};

TEST(CommandStates, FileAndListCommandsFollowFileAndCueCount)
{
    // Reading needs only an audio file, saving and the offset need only cues, and writing needs
    // both.
    const FileCommandsCase cases[] = {
        {"nothing loaded", "", 0, false, false, false, false, false},
        {"audio file only", "/rec/take1.wv", 0, true, false, false, false, true},
        {"list without audio file", "", 3, false, false, true, true, false},
        {"audio file and list", "/rec/take1.wav", 1, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandStates s = ComputeCommandStates(StateWith(c.audioFile, c.cues, false), {});
        EXPECT_EQ(s.read, c.read);
        EXPECT_EQ(s.write, c.write);
        EXPECT_EQ(s.saveCueList, c.saveList);
        EXPECT_EQ(s.saveCueSheet, c.saveList);
        EXPECT_EQ(s.addOffset, c.offset);
        EXPECT_EQ(s.deleteCueList, c.fileCommands);
        EXPECT_EQ(s.externalApplication, c.fileCommands);
        EXPECT_EQ(s.skip, c.cues > 0);
        EXPECT_EQ(s.skipMaximum, c.cues);
    }
}

TEST(CommandStates, PlayNeedsAPlayableFileNamedWav)
{
    struct Case {
        std::string file;
        bool playable;
        bool play;
    };
    // The name has to end in .wav, in upper or lower case. A folder called rec.wav doesn't count,
    // nor does .wav followed by another extension, and a matching name is not enough if the file
    // isn't playable.
    const Case cases[] = {
        {"/rec/take1.wav", true, true},   {"/rec/TAKE1.WaV", true, true},   {"/rec/take1.wav", false, false},
        {"/rec/take1.wv", true, false},   {"/rec.wav/take1", true, false},  {"/rec/take1.wav.bak", true, false},
        {"", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ComputeCommandStates(StateWith(c.file, 0, c.playable), {}).play, c.play);
    }
}

TEST(CommandStates, PlayerStateDrivesStopTrackBarAndPlayButton)
{
    struct Case {
        const char* name;
        bool playable;
        int cues;
        CommandInputs inputs;
        bool stop, trackBar, pressed;
        const char* hint;
    };
    // Any one of a playable file, a cue or a running player enables the track bar. Pausing keeps
    // stop enabled, presses the play button and changes its hint.
    const Case cases[] = {
        {"idle, nothing", false, 0, {}, false, false, false, "Start playing"},
        {"idle, playable file", true, 0, {}, false, true, false, "Start playing"},
        {"idle, cues only", false, 2, {}, false, true, false, "Start playing"},
        {"playing", false, 0, {false, true, false}, true, true, false, "Pause playing"},
        {"paused", false, 0, {false, true, true}, true, true, true, "Continue playing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandStates s = ComputeCommandStates(StateWith("", c.cues, c.playable), c.inputs);
        EXPECT_EQ(s.stop, c.stop);
        EXPECT_EQ(s.trackBar, c.trackBar);
        EXPECT_EQ(s.playPressed, c.pressed);
        EXPECT_EQ(s.playHint, c.hint);
    }
}

TEST(CommandStates, CopySelectionFollowsTheTextSelectionOnly)
{
    // The two checks are opposites: everything loaded but no text selected, then nothing loaded
    // but text selected.
    const WorkingState loaded = StateWith("/rec/take1.wav", 4, true);
    EXPECT_FALSE(ComputeCommandStates(loaded, {}).copySelection);
    EXPECT_TRUE(ComputeCommandStates(WorkingState{}, {.textSelected = true}).copySelection);
}

}  // namespace
}  // namespace ms
