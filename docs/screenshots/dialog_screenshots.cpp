// Shows each dialog filled with example values and saves a picture of it
// into the folder given as the only argument.

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QWidget>
#include <cstdio>

#include "ui/dialogs/burn_dialog.h"
#include "ui/dialogs/display_format_dialog.h"
#include "ui/dialogs/save_cue_sheet_dialog.h"
#include "ui/dialogs/settings_dialog.h"

namespace {

using namespace ms;

// Answers No at once and shows nothing, so a dialog that asks through it cannot hold up the run
// waiting for a person.
MessageAnswer NoQuestions(const UserMessage&, MessageButtons)
{
    return MessageAnswer::No;
}

// Returns false when the picture could not be written. The folder must already exist, since
// nothing here creates it.
bool Save(QWidget& dialog, const QString& folder, const char* name)
{
    dialog.show();
    // show() only queues part of the work; the pending layout and paint events run here, before
    // the grab.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    // No format is passed, so Qt picks it from the name's suffix, here .png.
    const bool saved = dialog.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    dialog.hide();
    return saved;
}

CueSheetDialogValues CueSheetExample()
{
    CueSheetDialogValues values;
    values.AudioFile = "/music/The Quiet Set - Live at the Harbour.wav";
    values.CdPerformer = "The Quiet Set";
    values.CdTitle = "Live at the Harbour";
    values.GapTime = "2";
    values.OffsetTime = "0";
    values.Index0Time = "10";
    return values;
}

DisplayFormatDialogValues DisplayFormatExample()
{
    DISPLAYFORMAT compact;
    compact.FormatName = "Compact";
    compact.FormatPoints = "%cue %begin %label";
    DISPLAYFORMAT standard;
    // Only the name is set; the other fields keep the defaults of DISPLAYFORMAT.
    standard.FormatName = "Standard";
    return {standard, {compact, standard}, false};
}

SettingsDialogValues SettingsExample()
{
    SettingsDialogValues values;
    values.MaxCues = "1000";
    values.PreAuditionTime = values.PostAuditionTime = values.RollBackTime = "10";
    values.WaveDevices = {"default", "pulse", "HDA Intel PCH: ALC892 Analog (hw:0,0)"};
    values.WaveMapper = 0;
    values.WaveBuffers = "2";
    values.WaveBufferSize = "65536";
    // Both fonts come from a default-constructed Settings, so the picture follows the program's
    // defaults if they change.
    values.TextFont = Settings{}.TextFont;
    values.CuePlayerFont = Settings{}.CuePlayerFont;
    values.ExternalApplications[0] = {"/usr/bin/audacity", "\"%s\"", "Audacity"};
    return values;
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the argument check because Qt removes the options it knows from argc and argv:
    // "-platform offscreen out" starts with argc 4 and leaves 2.
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_screenshots <folder for the pictures>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    TFormSaveCueSheet cueSheet(NoQuestions);
    cueSheet.SetValues(CueSheetExample());
    // &= still calls Save after an earlier failure, so one unwritable picture does not stop the
    // rest but makes the exit code 1.
    ok &= Save(cueSheet, folder, "save_cue_sheet.png");

    TFormBurn burn;
    burn.SetValues({"/usr/bin/cdrdao", "write --device /dev/sr0 \"%s\""});
    ok &= Save(burn, folder, "burn.png");

    TFormDisplayFormat displayFormat(NoQuestions);
    displayFormat.SetValues(DisplayFormatExample());
    ok &= Save(displayFormat, folder, "display_format.png");

    const char* pages[] = {"settings_options.png", "settings_player.png", "settings_appearance.png",
                           "settings_extapp.png"};
    TFormSettings settings;
    for (int page = 0; page < 4; ++page) {
        SettingsDialogValues values = SettingsExample();
        // The index picks both page and file name, so `pages` must keep the order of
        // SettingsPage's values: 2 is saved as settings_appearance.png.
        values.Page = static_cast<SettingsPage>(page);
        settings.SetValues(values);
        ok &= Save(settings, folder, pages[page]);
    }
    return ok ? 0 : 1;
}
