// The settings dialog on its own: values and page in and out, the device
// list, fonts and colours through Qt's own pickers with the samples, "Save
// settings now", and the external application page.
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "modal_dialogs.h"
#include "temp_folder.h"
#include "ui/dialogs/settings_dialog.h"

namespace ms {
namespace {

using namespace ms::test;

// One complete set of values that the tests start from. WaveMapper is an index into WaveDevices,
// so 1 means USB Headset. Slot 2 is both filled and the default, which makes it the one selected
// on opening.
SettingsDialogValues Sample()
{
    SettingsDialogValues v;
    v.Page = SettingsPage::ExternalApplications;
    v.Prefix = "JD";
    v.MaxCues = "1000";
    v.PreAuditionTime = "3";
    v.WaveDevices = {"Built-in Audio", "USB Headset"};
    v.WaveMapper = 1;
    v.WaveBuffers = "4";
    v.WaveBufferSize = "8192";
    // The cast is needed because 0x80000005 is above the largest int32_t; the colour is stored as
    // a negative number.
    v.TextFont = {"DejaVu Sans", false, false, false, false, 10, 8388608, 1, static_cast<int32_t>(0x80000005u)};
    v.CuePlayerFont = {"DejaVu Sans Mono", false, false, false, false, 8, 65280, 1, 0};
    v.ExternalApplications[2] = {"/usr/bin/audacity", "\"%s\"", "Audacity"};
    v.ExternalApplicationDefault = 2;
    return v;
}

QRadioButton* SlotItem(QWidget& dialog, int slot)
{
    auto* group = Child<QWidget>(dialog, "RadioGroupExtApp");
    // findChildren() returns the buttons in the order they were added to the group, which is what
    // ties the index to the slot. value() gives null past the end instead of failing.
    return group ? group->findChildren<QRadioButton*>().value(slot) : nullptr;
}

TEST(SettingsDialog, ShowsTheValuesOnTheAskedPageAndHandsThemBack)
{
    TFormSettings dialog;
    dialog.SetValues(Sample());
    dialog.show();
    EXPECT_EQ(Child<QTabWidget>(dialog, "PageControlSettings")->currentIndex(), 3);
    EXPECT_EQ(Child<QLineEdit>(dialog, "EditExtAppName")->text(), QStringLiteral("Audacity"));
    EXPECT_EQ(Child<QComboBox>(dialog, "ComboBoxWaveMapper")->currentText(), QStringLiteral("USB Headset"));
    EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(dialog, "ButtonOK"));
    // Compares the whole struct, so a field lost on the way in or out fails here even with no
    // check of its own.
    EXPECT_EQ(dialog.Values(), Sample());

    SettingsDialogValues outside = Sample();
    outside.WaveMapper = 7;  // a device that is gone: none selected, the default output
    dialog.SetValues(outside);
    EXPECT_EQ(dialog.Values().WaveMapper, -1);

    Type(dialog, "EditMaxCues", QStringLiteral("abc"));
    Press(dialog, "ButtonOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values().MaxCues, "abc");  // corrected by the command, silently
}

TEST(SettingsDialog, HasOkAndCancelAndACloseBoxThatCancels)
{
    TFormSettings dialog;
    dialog.SetValues(Sample());
    // The close box is checked by its window flag; the cancelled result is checked through the
    // button.
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dialog.show();
    Press(dialog, "ButtonCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

// An empty device list says why it is empty; a filled one says nothing.
TEST(SettingsDialog, EmptyDeviceListSaysWhereToLook)
{
    TFormSettings dialog;
    SettingsDialogValues none = Sample();
    none.WaveDevices.clear();
    none.WaveMapper = -1;
    dialog.SetValues(none);
    dialog.show();
    auto* reason = Child<QLabel>(dialog, "LabelNoWaveDevices");
    ASSERT_NE(reason, nullptr);
    // isHidden() reads the label's own state. isVisible() would also be false while the label sits
    // on a page that is not in front, and Sample() opens the external applications page.
    EXPECT_FALSE(reason->isHidden());
    EXPECT_EQ(reason->text(), QStringLiteral("No output device found: is PulseAudio/PipeWire or ALSA running?"));
    dialog.SetValues(Sample());
    EXPECT_TRUE(reason->isHidden());
}

TEST(SettingsDialog, FontsAndColoursComeFromQtsPickersAndShowInTheSamples)
{
    TFormSettings dialog;
    dialog.SetValues(Sample());
    // The callback has to be in place before the press that opens the picker.
    WhenModal<QFontDialog>(dialog, [](QFontDialog& picker) {
        QFont font(QStringLiteral("DejaVu Serif"), 14);
        font.setBold(true);
        picker.setCurrentFont(font);
        picker.accept();
    });
    Press(dialog, "ButtonCueWindowFont");
    const auto* sample = Child<QLineEdit>(dialog, "EditSampleCueWindow");
    EXPECT_EQ(sample->font().pointSize(), 14);
    EXPECT_TRUE(sample->font().bold());

    WhenModal<QColorDialog>(dialog, [](QColorDialog& picker) {
        picker.setCurrentColor(QColor(1, 2, 3));
        picker.accept();
    });
    Press(dialog, "ButtonCuePlayerBGColor");
    EXPECT_EQ(Child<QLineEdit>(dialog, "EditSampleCuePlayer")->palette().color(QPalette::Base), QColor(1, 2, 3));

    WhenModal<QColorDialog>(dialog, [](QColorDialog& picker) { picker.reject(); });
    Press(dialog, "ButtonCueWindowFGColor");

    const SettingsDialogValues back = dialog.Values();
    EXPECT_EQ(back.TextFont.Size, 14);
    EXPECT_TRUE(back.TextFont.Bold);
    EXPECT_EQ(back.TextFont.Color, 8388608);  // a cancelled picker changes nothing
    // Taking a new font replaces its size and style but neither of the two colours.
    EXPECT_EQ(back.TextFont.BackgroundColor, static_cast<int32_t>(0x80000005u));
    // Red is in the lowest byte: 1 + 2 * 256 + 3 * 65536 is 0x030201, the reverse of the usual
    // RRGGBB reading.
    EXPECT_EQ(back.CuePlayerFont.BackgroundColor, 0x030201);
}

TEST(SettingsDialog, SaveNowHandsOverWhatTheDialogShows)
{
    TFormSettings dialog;
    dialog.SetValues(Sample());
    std::vector<SettingsDialogValues> saved;
    dialog.SetSaveNow([&saved](const SettingsDialogValues& v) { saved.push_back(v); });
    // Edited before saving and not confirmed with OK, so MK instead of JD shows that the callback
    // gets the current fields, not the values set at the start.
    Type(dialog, "EditPrefix", QStringLiteral("MK"));
    Press(dialog, "ButtonSaveSettings");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Prefix, "MK");
}

TEST(SettingsDialog, ApplicationPageEditsTheSelectedSlotAndClearingThePathClearsIt)
{
    TFormSettings dialog;
    dialog.SetValues(Sample());
    SlotItem(dialog, 9)->click();
    // Slot 9 is empty in Sample(), so the path of slot 2 must be gone from the field.
    EXPECT_EQ(Child<QLineEdit>(dialog, "EditExtAppPath")->text(), QString());
    Type(dialog, "EditExtAppPath", QStringLiteral("/usr/bin/sox"));
    Type(dialog, "EditExtAppArgs", QStringLiteral("\"%s\" -n stat"));
    Type(dialog, "EditExtAppName", QStringLiteral("Statistics"));
    EXPECT_EQ(dialog.Values().ExternalApplications[9],
              (ExternalApplication{"/usr/bin/sox", "\"%s\" -n stat", "Statistics"}));
    // Selecting a slot also makes it the default, which moves from 2 to 9.
    EXPECT_EQ(dialog.Values().ExternalApplicationDefault, 9);

    SlotItem(dialog, 2)->click();
    // Going back shows the path of slot 2 as it was, so the typing above did not reach it.
    EXPECT_EQ(Child<QLineEdit>(dialog, "EditExtAppPath")->text(), QStringLiteral("/usr/bin/audacity"));
    Child<QLineEdit>(dialog, "EditExtAppPath")->clear();
    // An emptied path empties the other two fields at once, and the slot becomes equal to a new
    // ExternalApplication. Slot 9 has to stay as typed.
    EXPECT_EQ(Child<QLineEdit>(dialog, "EditExtAppName")->text(), QString());
    EXPECT_EQ(Child<QLineEdit>(dialog, "EditExtAppArgs")->text(), QString());
    EXPECT_EQ(dialog.Values().ExternalApplications[2], ExternalApplication{});
    EXPECT_EQ(dialog.Values().ExternalApplications[9].Name, "Statistics");
}

TEST(SettingsDialog, BrowsingAProgramSetsPathQuotedPlaceholderAndName)
{
    TempFolder folder;
    // The name has two dots: the proposed application name drops the last extension alone, giving
    // Wave.Edit instead of Wave.
    const std::string program = folder.File("Wave.Edit.sh");
    WriteFileBytes(program, "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    TFormSettings dialog;
    dialog.SetValues(Sample());
    SlotItem(dialog, 4)->click();
    QString startFolder;
    WhenModal<QFileDialog>(dialog, [&](QFileDialog& chooser) {
        startFolder = chooser.directory().absolutePath();
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select external application"));
        ChooseFile(chooser, QString::fromStdString(program));
    });
    Press(dialog, "ButtonExtAppBrowse");
    // Slot 4 has no path of its own, yet the chooser starts in /usr/bin.
    EXPECT_EQ(startFolder, QStringLiteral("/usr/bin"));
    EXPECT_EQ(dialog.Values().ExternalApplications[4], (ExternalApplication{program, "\"%s\"", "Wave.Edit"}));
    EXPECT_EQ(Child<QLineEdit>(dialog, "EditExtAppName")->text(), QStringLiteral("Wave.Edit"));
}

}  // namespace
}  // namespace ms
