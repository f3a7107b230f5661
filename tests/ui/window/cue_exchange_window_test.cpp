// The File menu's import and export through the real window and Qt's file dialog: the type chosen
// in the dialog decides the format, the dialog's check box adds, a dropped CSV replaces.
#include <QCheckBox>
#include <QFileDialog>
#include <gtest/gtest.h>

#include "core/cue_sequence.h"
#include "files/cue_csv.h"
#include "files/label_track.h"
#include "main_window_fixture.h"
#include "modal_dialogs.h"
#include "temp_folder.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

using test::ChooseTypeAndName;
using test::MainWindowTest;
using test::ReadFileBytes;
using test::WhenFileDialogOpens;
using test::WriteFileBytes;

// Checks cue import and export from the menu action through the dialog to the resulting file or
// list, with Begins() reducing a cue list to its start frames for comparison. Each dialog handler
// is set before the action that opens the dialog, and the outcome is checked right after the
// action returns.
std::vector<int32_t> Begins(CueSequence cues)
{
    std::vector<int32_t> begins;
    for (const CUEARRAY& cue : cues) begins.push_back(cue.Begin);
    return begins;
}

TEST_F(MainWindowTest, ExportCuesAsWritesTheTypeChosenInTheDialog)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 3));
    constexpr int kCsvEntry = 3;
    // The name is typed without an extension, so the ".csv" of the file read below has to come
    // from the chosen type.
    WhenFileDialogOpens([&](QFileDialog& dialog) { ChooseTypeAndName(dialog, kCsvEntry, ToQString(folder.File("cues"))); });
    Action("MenuExportCues")->trigger();

    const ImportedList back = ParseCueCsv(ReadFileBytes(folder.File("cues.csv")), 44100);
    // Stops here if parsing failed, since the cues would then say nothing about the export.
    ASSERT_EQ(back.Error, "");
    EXPECT_EQ(Begins(back.Cues), (std::vector<int32_t>{0, 44100, 88200}));
    EXPECT_EQ(back.Cues.at(2).Label, "Cue 3");
    EXPECT_EQ(MessagePanel(), "3 Cues have been written to 'cues.csv'");
}

TEST_F(MainWindowTest, ImportWithTheCheckBoxAddsAndUndoTakesItBackWhileADroppedCsvReplaces)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 2));
    // At 44100 frames a second these lie at 0.5 s and 10 s.
    const std::vector<CUEARRAY> more{{22050, 0, 0, "Half", "", "rgn"}, {441000, 0, 0, "Ten", "", "rgn"}};
    const std::string labels = folder.File("more.txt");
    WriteFileBytes(labels, RenderLabelTrack({labels, 44100, 0, more}));
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        test::Child<QCheckBox>(dialog, "FileChoiceCheckBox")->setChecked(true);
        test::ChooseFile(dialog, ToQString(labels));
    });
    Action("MenuImportCues")->trigger();
    // A reference to the live list, so the same name shows it after the import, the undo and the
    // drop.
    const auto& list = window->workspace().state().CueArray();
    // Adding merges by time: 22050 goes between the loaded cues at 0 and 44100.
    EXPECT_EQ(Begins(list), (std::vector<int32_t>{0, 22050, 44100, 441000}));
    EXPECT_EQ(MessagePanel(), "2 Cues have been added from 'more.txt'");

    Action("MenuUndo")->trigger();
    // A single undo takes back both imported cues.
    EXPECT_EQ(Begins(list), (std::vector<int32_t>{0, 44100}));

    const std::string csv = folder.File("drop.csv");
    WriteFileBytes(csv, CueCsvHeader() + RenderCueCsvRows({csv, 44100, 0, more}));
    // Back at the list as loaded: nothing to discard, so no question.
    window->program().dispatch.OpenDroppedFiles({csv});
    // Only the two dropped cues remain; adding would have left four.
    EXPECT_EQ(Begins(list), (std::vector<int32_t>{22050, 441000}));
}

}  // namespace
}  // namespace ms
