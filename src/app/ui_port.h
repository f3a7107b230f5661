#pragma once
// The one door between the program and the person using it. The Qt main
// window implements it; tests use FakeUi. Nothing in the app layer may assume
// that a window exists behind it.

#include <optional>
#include <string>

#include "app/cue_generation_values.h"
#include "app/cue_sheet_dialog_values.h"
#include "core/user_message.h"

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

    bool operator==(const FileDialogRequest&) const = default;
};

class UiPort {
public:
    virtual ~UiPort() = default;

    virtual MessageAnswer ShowMessage(const UserMessage& message, MessageButtons buttons) = 0;
    // The chosen path, or nothing when the person cancels.
    virtual std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) = 0;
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
    // typed for its next use). True when closed with OK. A door without the
    // dialog answers as if cancelled.
    virtual bool AskGenerateCues(GenerateCuesValues& /*values*/) { return false; }
    // The add-offset dialog, likewise.
    virtual bool AskOffset(OffsetValues& /*values*/) { return false; }

    virtual void ShowStatus(const std::string& text) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual void ProcessPendingEvents() = 0;
    // The list, display format or file names changed: show them anew.
    virtual void RefreshViews() = 0;
};

}  // namespace ms
