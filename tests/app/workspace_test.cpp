/*
 * Checks the workspace by itself, without files: the edited mark with its window title, the
 * question before discarding, the capacity check and sorting. An edit counts once FinishStep() has
 * run; saving or a confirmed discard clears the mark.
 */
#include <gtest/gtest.h>

#include "app/workspace.h"
#include "fake_ui.h"

namespace ms {
namespace {

using test::FakeUi;

CUEARRAY Cue(int32_t begin, std::string label)
{
    CUEARRAY c;
    c.Begin = begin;
    c.Label = std::move(label);
    c.Type = "rgn";
    return c;
}

class WorkspaceTest : public ::testing::Test {
protected:
    // Must be declared before `ws`, which is built with it.
    FakeUi ui;
    Workspace ws{ui};

    // An edit of the person's: a cue added at the end.
    void Edit()
    {
        ws.InsertCue(ws.state().CueCount(), Cue(7, "typed"));
        ws.FinishStep("Add Cue");
    }
};

TEST_F(WorkspaceTest, TitleShowsFileNameAndEditedMark)
{
    ws.state().AudioFileName = "/recordings/take1.wav";
    Edit();
    ws.CueListSaved();
    ws.state().AudioFileName.clear();
    Edit();
    // One title per edit or save. Changing the file name alone sets none, so the new name only
    // shows with the next one.
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"take1.wav* - MarkerSmith 1.7", "take1.wav - MarkerSmith 1.7",
                                                   "* - MarkerSmith 1.7"}));
}

TEST_F(WorkspaceTest, DiscardPromptOnlyWhenEdited)
{
    EXPECT_TRUE(ws.ConfirmDiscardChanges());
    EXPECT_TRUE(ui.messages.empty());

    Edit();
    // No keeps the edited mark, so the next call asks again; Yes clears it.
    ui.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(ws.ConfirmDiscardChanges());
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_TRUE(ws.ConfirmDiscardChanges());
    EXPECT_FALSE(ws.CueListEdited());

    ASSERT_EQ(ui.messages.size(), 2u);
    const auto& shown = ui.messages[0];
    EXPECT_EQ(shown.message, (UserMessage{"You have edited the Cue List. Discard the changes?", "Warning",
                                          MessageIcon::Warning}));
    EXPECT_EQ(shown.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.titles.back(), " - MarkerSmith 1.7");
}

TEST_F(WorkspaceTest, CapacityCheckNamesTheConfiguredCapacity)
{
    ws.state().MaxCues = 3;
    // The argument is the number of cues already there: with 2 of 3 one more fits, with 3 none
    // does.
    EXPECT_TRUE(ws.CheckCueCapacity(2));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ws.CheckCueCapacity(3));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message, ErrorMessage("Maximum number of Cues (3) reached - can't proceed!"));
}

TEST_F(WorkspaceTest, SortShowsWaitMessageOnlyForTwoOrMoreCues)
{
    ws.ReplaceCueList({Cue(5, "only")});
    ws.SortCueList();
    EXPECT_TRUE(ui.statuses.empty());

    ws.ReplaceCueList({Cue(5, "b"), Cue(1, "a")});
    ws.SortCueList();
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Sorting the cue list, please wait..."}));
    EXPECT_EQ(ui.busyDepth, 0);  // the busy cursor was restored
    EXPECT_EQ(ws.state().CueArray()[0].Label, "a");
}

TEST_F(WorkspaceTest, StartsWithNoCueMemoryWhateverTheCapacity)
{
    // The capacity is a limit and reserves nothing in advance.
    ws.state().MaxCues = 1'000'000;
    EXPECT_EQ(ws.state().List.Bytes(), 0u);
}

}  // namespace
}  // namespace ms
