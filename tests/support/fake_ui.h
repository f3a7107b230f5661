#pragma once
// A UiPort for tests: answers questions from a script and records everything
// the program tells the person, in order.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui_port.h"

namespace ms::test {

class FakeUi : public UiPort {
public:
    struct ShownMessage {
        UserMessage message;
        MessageButtons buttons;
    };

    // Scripted answers, used first in, first out. A question without a
    // scripted answer fails the test.
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<std::string>> openFileAnswers;
    std::deque<std::optional<FileChoice>> fileChoiceAnswers;
    std::deque<std::optional<std::string>> saveFileAnswers;
    std::deque<std::optional<std::string>> prefixAnswers;
    // Each answer of the save-cue-sheet dialog changes the values it was
    // shown (as the person would) or cancels it (nothing).
    using CueSheetDialogScript = std::function<std::optional<CueSheetDialogValues>(const CueSheetDialogValues&)>;
    std::deque<CueSheetDialogScript> cueSheetDialogAnswers;
    // The generate-cues and add-offset dialogs: each answer changes the
    // values it was shown (as the person would) and says whether OK (true)
    // or Cancel closed the dialog.
    using GenerateCuesScript = std::function<bool(GenerateCuesValues&)>;
    std::deque<GenerateCuesScript> generateCuesAnswers;
    // The preview of the "At silences" page while a generate script runs, for the script to call
    // as the page does.
    PreviewSilenceCues silencePreview;
    // What WaveformSummary hands out.
    std::shared_ptr<const PeakSummary> waveformSummary;
    using OffsetScript = std::function<bool(OffsetValues&)>;
    std::deque<OffsetScript> offsetAnswers;
    // The burn dialog is scripted like the save-cue-sheet dialog; the display format and
    // settings dialogs hand back what their script makes of the values shown.
    using BurnScript = std::function<std::optional<BurnValues>(const BurnValues&)>;
    std::deque<BurnScript> burnAnswers;
    using DisplayFormatScript = std::function<DisplayFormatDialogValues(const DisplayFormatDialogValues&)>;
    std::deque<DisplayFormatScript> displayFormatAnswers;
    // A settings script gets the values shown and the dialog's "save now";
    // nothing stands for Cancel.
    using SettingsScript =
        std::function<std::optional<SettingsDialogValues>(const SettingsDialogValues&, const SaveSettingsNow&)>;
    std::deque<SettingsScript> settingsAnswers;
    // Why each program start fails, first in, first out; none left: it starts.
    std::deque<std::optional<std::string>> programStartFailures;

    std::vector<ShownMessage> messages;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::string> prefixPrompts;          // the text each prompt was pre-filled with
    std::vector<CueSheetDialogValues> cueSheetDialogs;  // what each dialog was shown
    std::vector<GenerateCuesValues> generateCuesDialogs;
    std::vector<OffsetValues> offsetDialogs;
    std::vector<BurnValues> burnDialogs;
    std::vector<DisplayFormatDialogValues> displayFormatDialogs;
    std::vector<SettingsDialogValues> settingsDialogs;
    struct ProgramStart {
        std::string program;
        std::string argumentTemplate;
        std::string file;
        bool operator==(const ProgramStart&) const = default;
    };
    std::vector<ProgramStart> programStarts;
    std::vector<std::string> statuses;
    std::vector<std::string> notes;
    std::vector<std::string> titles;
    // Every cue the program selected, and the one selected now.
    std::vector<int32_t> selectedCues;
    int32_t selectedCue = -1;
    int refreshCount = 0;
    int busyDepth = 0;
    int pendingEventCalls = 0;

    MessageAnswer ShowMessage(const UserMessage& message, MessageButtons buttons) override;
    std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) override;
    std::optional<FileChoice> AskFileChoice(const FileDialogRequest& request, FileDialogMode mode) override;
    std::optional<std::string> AskPrefix(const std::string& proposed) override;
    std::optional<CueSheetDialogValues> AskCueSheetOptions(const CueSheetDialogValues& values) override;
    bool AskGenerateCues(GenerateCuesValues& values, const PreviewSilenceCues& preview) override;
    bool AskOffset(OffsetValues& values) override;
    std::optional<BurnValues> AskBurner(const BurnValues& values) override;
    DisplayFormatDialogValues AskDisplayFormat(const DisplayFormatDialogValues& values) override;
    std::optional<SettingsDialogValues> AskSettings(const SettingsDialogValues& values,
                                                    const SaveSettingsNow& saveNow) override;
    std::optional<std::string> StartProgram(const std::string& program, const std::string& argumentTemplate,
                                            const std::string& file) override;
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    // Recorded, and left to the status line as a window leaves it.
    bool ShowNote(const std::string& text) override
    {
        notes.push_back(text);
        return false;
    }
    void SetTitle(const std::string& title) override { titles.push_back(title); }
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void ProcessPendingEvents() override { ++pendingEventCalls; }
    void RefreshViews() override { ++refreshCount; }
    void SelectCue(int32_t index) override
    {
        selectedCues.push_back(index);
        selectedCue = index;
    }
    int32_t SelectedCue() const override { return selectedCue; }
    std::shared_ptr<const PeakSummary> WaveformSummary() const override { return waveformSummary; }

    std::string LastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }
    std::vector<std::string> MessageTexts() const;
};

}  // namespace ms::test
