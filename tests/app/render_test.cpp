/*
 * Checks how a workspace turns its cue list into shown text. The fixture's fake user interface
 * copies the text and the line count at each refresh, so a test sees whether the text was ready
 * before the views were told. The tests change the list through the workspace's edit calls,
 * render, and compare text, title and reported line changes with what the list should read as.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/workspace.h"
#include "core/cue_render.h"
#include "fake_ui.h"

namespace ms {
namespace {

// Records what the views would show at the moment they are told to refresh.
class ViewRecordingUi : public test::FakeUi {
public:
    // Not owned. It has to be set before the first refresh, because RefreshViews dereferences it
    // without a check.
    const Workspace* workspace = nullptr;
    std::vector<std::string> shownTexts;
    std::vector<int64_t> lineCounts;

    void RefreshViews() override
    {
        FakeUi::RefreshViews();
        shownTexts.push_back(workspace->textLines().WholeText());
        // A view places the lines it shows, which counts them.
        lineCounts.push_back(workspace->textLines().LineCount());
    }
};

class WorkspaceRenderTest : public ::testing::Test {
protected:
    // Declared before ws, which is constructed from it; the pointer back to ws can therefore only
    // be filled in by SetUp.
    ViewRecordingUi ui;
    Workspace ws{ui};

    void SetUp() override
    {
        ui.workspace = &ws;
        WorkingState& state = ws.state();
        ws.SetListSampleRate(44100);
        CUEARRAY cue;
        cue.Begin = 88200;  // 2 s at the list's rate
        cue.Label = "Intro";
        cue.Type = "rgn";
        ws.ReplaceCueList({cue});
        DISPLAYFORMAT& format = state.settings.ActiveDisplayFormat;
        format.FormatPoints = "%begin %label";
        format.FormatTime = "%p";
        format.FormatSummaryEnabled = false;
        // With no file, performer or title set, this header reads "||", the first line two of the
        // tests expect.
        format.FormatHeader = "%file|%perf|%title";
    }
};

TEST_F(WorkspaceRenderTest, SamplesCountAtThePlayedFilesRateOnlyWhenItIsPlayable)
{
    struct Case {
        bool playable;
        int32_t fileRate;
        const char* expected;
    };
    // 88200 samples at the list's 44100 are 2 s, which is 96000 samples at 48000. When the file is
    // not playable its rate is ignored and the list's own 88200 is shown.
    for (const Case& c : {Case{true, 48000, "96000 Intro"}, Case{false, 48000, "88200 Intro"}}) {
        ws.state().AudioPlayable = c.playable;
        ws.state().AudioFileRate = c.fileRate;
        ws.RenderCueList();
        EXPECT_EQ(ws.textLines().WholeText(), std::string("||\n") + c.expected + "\n") << "playable " << c.playable;
    }
}

TEST_F(WorkspaceRenderTest, ShowsTheWorkingStatesTextsAndRefreshesTitleThenViews)
{
    WorkingState& state = ws.state();
    state.AudioFileName = "/recordings/take1.wav";
    state.CueSheetAudioFile = "/recordings/Band - Live.wav";
    state.CdPerformer = "Band";
    state.CdTitle = "Live";
    // Insertion and removal cancel out, so the text below still has one cue, while the list counts
    // as edited.
    ws.InsertCue(1, CUEARRAY{100, 0, 0, "edit", "", "rgn"});
    ws.RemoveCue(1);
    ws.FinishStep("Edit");
    ui.titles.clear();

    ws.RenderCueList();

    // The header takes its file name from CueSheetAudioFile, the window title from AudioFileName,
    // both without the folder.
    EXPECT_EQ(ui.shownTexts, (std::vector<std::string>{"Band - Live.wav|Band|Live\n88200 Intro\n"}));
    EXPECT_EQ(ws.textLines().CueCountText(), "1 Cues loaded");
    // The edited flag is kept; only the title is refreshed.
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"take1.wav* - MarkerSmith 1.7"}));
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(WorkspaceRenderTest, EachRenderingReflectsTheCurrentList)
{
    ws.RenderCueList();
    ws.ReplaceCueList({});
    ws.RenderCueList();
    EXPECT_EQ(ui.shownTexts, (std::vector<std::string>{"||\n88200 Intro\n", ""}));
    // The final line break opens one more, empty line: header, cue and that line make 3, and an
    // empty text still counts 1.
    EXPECT_EQ(ui.lineCounts, (std::vector<int64_t>{3, 1}));
    EXPECT_EQ(ws.textLines().CueCountText(), "0 Cues loaded");
    EXPECT_EQ(ws.textLines().CueAtLine(0), -1);
}

// Edits of single cues, their reversal and changes of the whole list, each
// shown at once: every rendering reads as a full rendering of the list, and
// only the single-cue edits keep the text they started from.
TEST_F(WorkspaceRenderTest, RenderingsAfterEditsReadAsFullRenderings)
{
    ws.state().settings.ActiveDisplayFormat = DISPLAYFORMAT{};
    ws.RenderCueList();
    const auto cue = [](int32_t begin, const char* label) { return CUEARRAY{begin, begin % 3, 0, label, "", "rgn"}; };
    const auto step = [this](const char* name) { ws.FinishStep(name); };
    struct Edit {
        const char* name;
        std::function<void()> apply;
        bool whole;
    };
    // Each entry works on the list the entries before it left, so their order and positions belong
    // together. For example, "insert and change" finds First, Renamed, Last and turns them into
    // First, Middle, Renamed, Later.
    const std::vector<Edit> edits{
        {"insert", [&] { ws.InsertCue(0, cue(10, "First")); }, false},
        {"insert at the end", [&] { ws.InsertCue(2, cue(900, "Last")); }, false},
        {"change", [&] { ws.ChangeCue(1, cue(100, "Renamed")); }, false},
        {"insert and change", [&] { ws.InsertCue(1, cue(50, "Middle")); ws.ChangeCue(3, cue(901, "Later")); }, false},
        {"remove", [&] { ws.RemoveCue(0); }, false},
        {"shift", [&] { ws.ShiftCues(7); }, true},
        {"sort", [&] { ws.SortCueList(); }, true},
        {"rate", [&] { ws.SetListSampleRate(48000); }, true},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        step(edit.name);
        ws.RenderCueList(true);
        EXPECT_EQ(ws.textLines().WholeText(), RenderCueList(ws.state().CueArray(), ws.CurrentRenderContext()).Text);
        EXPECT_EQ(ws.textChanges().whole, edit.whole);
    }
    ws.InsertCue(2, cue(70, "Undone"));
    ws.RenderCueList(true);
    // Built by hand to match the insertion above in position and cue, so that reverting it takes
    // exactly that cue out again.
    ListStep undo{"Add", {}, {}};
    undo.changes.push_back(CueChange{CueChange::Kind::Insert, 2, cue(70, "Undone"), {}, {}, {}, 0});
    ws.RevertStep(std::move(undo));
    ws.RenderCueList(true);
    EXPECT_EQ(ws.textLines().WholeText(), RenderCueList(ws.state().CueArray(), ws.CurrentRenderContext()).Text);
    EXPECT_FALSE(ws.textChanges().whole);
    // Header (2 lines) and cues 1 and 2 stay; the undone entry's line goes.
    ASSERT_FALSE(ws.textChanges().splices.empty());
    EXPECT_EQ(ws.textChanges().splices.front(), (TextLineSplice{4, 1, 0}));
}

}  // namespace
}  // namespace ms
