// Starting other programs for real: the template is split into words before
// the file goes in, so a hostile file name reaches the program as exactly one
// argument and nothing in it is ever run. Through the launcher itself, an
// external-application slot, and the burn hand-off of the window.
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "modal_dialogs.h"
#include "temp_folder.h"
#include "ui/dialogs/burn_dialog.h"
#include "ui/window/main_window.h"
#include "ui/window/program_launcher.h"
#include "ui/dialogs/save_cue_sheet_dialog.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;
namespace fs = std::filesystem;

const char* const kHostileName = "it's a \"take\"; $(touch pwned) `touch pwned` & echo.cue";

// A program that writes how many arguments it got and each of them (ended by
// a zero byte) next to itself, then renames the file so it appears whole.
std::string ArgumentRecorder(const TempFolder& folder)
{
    const std::string path = folder.File("record args");
    WriteFileBytes(path,
                   "#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/received\"\n"
                   "printf '%s\\n' \"$#\" > \"$out.part\"\n"
                   "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
                   "mv \"$out.part\" \"$out\"\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// What the recorder received, once it has written it.
std::string Received(const TempFolder& folder)
{
    const std::string path = folder.File("received");
    if (!QTest::qWaitFor([&] { return fs::exists(path); }, 10000)) return "(nothing received)";
    return ReadFileBytes(path);
}

class ProgramLaunchTest : public ::testing::Test {
protected:
    TempFolder folder;
    const QString previousFolder = QDir::currentPath();

    // Relative names in the hostile text would land here.
    void SetUp() override { QDir::setCurrent(QString::fromStdString(folder.path())); }
    void TearDown() override
    {
        QDir::setCurrent(previousFolder);
        for (const char* trap : {"pwned", "echo"}) EXPECT_FALSE(fs::exists(folder.File(trap))) << trap;
    }
};

TEST(ProgramArgumentsSplit, WordsFirstThenTheFileInsideEachWord)
{
    const std::string file = "/m/a b \"c\".cue";
    struct Case {
        const char* argumentTemplate;
        QStringList arguments;
    };
    const Case cases[] = {
        {"\"%s\"", {QString::fromStdString(file)}},
        {"%s", {QString::fromStdString(file)}},
        {"'%s'", {QString::fromStdString(file)}},
        {"--title='Live set' %s", {"--title=Live set", QString::fromStdString(file)}},
        {"write --device /dev/sr0 \"%s\"", {"write", "--device", "/dev/sr0", QString::fromStdString(file)}},
        {"dev=/dev/sr0 -dao -text cuefile=\"%s\"",
         {"dev=/dev/sr0", "-dao", "-text", "cuefile=" + QString::fromStdString(file)}},
        {"--level 100%% \"%s\"", {"--level", "100%", QString::fromStdString(file)}},
        {"--no-file", {"--no-file"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramArguments(c.argumentTemplate, file), c.arguments) << c.argumentTemplate;
}

TEST_F(ProgramLaunchTest, HostilePathArrivesAsExactlyOneArgument)
{
    const std::string recorder = ArgumentRecorder(folder);
    const std::string hostile = folder.File(kHostileName);
    EXPECT_EQ(StartDetachedProgram("\"" + recorder + "\"", "\"%s\"", hostile), std::nullopt);
    EXPECT_EQ(Received(folder), "1\n" + hostile + std::string(1, '\0'));
}

TEST_F(ProgramLaunchTest, ProgramThatCannotStartSaysWhy)
{
    EXPECT_NE(StartDetachedProgram(folder.File("no such program"), "\"%s\"", "/x"), std::nullopt);
    const std::string notExecutable = folder.File("plain.txt");
    WriteFileBytes(notExecutable, "text");
    EXPECT_NE(StartDetachedProgram(notExecutable, "", "/x"), std::nullopt);
    EXPECT_NE(StartDetachedProgram("", "", "/x"), std::nullopt);
}

class WindowLaunchTest : public ProgramLaunchTest {
protected:
    MainWindow window;
    WorkingState& state = window.workspace().state();
};

TEST_F(WindowLaunchTest, ExternalApplicationSlotStartsOnTheHostileAudioFile)
{
    const std::string recorder = ArgumentRecorder(folder);
    const std::string audio = folder.File(std::string(kHostileName) + ".wav");
    WriteFileBytes(audio, WavBuilder().Fmt().Data(SampleBytes(400)).Build());
    window.program().audioFile.SelectAudioFile(audio);
    state.settings.ExternalApplications[6] = {recorder, "\"%s\"", "Recorder"};
    window.program().externalPrograms.SelectExternalApplication(6);
    window.program().externalPrograms.StartExternalApplication();
    EXPECT_EQ(Received(folder), "1\n" + audio + std::string(1, '\0'));
}

TEST_F(WindowLaunchTest, MissingProgramIsReportedInTheStatusLineWithItsPath)
{
    state.AudioFileName = folder.File("a.wav");
    const std::string missing = folder.File("gone/editor");
    state.settings.ExternalApplications[0] = {missing, "\"%s\"", ""};
    window.program().externalPrograms.StartExternalApplication();
    const QString status = window.findChild<QLabel*>(QStringLiteral("StatusBarMessage"))->text();
    EXPECT_TRUE(status.startsWith(QString::fromStdString("Could not start '" + missing + "'"))) << status.toStdString();
}

TEST_F(WindowLaunchTest, SaveAndBurnHandsTheHostileSheetToTheBurner)
{
    const std::string recorder = ArgumentRecorder(folder);
    // In the folder: the save dialog reads quotes typed into its name field
    // as a list of names, so the name itself stays plain.
    const std::string hostileFolder = folder.File(kHostileName);
    fs::create_directory(hostileFolder);
    const std::string sheet = hostileFolder + "/album.cue";
    window.workspace().ReplaceCueList({CUEARRAY{0, 0, 0, "One", "", "trak"}});
    window.workspace().SetListSampleRate(44100);
    state.CueSheetAudioFile = folder.File("album.wav");
    WhenModal<TFormSaveCueSheet>(window, [](QWidget& dialog) { Press(dialog, "ButtonSaveAndBurn"); });
    WhenModal<QFileDialog>(window, [&](QFileDialog& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Save Cue Sheet..."));
        ChooseFile(chooser, QString::fromStdString(sheet));
    });
    WhenModal<TFormBurn>(window, [&](QWidget& dialog) {
        EXPECT_FALSE(Child<QAbstractButton>(dialog, "ButtonOK")->isEnabled());
        Type(dialog, "EditPath", QString::fromStdString("\"" + recorder + "\""));
        EXPECT_EQ(Child<QLineEdit>(dialog, "EditArguments")->text(), QStringLiteral("\"%s\""));
        Press(dialog, "ButtonOK");
    });
    window.RunCommand(Command::SaveCueSheet);

    EXPECT_NE(ReadFileBytes(sheet).find("FILE \"album.wav\" WAVE"), std::string::npos);
    EXPECT_EQ(Received(folder), "1\n" + sheet + std::string(1, '\0'));
    EXPECT_EQ(state.settings.BurnApplPath, "\"" + recorder + "\"");
}

}  // namespace
}  // namespace ms
