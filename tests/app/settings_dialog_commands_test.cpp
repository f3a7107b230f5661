// The settings dialog's command: what the dialog is shown, the bounds of the
// three start-time numbers with the restart note, and "Save settings now".
#include <gtest/gtest.h>

#include "app/program.h"
#include "fake_ui.h"
#include "settings/ini_file.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::FakeUi;
const UserMessage kRestart{kRestartNote, "Information", MessageIcon::Information};

// The fake user interface answers a dialog with a queued function, so an answer has to be queued
// before ShowSettingsDialog is called. The function gets the values shown and a callback for "Save
// settings now"; it returns the values to apply, or nothing for Cancel.
class SettingsDialogTest : public ::testing::Test {
protected:
    FakeUi ui;
    Program program{ui};
    test::TempFolder folder;

    // The configured settings. The numbers in force are separate fields of the same state, and the
    // tests below rely on the two being able to differ.
    Settings& settings() { return program.workspace.state().settings; }

    // Opens the dialog, types the three numbers and closes it.
    void TypeNumbers(const char* maxCues, const char* buffers, const char* bufferSize)
    {
        // Copies only the pointers, which is enough because the dialog is opened, and the answer
        // used, before this method returns.
        ui.settingsAnswers.push_back([=](SettingsDialogValues v, const auto&) {
            v.MaxCues = maxCues;
            v.WaveBuffers = buffers;
            v.WaveBufferSize = bufferSize;
            return v;
        });
        program.settingsDialog.ShowSettingsDialog(SettingsPage::Options);
    }
};

TEST_F(SettingsDialogTest, ShowsTheNumbersInForceOnTheAskedPage)
{
    settings().MaxCues = 500;  // configured, not yet in force
    settings().ExternalApplicationDefault = 4;
    ui.settingsAnswers.push_back([](const SettingsDialogValues& v, const auto&) { return v; });
    program.settingsDialog.ShowSettingsDialog(SettingsPage::CuePlayer);
    ASSERT_EQ(ui.settingsDialogs.size(), 1u);
    const SettingsDialogValues& shown = ui.settingsDialogs[0];
    EXPECT_EQ(shown.Page, SettingsPage::CuePlayer);
    // Taken from the state, not from the settings: the configured 500 set above is not shown.
    EXPECT_EQ(shown.MaxCues, "1000");
    EXPECT_EQ(shown.WaveBuffers, "2");
    EXPECT_EQ(shown.WaveBufferSize, "65536");
    EXPECT_EQ(shown.ExternalApplicationDefault, 4);
    EXPECT_EQ(shown.PreAuditionTime, "10");
    // Closing with the in-force value shown gives the pending change up.
    EXPECT_EQ(settings().MaxCues, 1000);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsDialogTest, TypedNumbersAreBoundedAndAChangeNeedsARestart)
{
    struct Case {
        const char* maxCues;
        const char* buffers;
        const char* bufferSize;
        int32_t expectedMaxCues, expectedBuffers, expectedBufferSize;
        bool restartNote;
    };
    // The cases run on one program, so each starts from the settings the last one left. A refused
    // entry gives the default, and text is refused as a whole: "12x" is not read as 12, though
    // blanks around 2000 are allowed. The note depends on the difference from what is in force,
    // not from the last configured value: going from 500 back to 1000 gives none.
    const Case cases[] = {
        {"500", "2", "65536", 500, 2, 65536, true},
        {"1000", "2", "65536", 1000, 2, 65536, false},  // back to what is in force
        {"abc", "1", "512", 1000, 2, 65536, false},     // silently corrected
        {"0", "-3", "1023", 1000, 2, 65536, false},
        {" 2000 ", "8", "1024", 2000, 8, 1024, true},
        {"12x", "2.5", "", 1000, 2, 65536, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxCues);
        // Without this, a note from an earlier case would be counted again.
        ui.messages.clear();
        TypeNumbers(c.maxCues, c.buffers, c.bufferSize);
        EXPECT_EQ(settings().MaxCues, c.expectedMaxCues);
        EXPECT_EQ(settings().WaveBuffers, c.expectedBuffers);
        EXPECT_EQ(settings().WaveBufferSize, c.expectedBufferSize);
        if (c.restartNote) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].message, kRestart);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        // What is in force never changes while the program runs.
        EXPECT_EQ(program.workspace.state().MaxCues, 1000);
    }
}

TEST_F(SettingsDialogTest, EveryShownValueTakesEffectWhenTheDialogCloses)
{
    ui.settingsAnswers.push_back([](SettingsDialogValues v, const auto&) {
        v.UsePrefix = true;
        v.Prefix = "JD";
        v.DeleteDuplicateCues = false;
        // Kept as the text that was typed, decimal comma included; the check below compares
        // strings.
        v.RollBackTime = "2,5";
        v.WaveMapper = 1;
        v.TextFont.Name = "DejaVu Sans";
        v.TextFont.Color = 255;
        v.CuePlayerFont.BackgroundColor = 0x00FF00;
        // Replaces the third entry, as the index counts from 0; the default application set next
        // refers to it by the same index.
        v.ExternalApplications[2] = {"/usr/bin/audacity", "\"%s\"", "Audacity"};
        v.ExternalApplicationDefault = 2;
        return v;
    });
    program.settingsDialog.ShowSettingsDialog(SettingsPage::Appearance);
    const Settings& s = settings();
    EXPECT_TRUE(s.UsePrefix);
    EXPECT_EQ(s.Prefix, "JD");
    EXPECT_FALSE(s.DeleteDuplicateCues);
    EXPECT_EQ(s.CuePlayerRollBackTime, "2,5");
    EXPECT_EQ(s.WaveMapper, 1);
    EXPECT_EQ(s.TextFont.Name, "DejaVu Sans");
    EXPECT_EQ(s.TextFont.Color, 255);
    EXPECT_EQ(s.CuePlayerFont.BackgroundColor, 0x00FF00);
    EXPECT_EQ(s.ExternalApplications[2].Name, "Audacity");
    EXPECT_EQ(s.ExternalApplicationDefault, 2);
    // A font alone needs no restart.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsDialogTest, SaveNowWritesTheShownValuesButNumbersAndFontsAsBefore)
{
    const std::string ini = folder.File("marksmith.ini");
    // Gives the program the settings file that "Save settings now" writes to, so it has to come
    // before the dialog opens.
    program.Start(ini);
    ui.settingsAnswers.push_back([](SettingsDialogValues v, const UiPort::SaveSettingsNow& saveNow) {
        v.Prefix = "MK";
        v.MaxCues = "777";
        v.TextFont.Name = "Courier";
        v.ExternalApplications[0] = {"/usr/bin/vi", "%s", "Editor"};
        // Saves while the dialog is still open. The prefix and the application reach the file at
        // once, whereas the typed 777 and Courier wait until the dialog closes, so the file gets
        // 1000 and Arial.
        saveNow(v);
        return v;
    });
    program.settingsDialog.ShowSettingsDialog(SettingsPage::Options);

    IniFile file;
    // An empty result means no error, so the values below come from a file that was really
    // written.
    ASSERT_FALSE(file.LoadFromFile(ini));
    EXPECT_EQ(file.ReadString("SETTINGS", "Prefix", "?"), "MK");
    EXPECT_EQ(file.ReadString("SETTINGS", "MaxCues", "?"), "1000");
    EXPECT_EQ(file.ReadString("SETTINGS", "FontName", "?"), "Arial");
    // The keys in the file count from 1, so the entry at index 0 is stored under the name ending
    // in 1.
    EXPECT_EQ(file.ReadString("SETTINGS", "ExternalApplicationName1", "?"), "Editor");
    // After closing, the typed number and the font are in effect too.
    EXPECT_EQ(settings().MaxCues, 777);
    EXPECT_EQ(settings().TextFont.Name, "Courier");
}

TEST_F(SettingsDialogTest, CancelGivesUpTheChangesButKeepsWhatWasSavedFromTheDialog)
{
    const Settings before = settings();
    ui.settingsAnswers.push_back([](SettingsDialogValues, const auto&) -> std::optional<SettingsDialogValues> {
        return std::nullopt;
    });
    program.settingsDialog.ShowSettingsDialog(SettingsPage::Options);
    // Compares the whole settings, so a cancelled dialog may not touch even a value it merely
    // showed.
    EXPECT_EQ(settings(), before);

    // "Save settings now" wrote the file: memory agrees with it after Cancel.
    program.Start(folder.File("marksmith.ini"));
    ui.settingsAnswers.push_back([](SettingsDialogValues v, const UiPort::SaveSettingsNow& saveNow) {
        v.Prefix = "MK";
        saveNow(v);
        // Changed after the save and then cancelled, so both this prefix and the 5000 are dropped,
        // while the saved MK stays in memory.
        v.Prefix = "ZZ";
        v.MaxCues = "5000";
        return std::optional<SettingsDialogValues>();
    });
    program.settingsDialog.ShowSettingsDialog(SettingsPage::Options);
    EXPECT_EQ(settings().Prefix, "MK");
    EXPECT_EQ(settings().MaxCues, 1000);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace ms
