// Saving a cue sheet through the window's real dialogs: the "-q" switch, the
// menu entry with its shortcut and the CUE button all reach the
// save-cue-sheet dialog, and the sheet it leads to is checked byte for byte.
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "main_window_fixture.h"
#include "modal_dialogs.h"
#include "temp_folder.h"
#include "ui/dialogs/save_cue_sheet_dialog.h"

namespace ms {
namespace {

using namespace ms::test;

TEST_F(MainWindowTest, DialogSwitchSavesTheSheetAsTheDialogsWereAnswered)
{
    const std::string list = CueListFile("Band - Live.clt", 2);
    const std::string sheet = folder.File("chosen.cue");
    QString proposed;
    bool answered = false;
    // The switch runs as the window starts, so the answers wait for it.
    QObject owner;
    WhenModal<TFormSaveCueSheet>(owner, [](QWidget& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "EditAudioFileName")->text(), QStringLiteral("Band - Live.wav"));
        Type(dialog, "EditTitle", QStringLiteral("Live at Home"));
        Press(dialog, "CheckBoxInsertGaps");
        Type(dialog, "EditGapTime", QStringLiteral("1,5"));
        Press(dialog, "ButtonSave");
    });
    WhenModal<QFileDialog>(owner, [&](QFileDialog& chooser) {
        proposed = chooser.selectedFiles().value(0);
        ChooseFile(chooser, QString::fromStdString(sheet));
        answered = true;
    });
    Start({}, {list, "-q"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered && !MessagePanel().isEmpty(); }, 10000));

    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Band - Live.cue"))) << proposed.toStdString();
    EXPECT_EQ(ReadFileBytes(sheet),
              "REM Created by MarkerSmith\r\nPERFORMER \"Band\"\r\nTITLE \"Live at Home\"\r\n"
              "FILE \"Band - Live.wav\" WAVE\r\n"
              "  TRACK 01 AUDIO\r\n    TITLE \"Cue 1\"\r\n    PERFORMER \"Band\"\r\n    PREGAP 00:01:38\r\n"
              "    INDEX 01 00:00:00\r\n"
              "  TRACK 02 AUDIO\r\n    TITLE \"Cue 2\"\r\n    PERFORMER \"Band\"\r\n    PREGAP 00:01:38\r\n"
              "    INDEX 01 00:01:00\r\n");
    // The cues lie a second apart: too short a track for a CD, which is said.
    EXPECT_EQ(MessagePanel(), QStringLiteral("2 Cues have been written to 'chosen.cue' - Track 1 is shorter than "
                                             "4 s; cdrdao refuses it."));
    EXPECT_TRUE(window->workspace().state().settings.CueSheet.InsertGaps);
}

TEST_F(MainWindowTest, MenuShortcutAndButtonOpenTheSaveCueSheetDialog)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 1));
    const auto expectDialog = [this](const std::function<void()>& act) {
        bool shown = false;
        WhenModal<TFormSaveCueSheet>(*window, [&shown](QWidget& dialog) {
            shown = true;
            Press(dialog, "ButtonCancel");
        });
        act();
        EXPECT_TRUE(shown);
    };
    expectDialog([this] { Action("MenuSaveCueSheet")->trigger(); });
    expectDialog([this] { Button("ButtonSaveCueSheet")->click(); });
    Activate();
    expectDialog([this] { QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier); });
}

}  // namespace
}  // namespace ms
