// The window's doors to the small input dialogs: each runs its dialog
// modally over the window and hands the values back to the command.
#include <QTableView>

#include "ui/dialogs/burn_dialog.h"
#include "ui/dialogs/display_format_dialog.h"
#include "ui/dialogs/gen_cues_dialog.h"
#include "ui/window/main_window.h"
#include "ui/dialogs/offset_dialog.h"
#include "ui/dialogs/prefix_dialog.h"
#include "ui/text_view/text_lines_view.h"
#include "ui/window/program_launcher.h"
#include "ui/player/player_controls.h"
#include "ui/dialogs/save_cue_sheet_dialog.h"
#include "ui/common/setting_colors.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/common/text_codec.h"
#include "ui/waveform/waveform_strip.h"

namespace ms {

// Runs the input dialogs and returns their values to the calling command. Each dialog lives on the
// stack, is filled before exec and read after it, so the caller simply waits for the answer. How a
// cancel is reported differs: most methods return nullopt, AskGenerateCues and AskOffset return
// false, and AskDisplayFormat does not report it. AskSettings also applies the accepted fonts to
// the widgets that exist.
std::optional<std::string> MainWindow::AskPrefix(const std::string& proposed)
{
    TFormPrefix prompt(this);
    prompt.SetPrefix(ToQString(proposed));
    if (prompt.exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(prompt.Prefix());
}

// values is overwritten on Cancel too, so the caller must go by the returned bool and not by
// whether the values changed.
bool MainWindow::AskGenerateCues(GenerateCuesValues& values, const PreviewSilenceCues& preview)
{
    TFormGenCues dialog(this);
    dialog.SetValues(values);
    dialog.SetSilencePreview(preview);
    // The proposed cues stand on the waveform while the dialog is open.
    connect(&dialog, &TFormGenCues::silencePreviewChanged, waveform_, &WaveformStrip::SetPreviewCues);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Runs after OK and Cancel alike, so that no proposed cue stays on the strip once the dialog
    // is gone.
    waveform_->SetPreviewCues({});
    values = dialog.Values();
    return confirmed;
}

std::shared_ptr<const PeakSummary> MainWindow::WaveformSummary() const
{
    // Null before the strip is built, and also when the strip has no summary to give; callers have
    // to expect it in both cases.
    return waveform_ ? waveform_->summary() : nullptr;
}

bool MainWindow::AskOffset(OffsetValues& values)
{
    TFormOffset dialog(this);
    dialog.SetValues(values);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Read back whichever way the dialog was closed; only the returned bool tells whether the
    // offset was confirmed.
    values = dialog.Values();
    return confirmed;
}

std::optional<CueSheetDialogValues> MainWindow::AskCueSheetOptions(const CueSheetDialogValues& values)
{
    // The dialog puts its questions through the window's ShowMessage. The captured this stays
    // valid, as the dialog ends with this call.
    TFormSaveCueSheet dialog([this](const UserMessage& m, MessageButtons b) { return ShowMessage(m, b); }, this);
    dialog.SetValues(values);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

std::optional<BurnValues> MainWindow::AskBurner(const BurnValues& values)
{
    TFormBurn dialog(this);
    dialog.SetValues(values);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

// The result of exec is not looked at: the caller gets what the dialog holds at the end, and
// cannot tell from it whether the dialog was cancelled.
DisplayFormatDialogValues MainWindow::AskDisplayFormat(const DisplayFormatDialogValues& values)
{
    TFormDisplayFormat dialog([this](const UserMessage& m, MessageButtons b) { return ShowMessage(m, b); }, this);
    dialog.SetValues(values);
    dialog.exec();
    return dialog.Values();
}

std::optional<SettingsDialogValues> MainWindow::AskSettings(const SettingsDialogValues& values,
                                                            const SaveSettingsNow& saveNow)
{
    TFormSettings dialog(this);
    dialog.SetValues(values);
    // Handed over before exec, so the dialog can save while it is still open. Nothing here takes
    // such a save back if the dialog is cancelled afterwards.
    dialog.SetSaveNow(saveNow);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const SettingsDialogValues taken = dialog.Values();
    // The views take the fonts and colours as the dialog closes.
    ApplyTextAppearance(*textView_, taken.TextFont);
    // A table not yet built takes them from the settings when it is.
    if (cueTable_) ApplyTextAppearance(*cueTable_, taken.TextFont);
    // The controls are looked up among the window's children and may not be there; the panel font
    // is then left alone.
    if (auto* player = findChild<PlayerControls*>()) player->ApplyPanelFont(taken.CuePlayerFont);
    return taken;
}

std::optional<std::string> MainWindow::StartProgram(const std::string& program, const std::string& argumentTemplate,
                                                    const std::string& file)
{
    return StartDetachedProgram(program, argumentTemplate, file);
}

}  // namespace ms
