#pragma once
// The one door between the program and the person using it. The Qt main
// window implements it; tests use FakeUi. Nothing in the app layer may assume
// that a window exists behind it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/cue_generation_values.h"
#include "app/cue_sheet_dialog_values.h"
#include "app/display_format_dialog_values.h"
#include "app/external_program_values.h"
#include "app/settings_dialog_values.h"
#include "app/list_step.h"
#include "core/user_message.h"
#include "peaks/peak_summary.h"

namespace ms {

enum class MessageButtons { Ok, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Yes, No, Retry, Cancel };

// A file chooser. `filter` uses the "Text|pattern|Text|pattern" form;
// `defaultExtension` has no dot. `proposedName` pre-fills the name field.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultExtension;
    std::string proposedName;
    bool confirmOverwrite = false;
    // The caption of a check box shown under the file list; empty for none.
    std::string checkBox;

    bool operator==(const FileDialogRequest&) const = default;
};

enum class FileDialogMode { Open, Save };

// What a file dialog hands back besides the path: which of the request's filters was chosen
// (counted from 0), and whether its check box was ticked.
struct FileChoice {
    std::string path;
    int filterIndex = 0;
    bool checked = false;

    bool operator==(const FileChoice&) const = default;
};

class UiPort {
public:
    virtual ~UiPort() = default;

    virtual MessageAnswer ShowMessage(const UserMessage& message, MessageButtons buttons) = 0;
    // The chosen path, or nothing when the person cancels.
    virtual std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) = 0;
    // A file dialog that also tells the chosen filter and the check box. A door without it answers
    // as if cancelled.
    virtual std::optional<FileChoice> AskFileChoice(const FileDialogRequest& /*request*/, FileDialogMode /*mode*/)
    {
        return std::nullopt;
    }
    // The owner prefix prompt, pre-filled with `proposed`; nothing when the
    // person cancels. A door without the prompt answers as if cancelled.
    virtual std::optional<std::string> AskPrefix(const std::string& /*proposed*/) { return std::nullopt; }
    // The save-cue-sheet dialog: shows `values`, returns them as the person
    // left them when closed with Save or Save && Burn, nothing on Cancel. A
    // door without the dialog answers as if cancelled.
    virtual std::optional<CueSheetDialogValues> AskCueSheetOptions(const CueSheetDialogValues& /*values*/)
    {
        return std::nullopt;
    }
    // The generate-cues dialog: shows `values` and leaves in them the fields
    // as the person left them, after Cancel too (the dialog keeps what was
    // typed for its next use). True when closed with OK. Its "At silences"
    // page shows what `preview` makes of its options as they change. A door
    // without the dialog answers as if cancelled.
    virtual bool AskGenerateCues(GenerateCuesValues& /*values*/, const PreviewSilenceCues& /*preview*/)
    {
        return false;
    }
    // The add-offset dialog, likewise.
    virtual bool AskOffset(OffsetValues& /*values*/) { return false; }
    // The burn dialog: the values as the person left them when closed with OK, nothing on Cancel.
    virtual std::optional<BurnValues> AskBurner(const BurnValues& /*values*/) { return std::nullopt; }
    // The display format dialog: the format and presets as the person left
    // them. A door without the dialog answers as if cancelled.
    virtual DisplayFormatDialogValues AskDisplayFormat(const DisplayFormatDialogValues& values) { return values; }
    // The settings dialog on `values.Page`: what it shows when closed with
    // OK, nothing when cancelled (Cancel, Escape or the close box).
    // `saveNow` is called with what it shows at that moment when the person
    // asks to save the settings at once. A door without the dialog answers
    // as if cancelled.
    using SaveSettingsNow = std::function<void(const SettingsDialogValues&)>;
    virtual std::optional<SettingsDialogValues> AskSettings(const SettingsDialogValues& /*values*/,
                                                            const SaveSettingsNow& /*saveNow*/)
    {
        return std::nullopt;
    }
    // Starts `program` (its enclosing quotes removed) without a shell and
    // without waiting for it. `argumentTemplate` is split into arguments by
    // SplitArgumentTemplate; then "%s" in each argument stands for `file`. Nothing when it started, else why it could not.
    virtual std::optional<std::string> StartProgram(const std::string& /*program*/,
                                                    const std::string& /*argumentTemplate*/,
                                                    const std::string& /*file*/)
    {
        return std::string("starting programs is not supported here");
    }

    virtual void ShowStatus(const std::string& text) = 0;
    // A note about a command that goes through (a file cut short, a field cut to length, cues past
    // the end of the audio): never a box that waits. True when the door has shown it in a place of
    // its own (a console prints it on a line of its own), so the status line need not carry it; a
    // window leaves it to the status line and in a batch run also prints it.
    virtual bool ShowNote(const std::string& /*text*/) { return false; }
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual void ProcessPendingEvents() = 0;
    // The list, display format or file names changed: show them anew.
    virtual void RefreshViews() = 0;

    // The list has just changed as `change` records; views that show single
    // cues update what it names. Comes before the next RefreshViews.
    virtual void CueListChanged(const CueChange& /*change*/) {}
    // Text typed into the edit panel and not yet stored is stored now, each
    // field as one step, as leaving the field does: every command runs on
    // the list the person sees.
    virtual void StorePendingEdits() {}
    // The history took a step, or moved back or forward: the Undo and Redo
    // entries name what they would take now.
    virtual void HistoryChanged() {}
    // The cue that the next rendering is to keep selected (0-based).
    virtual void SelectCue(int32_t /*index*/) {}
    // The selected cue (0-based), or -1.
    virtual int32_t SelectedCue() const { return -1; }
    // The waveform summary of the selected audio file as far as it is made; nothing where the
    // door draws no waveform.
    virtual std::shared_ptr<const PeakSummary> WaveformSummary() const { return nullptr; }
};

}  // namespace ms
