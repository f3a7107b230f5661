/*
 * Checks how the settings travel between an ini file in a temporary folder and the workspace:
 * loading, saving on request and saving at exit. Results are judged by the workspace state, the
 * bytes of the file and the messages or notes the fake user interface collected. Where a test
 * reads settings back, it does so into a new object, so that a value can only come from its
 * defaults or the file and not from the state that was saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/settings_commands.h"
#include "fake_ui.h"
#include "settings/settings_store.h"
#include "settings/shipped_presets.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::FakeUi;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// What a start without a readable settings file works with.
Settings FirstStartSettings()
{
    Settings settings;
    settings.DisplayFormatPresets = ShippedPresets();
    return settings;
}

// The order matters: iniPath is made from folder and commands refers to ws, so each has to follow
// what it uses.
class SettingsCommandsTest : public ::testing::Test {
protected:
    FakeUi ui;
    Workspace ws{ui};
    SettingsCommands commands{ws};
    TempFolder folder;
    std::string iniPath = folder.File("marksmith.ini");
};

TEST_F(SettingsCommandsTest, MissingFileGivesTheDefaultsQuietly)
{
    // A missing file counts as success, unlike one that exists and can't be read, and loading does
    // not create it.
    EXPECT_TRUE(commands.LoadSettings(iniPath));
    EXPECT_EQ(ws.state().settings, FirstStartSettings());
    EXPECT_EQ(ws.state().MaxCues, 1000);
    EXPECT_EQ(ws.state().WaveBuffers, 2);
    EXPECT_EQ(ws.state().WaveBufferSize, 65536);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(iniPath));
}

// A value outside its bounds is replaced by the default, not pulled to the nearest bound: 65 wave
// buffers give 2, not 64. The configured value keeps the number from the file, so a later save can
// write it back.
TEST_F(SettingsCommandsTest, InForceValuesAreBoundedWhileTheConfiguredOnesStayAsRead)
{
    struct Case {
        const char* key;
        int32_t stored;
        int32_t inForce;
    };
    const Case cases[] = {
        {"MaxCues", 1, 1},
        {"MaxCues", 10'000'000, 10'000'000},
        {"MaxCues", 10'000'001, 1000},
        {"MaxCues", 0, 1000},
        {"MaxCues", -5, 1000},
        {"WaveBuffers", 2, 2},
        {"WaveBuffers", 64, 64},
        {"WaveBuffers", 65, 2},
        {"WaveBuffers", 0, 2},
        {"WaveBufferSize", 1024, 1024},
        {"WaveBufferSize", 16 * 1024 * 1024, 16 * 1024 * 1024},
        {"WaveBufferSize", 16 * 1024 * 1024 + 1, 65536},
        {"WaveBufferSize", 1023, 65536},
        {"WaveBufferSize", -1, 65536},
    };
    for (const auto& c : cases) {
        WriteFileBytes(iniPath, "[SETTINGS]\r\n" + std::string(c.key) + "=" + std::to_string(c.stored) + "\r\n");
        // A new workspace for each case keeps the values of the case before out of the result.
        FakeUi freshUi;
        Workspace fresh{freshUi};
        ASSERT_TRUE(SettingsCommands(fresh).LoadSettings(iniPath));
        const WorkingState& state = fresh.state();
        const std::string key = c.key;
        // A key that is neither of the first two is taken for WaveBufferSize, so a case for
        // another key needs its own branch here and below.
        const int32_t inForce = key == "MaxCues" ? state.MaxCues
                                : key == "WaveBuffers" ? state.WaveBuffers
                                                       : state.WaveBufferSize;
        const int32_t configured = key == "MaxCues" ? state.settings.MaxCues
                                   : key == "WaveBuffers" ? state.settings.WaveBuffers
                                                          : state.settings.WaveBufferSize;
        EXPECT_EQ(inForce, c.inForce) << key << "=" << c.stored;
        EXPECT_EQ(configured, c.stored) << key << "=" << c.stored;
    }
}

TEST_F(SettingsCommandsTest, AGapBelowZeroInTheFileIsReadAsNoGap)
{
    struct Case {
        const char* stored;
        const char* read;
    };
    // The time is kept as text. A number below zero becomes "0", while "soon", which is no number,
    // stays as it was read.
    for (const Case c : {Case{"-2", "0"}, Case{"-0.5", "0"}, Case{"2", "2"}, Case{"0", "0"}, Case{"soon", "soon"}}) {
        WriteFileBytes(iniPath, std::string("[SETTINGS]\r\nCueSheetInsertGaps=1\r\nCueSheetGapTime=") + c.stored + "\r\n");
        FakeUi freshUi;
        Workspace fresh{freshUi};
        ASSERT_TRUE(SettingsCommands(fresh).LoadSettings(iniPath));
        EXPECT_EQ(fresh.state().settings.CueSheet.GapTime, c.read) << c.stored;
        const bool noted = std::any_of(freshUi.notes.begin(), freshUi.notes.end(), [](const std::string& note) {
            return note.find("is below 0 and is read as 0: no gap is written") != std::string::npos;
        });
        // In these cases a leading minus marks exactly the values below zero, the ones that must
        // leave a note.
        EXPECT_EQ(noted, c.stored[0] == '-') << "a gap read as another value is said so: " << c.stored;
    }
}

TEST_F(SettingsCommandsTest, SaveAndLoadThroughTheFileKeepEverySetting)
{
    Settings& s = ws.state().settings;
    s.MaxCues = 0;  // configured, out of bounds: written back as it is
    // Spaces at the ends and quotes inside a value are easily lost in a line of key and value, so
    // the round trip includes both.
    s.Prefix = " ab ";
    s.BurnApplArguments = "\"%s\"";
    s.ActiveDisplayFormat.FormatSeparator = " - ";
    DISPLAYFORMAT preset;
    preset.FormatName = "Mine";
    s.DisplayFormatPresets = {preset};
    WriteFileBytes(iniPath, "[Notes]\r\nkept=yes\r\n");

    ASSERT_TRUE(commands.SaveSettings(iniPath));
    EXPECT_TRUE(ui.messages.empty());
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // file begins: the foreign section untouched, a blank line, then the settings.
    EXPECT_EQ(ReadFileBytes(iniPath).rfind("[Notes]\r\nkept=yes\r\n\r\n[SETTINGS]\r\nMaxCues=0\r\n", 0), 0u);

    FakeUi otherUi;
    Workspace other{otherUi};
    ASSERT_TRUE(SettingsCommands(other).LoadSettings(iniPath));
    EXPECT_EQ(other.state().settings, s);
    EXPECT_EQ(other.state().MaxCues, 1000);
}

// The file is replaced (a new inode) only when a setting changed.
TEST_F(SettingsCommandsTest, UnchangedSettingsLeaveTheFileAlone)
{
    const auto inode = [this] {
        // The word struct is needed because stat is also the name of the function called below.
        struct stat info {};
        EXPECT_EQ(::stat(iniPath.c_str(), &info), 0);
        return info.st_ino;
    };
    ASSERT_TRUE(commands.SaveSettings(iniPath));
    const std::string written = ReadFileBytes(iniPath);
    const ino_t first = inode();

    ASSERT_TRUE(commands.SaveSettings(iniPath));
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(ReadFileBytes(iniPath), written);

    ws.state().settings.Prefix = "Take";
    ASSERT_TRUE(commands.SaveSettings(iniPath));
    EXPECT_NE(inode(), first);
    EXPECT_NE(ReadFileBytes(iniPath).find("Prefix=\"Take\"\r\n"), std::string::npos) << ReadFileBytes(iniPath);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsCommandsTest, UnwritableFileIsReportedAndLeftAsItWas)
{
    // A folder where the file would go: the new file cannot replace it.
    const std::string folderInTheWay = folder.File("in-the-way.ini");
    std::filesystem::create_directory(folderInTheWay);
    // The file inside shows afterwards that the folder was neither removed nor emptied.
    WriteFileBytes(folderInTheWay + "/inside", "x");
    const std::string noFolder = folder.File("no/such/folder/marksmith.ini");

    for (const std::string& path : {folderInTheWay, noFolder}) {
        // Cleared for each path, so that the single message expected below belongs to this save.
        ui.messages.clear();
        EXPECT_FALSE(commands.SaveSettings(path));
        ASSERT_EQ(ui.messages.size(), 1u) << path;
        EXPECT_EQ(ui.messages[0].message.caption, "Error");
        EXPECT_EQ(ui.messages[0].message.icon, MessageIcon::Error);
        EXPECT_NE(ui.messages[0].message.text.find(path), std::string::npos) << ui.messages[0].message.text;
    }
    EXPECT_EQ(ReadFileBytes(folderInTheWay + "/inside"), "x");
}

TEST_F(SettingsCommandsTest, UnreadableFileIsReportedAndTheDefaultsAreUsed)
{
    // A folder in the file's place can't be read even by a user whom file permissions don't stop.
    std::filesystem::create_directory(iniPath);
    EXPECT_FALSE(commands.LoadSettings(iniPath));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].message.text.find(iniPath), std::string::npos);
    EXPECT_EQ(ws.state().settings, FirstStartSettings());
}

TEST_F(SettingsCommandsTest, ExitSavesOnlyWithAutosaveOn)
{
    ws.state().settings.SaveOnExit = false;
    // True here means that nothing failed, not that a file was written.
    EXPECT_TRUE(commands.SaveSettingsOnExit(iniPath));
    EXPECT_FALSE(std::filesystem::exists(iniPath));

    ws.state().settings.SaveOnExit = true;
    EXPECT_TRUE(commands.SaveSettingsOnExit(iniPath));
    IniFile written;
    // The load returns an error when it fails, so an empty result is success.
    ASSERT_FALSE(written.LoadFromFile(iniPath).has_value());
    Settings loaded;
    LoadSettings(written, loaded);
    // These settings were never loaded, so the comparison is with plain defaults and not with
    // FirstStartSettings, which adds the shipped presets.
    EXPECT_EQ(loaded, Settings());
}

// An exit whose settings are those it read leaves the file as it finds it (another program may
// have changed it meanwhile); a changed setting, or a first start without a file, writes it.
TEST_F(SettingsCommandsTest, AnExitWritesOnlyChangedSettingsAndKeepsWhatOthersAdded)
{
    ASSERT_TRUE(commands.SaveSettingsOnExit(iniPath));
    ASSERT_TRUE(std::filesystem::exists(iniPath)) << "a first start writes its file";

    FakeUi startUi;
    Workspace start{startUi};
    SettingsCommands startCommands{start};
    // The same command object has to load and later save: the exit compares the settings with
    // those this load read.
    ASSERT_TRUE(startCommands.LoadSettings(iniPath));
    // Stands for another program writing to the file between this one's start and exit.
    WriteFileBytes(iniPath, ReadFileBytes(iniPath) + "[OTHER]\r\nKept=1\r\n");
    const std::string changedMeanwhile = ReadFileBytes(iniPath);
    ASSERT_TRUE(startCommands.SaveSettingsOnExit(iniPath));
    EXPECT_EQ(ReadFileBytes(iniPath), changedMeanwhile);

    start.state().settings.Prefix = "Take";
    ASSERT_TRUE(startCommands.SaveSettingsOnExit(iniPath));
    const std::string written = ReadFileBytes(iniPath);
    EXPECT_NE(written.find("Prefix=\"Take\"\r\n"), std::string::npos) << written;
    // The section was added after the load, so it can survive only if the save works from the file
    // as it is now, not from the contents read at the start.
    EXPECT_NE(written.find("[OTHER]\r\nKept=1\r\n"), std::string::npos) << "what others put in it survives";
}

}  // namespace
}  // namespace ms
