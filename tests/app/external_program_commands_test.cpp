// Handing files to other programs through the app layer: the burn hand-off
// after "Save && Burn", the ten application slots with their captions and the
// not-configured question, and the status note when a start fails.
#include <gtest/gtest.h>

#include "app/program.h"
#include "app/program_arguments.h"
#include "fake_ui.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::FakeUi;

// Runs a whole Program against a scripted UI: a test queues answers in ui, calls a command, then
// looks at the calls ui recorded. The member order matters, because program is built with a
// reference to ui and so ui must be constructed first and destroyed last.
class ExternalProgramsTest : public ::testing::Test {
protected:
    FakeUi ui;
    Program program{ui};
    test::TempFolder folder;

    WorkingState& state() { return program.workspace.state(); }
    // Returns a reference into the live settings, so assigning to slot(3) configures the
    // application at once. The index counts from 0 and is not checked here.
    ExternalApplication& slot(int index) { return state().settings.ExternalApplications[static_cast<size_t>(index)]; }
};

TEST(ProgramArguments, PlaceholderExpandsInOnePassLeftToRight)
{
    struct Case {
        const char* argument;
        const char* file;
        const char* expanded;
    };
    // Reading left to right, "%%" is used up as a pair before the next character is looked at.
    // That is why "%%s" gives "%s" and not a percent sign followed by the file.
    const Case cases[] = {
        {"%s", "/a b/x.cue", "/a b/x.cue"},
        {"cuefile=%s", "/m/x.cue", "cuefile=/m/x.cue"},
        {"100%%", "/f", "100%"},
        {"%%s", "/f", "%s"},          // an escaped percent, then a plain s
        {"%s%s", "/f", "/f/f"},       // every occurrence
        {"%d %", "/f", "%d %"},       // other sequences stay, a last lone % too
        {"%s", "/odd/%s%%.cue", "/odd/%s%%.cue"},  // the file is never expanded again
        {"--speed", "/f", "--speed"},
    };
    // The argument is streamed into the failure text, because the loop would otherwise not show
    // which row failed.
    for (const auto& c : cases) EXPECT_EQ(ExpandFilePlaceholder(c.argument, c.file), c.expanded) << c.argument;
}

TEST(ProgramArguments, TemplateSplitsIntoWordsAsAShellWouldWithoutRunningAnything)
{
    using Words = std::vector<std::string>;
    struct Case {
        const char* text;
        Words words;
    };
    // Quotes group characters but do not end a word, so 'it''s' joins to "its". A backslash
    // outside quotes takes the next character literally; within double quotes it does so before a
    // quote but stays in front of b, and within single quotes it always stays. An empty pair of
    // quotes makes an empty word, while blank text makes no word. A quote left open runs to the
    // end of the text.
    const Case cases[] = {
        {"\"%s\"", {"%s"}},
        {"  write  --device /dev/sr0\t\"%s\" ", {"write", "--device", "/dev/sr0", "%s"}},
        {"dev=/dev/sr0 -dao -text cuefile=\"%s\"", {"dev=/dev/sr0", "-dao", "-text", "cuefile=%s"}},
        {"'a b' \"c d\" e\\ f", {"a b", "c d", "e f"}},
        {"'it''s' \"say \\\"hi\\\"\"", {"its", "say \"hi\""}},
        {"\"a\\b\" 'a\\b' \\$(x)", {"a\\b", "a\\b", "$(x)"}},  // no expansion of any kind
        {"\"\" ''", {"", ""}},
        {"\"open to the end", {"open to the end"}},
        {"'single open", {"single open"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitArgumentTemplate(c.text), c.words) << c.text;
}

TEST(ProgramArguments, ProgramPathLosesItsEnclosingQuotes)
{
    EXPECT_EQ(UnquotedProgramPath("\"/opt/my burner/burn\""), "/opt/my burner/burn");
    // Blanks around the quotes go too, while the blank inside the path above stays.
    EXPECT_EQ(UnquotedProgramPath("  \"/usr/bin/cdrdao\"  "), "/usr/bin/cdrdao");
    EXPECT_EQ(UnquotedProgramPath("/usr/bin/wodim"), "/usr/bin/wodim");
    // A lone quote counts as an opening one with nothing behind it, so the path comes out empty.
    EXPECT_EQ(UnquotedProgramPath("\""), "");
}

TEST(ExternalApplicationNames, CaptionsUseTheSlotDigitAndTheNameOrFileName)
{
    struct Case {
        int slot;
        ExternalApplication application;
        const char* caption;
    };
    // The digit is the slot index plus one, with the tenth slot shown as 0: slot 2 gives "&3" and
    // slot 9 gives "&0". A configured name wins; otherwise the caption is the file name of the
    // path, without enclosing quotes. An empty slot still gets its digit and the blank after it.
    const Case cases[] = {
        {0, {"/usr/bin/audacity", "\"%s\"", "Audacity"}, "&1 Audacity"},
        {2, {"/opt/Tools/Wave.Edit.exe", "", ""}, "&3 Wave.Edit"},  // only the last extension goes
        {8, {"\"/opt/my tools/sox\"", "", ""}, "&9 sox"},
        {9, {"", "", ""}, "&0 "},
        {4, {"/opt/v1.2/editor", "", ""}, "&5 editor"},  // a dot in a folder is no extension
    };
    for (const auto& c : cases) EXPECT_EQ(ExternalApplicationCaption(c.slot, c.application), c.caption);
}

TEST_F(ExternalProgramsTest, StartsTheSelectedSlotOnTheAudioFile)
{
    state().AudioFileName = "/music/take 1.wav";
    slot(3) = {"/usr/bin/audacity", "--open \"%s\"", "Audacity"};
    // Selecting only stores the slot as the default, which the start then reads; the two calls
    // must come in this order.
    program.externalPrograms.SelectExternalApplication(3);
    program.externalPrograms.StartExternalApplication();

    ASSERT_EQ(ui.programStarts.size(), 1u);
    // The argument template reaches the UI unexpanded, with the file as a separate value, so
    // splitting and filling in "%s" are left to the side that starts the program.
    EXPECT_EQ(ui.programStarts[0], (FakeUi::ProgramStart{"/usr/bin/audacity", "--open \"%s\"", "/music/take 1.wav"}));
    EXPECT_EQ(state().settings.ExternalApplicationDefault, 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExternalProgramsTest, NothingHappensWithoutAnAudioFileEvenForAnEmptySlot)
{
    // Slot 9 is unconfigured in fresh settings, so a question would appear if the slot were looked
    // at before the audio file. The empty message list shows that the file is checked first.
    program.externalPrograms.SelectExternalApplication(9);
    program.externalPrograms.StartExternalApplication();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.programStarts.empty());
}

TEST_F(ExternalProgramsTest, UnconfiguredSlotAsksWithItsDigitAndOpensTheApplicationPage)
{
    state().AudioFileName = "/music/a.wav";
    program.externalPrograms.SelectExternalApplication(9);

    // Answering No ends the command: one question, no settings dialog and nothing started.
    ui.answers = {MessageAnswer::No};
    program.externalPrograms.StartExternalApplication();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message,
              (UserMessage{"External application no. 0 is not yet configured.\nWould you like to select an "
                           "application now?",
                           "Start external application...", MessageIcon::Question}));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(ui.settingsDialogs.empty());

    // Yes, the dialog closes still unconfigured: asked again; then configured.
    ui.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // Handing the shown values back unchanged leaves slot 9 empty, so the command loops to the
    // question again. The second settings answer fills the slot, and the start goes on without a
    // further call.
    ui.settingsAnswers.push_back([](const SettingsDialogValues& shown, const auto&) { return shown; });
    ui.settingsAnswers.push_back([](SettingsDialogValues shown, const auto&) {
        shown.ExternalApplications[9] = {"/usr/bin/sox", "\"%s\" -n stat", ""};
        return shown;
    });
    program.externalPrograms.StartExternalApplication();
    ASSERT_EQ(ui.settingsDialogs.size(), 2u);
    EXPECT_EQ(ui.settingsDialogs[0].Page, SettingsPage::ExternalApplications);
    // One question from the run answered No plus two from this run.
    EXPECT_EQ(ui.messages.size(), 3u);
    ASSERT_EQ(ui.programStarts.size(), 1u);
    EXPECT_EQ(ui.programStarts[0], (FakeUi::ProgramStart{"/usr/bin/sox", "\"%s\" -n stat", "/music/a.wav"}));
}

TEST_F(ExternalProgramsTest, AProgramThatCannotStartIsNotedWithItsPath)
{
    state().AudioFileName = "/music/a.wav";
    // The stored path has enclosing quotes, but the status line expected below shows it without
    // them. No slot is selected first, so this relies on slot 0 being the default in fresh
    // settings.
    slot(0) = {"\"/opt/gone/editor\"", "\"%s\"", ""};
    ui.programStartFailures = {std::string("No such file or directory")};
    program.externalPrograms.StartExternalApplication();
    EXPECT_EQ(ui.LastStatus(), "Could not start '/opt/gone/editor': No such file or directory");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExternalProgramsTest, SaveAndBurnHandsTheWrittenSheetToTheBurner)
{
    program.workspace.ReplaceCueList({CUEARRAY{0, 0, 0, "One", "", "trak"}});
    program.workspace.SetListSampleRate(44100);
    // Only the path is set; album.wav is never created, and the sheet is written without it.
    state().CueSheetAudioFile = folder.File("album.wav");
    // The name holds blanks, a semicolon and $( ) to show that it arrives at the start call
    // unchanged, as one value that no shell has interpreted.
    const std::string sheet = folder.File("album; $(touch pwned).cue");
    ui.cueSheetDialogAnswers.push_back([](CueSheetDialogValues v) {
        v.BurnRequested = true;
        return std::optional(v);
    });
    ui.saveFileAnswers = {sheet};
    // The burn dialog first shows an empty program path and the default template. A filled
    // optional means OK, an empty one means Cancel.
    ui.burnAnswers.push_back([](const BurnValues& shown) {
        EXPECT_EQ(shown, (BurnValues{"", "\"%s\""}));
        return std::optional<BurnValues>({"/usr/bin/cdrdao", "write --device /dev/sr0 \"%s\""});
    });
    program.cueSheet.SaveCueSheet(false);

    ASSERT_EQ(ui.programStarts.size(), 1u);
    EXPECT_EQ(ui.programStarts[0],
              (FakeUi::ProgramStart{"/usr/bin/cdrdao", "write --device /dev/sr0 \"%s\"", sheet}));
    // Accepted burn values are also stored in the settings.
    EXPECT_EQ(state().settings.BurnApplPath, "/usr/bin/cdrdao");
    EXPECT_EQ(state().settings.BurnApplArguments, "write --device /dev/sr0 \"%s\"");
}

TEST_F(ExternalProgramsTest, CancelledBurnDialogKeepsTheSheetAndTheSettings)
{
    program.workspace.ReplaceCueList({CUEARRAY{0, 0, 0, "One", "", "trak"}});
    program.workspace.SetListSampleRate(44100);
    state().CueSheetAudioFile = folder.File("album.wav");
    ui.cueSheetDialogAnswers.push_back([](CueSheetDialogValues v) {
        v.BurnRequested = true;
        return std::optional(v);
    });
    ui.saveFileAnswers = {folder.File("album.cue")};
    // The sheet is written whatever the answer here, so cancelling gives up only the start and the
    // new burn settings.
    ui.burnAnswers.push_back([](const BurnValues&) { return std::optional<BurnValues>(); });
    program.cueSheet.SaveCueSheet(false);

    EXPECT_EQ(ui.burnDialogs.size(), 1u);
    EXPECT_TRUE(ui.programStarts.empty());
    EXPECT_EQ(state().settings.BurnApplArguments, "\"%s\"");
    EXPECT_FALSE(test::ReadFileBytes(folder.File("album.cue")).empty());
}

TEST_F(ExternalProgramsTest, PlainSaveAndQuietSaveNeverAskForTheBurner)
{
    program.workspace.ReplaceCueList({CUEARRAY{0, 0, 0, "One", "", "trak"}});
    program.workspace.SetListSampleRate(44100);
    state().CueSheetAudioFile = folder.File("album.wav");
    ui.cueSheetDialogAnswers.push_back([](const CueSheetDialogValues& v) { return std::optional(v); });
    ui.saveFileAnswers = {folder.File("album.cue")};
    program.cueSheet.SaveCueSheet(false);
    // No dialog or file name answer is left in the queues by now: the quiet save has to manage
    // with what the first save settled.
    program.cueSheet.SaveCueSheet(true);
    EXPECT_TRUE(ui.burnDialogs.empty());
}

}  // namespace
}  // namespace ms
