#pragma once
// The working state together with the services every command shares:
// messages, the status line, the title rule, the capacity check, the discard
// prompt and sorting. Commands of each use case hold a reference to it.

#include <cstdint>
#include <memory>
#include <string>

#include "app/list_history.h"
#include "app/ui_port.h"
#include "app/working_state.h"
#include "core/cue_text_lines.h"
#include "core/text_decoding.h"

namespace ms {

class Workspace {
public:
    explicit Workspace(UiPort& ui);
    // The text's lines read the list where the state holds it.
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    WorkingState& state() { return state_; }
    const WorkingState& state() const { return state_; }
    UiPort& ui() { return ui_; }

    // Shows a message box and returns the answer. The notes given so far stay on the status line
    // and end with the command.
    MessageAnswer Show(const UserMessage& message, MessageButtons buttons = MessageButtons::Ok);
    // The status line, followed by the notes the command gave on its way.
    void ShowStatus(const std::string& text);
    // Something the person should know about a command that goes through: on the status line at
    // once and after the command's own status line, never in a box that waits (UiPort::ShowNote).
    void Note(const std::string& text);

    // True when a cue may be stored at `index`; otherwise tells the person
    // that the capacity is reached.
    bool CheckCueCapacity(int32_t index);
    // True when the list may be replaced: it holds no edits, or the person
    // agreed to discard them.
    bool ConfirmDiscardChanges();
    // Whether the list differs from the files it was read, loaded, saved or
    // written as: the title's mark, the discard question and the closing
    // question read it.
    bool CueListEdited() const { return history_.Edited(); }
    // The list as it is now has been written into the audio file or saved
    // as a cue list file.
    void CueListSaved();
    // Another audio file was selected: its history starts here.
    void StartFileHistory();
    // Stable, locale-aware sort of the whole list with the wait message.
    void SortCueList();

    // The list's named changes. Each tells the views at once and joins the
    // step under way, which FinishStep hands to the history.
    void InsertCue(int32_t index, CUEARRAY cue);
    void RemoveCue(int32_t index);
    void ChangeCue(int32_t index, CUEARRAY cue);
    // The new list's texts are in `codePage`: a WAV file's `CSET` names one; cue list files,
    // cue sheets and generated cues leave it to the bytes. A list read from a WAV file stands for
    // its cues (`base`).
    void ReplaceCueList(std::vector<CUEARRAY> cues, uint16_t codePage = kNoCodePage,
                        std::shared_ptr<const CueListBase> base = nullptr);
    // The file cues the list stands for changed, not the list: it was written, or another file
    // was selected.
    void SetListBase(std::shared_ptr<const CueListBase> base) { state_.List.SetBase(std::move(base)); }
    // Nothing is recorded when the rate stays as it is.
    void SetListSampleRate(int32_t rate);
    void ShiftCues(int64_t offset);
    // Ends the step under way (if it changed anything) as one action named
    // `name` ("Delete Cue 3").
    void FinishStep(std::string name, StepMerge merge = {});
    // The same for a step after which the list counts as unedited: a read,
    // a load, a generation, an offset added to an unedited list, or the
    // deletion of the last cue.
    void FinishUneditedStep(std::string name);
    // Puts back what `step` changed, telling the views; returns the step
    // that puts it forward again. Not itself part of any step.
    ListStep RevertStep(ListStep step);
    // Take the history one step back or forward, selecting the cue that
    // was selected there, and show the list.
    void Undo();
    void Redo();
    const ListHistory& history() const { return history_; }
    ListHistory& history() { return history_; }
    // Refreshes the views after the list or the file names changed. Edits
    // pass `keepSelection` so the table stays where the person was working;
    // a new list starts at its first row. The text view's lines follow each
    // edit of a cue as it happens; a change of the whole list or of what
    // the text shows is counted afresh here.
    void RenderCueList(bool keepSelection = false);
    // Whether the rendering the views are refreshed for keeps the selection.
    bool RenderKeepsSelection() const { return keepSelection_; }
    // The text view's content, rendered line by line as it is shown.
    const CueTextLines& textLines() const { return textLines_; }
    // How the lines changed up to the last RenderCueList since the one
    // before it.
    const CueTextLines::Changes& textChanges() const { return textChanges_; }
    // Counts the renderings; the first is 1.
    uint64_t renderingSerial() const { return renderingSerial_; }

    // What a rendering of the list as it is now would show it with.
    RenderContext CurrentRenderContext() const;

    // "<file>[*] - MarkerSmith 1.7".
    std::string TitleText() const;

private:
    void Record(CueChange change);
    void PushStep(ListStep step);
    // The title and the Undo and Redo entries follow the history.
    void HistoryMoved();
    // Tells the text's lines what changed.
    void NoteForRendering(const CueChange& change);

    UiPort& ui_;
    // The notes of the command under way that the status line still has to carry.
    std::vector<std::string> notes_;
    std::vector<CueChange> stepChanges_;
    // The cue selected when the step under way made its first change.
    int32_t rowBeforeStep_ = -1;
    ListHistory history_;
    WorkingState state_;
    bool keepSelection_ = false;
    // Reads state_'s list, so it comes after it.
    CueTextLines textLines_;
    // A change of the whole list leaves the lines to be counted afresh.
    bool linesOutdated_ = false;
    CueTextLines::Changes textChanges_;
    uint64_t renderingSerial_ = 0;
};

}  // namespace ms
