/*
 * Carries changes of the cue list from the commands to the text lines, the views and the history.
 * Each named change goes through Record, which collects it until FinishStep or FinishUneditedStep
 * hands the collection to the history as one action; RenderCueList then refreshes the views. Undo
 * and Redo bypass Record and run a step's changes backwards through RevertStep, so that they are
 * not collected as new edits.
 */
#include "app/workspace.h"

#include <utility>

#include "core/text_util.h"

namespace ms {

namespace {

// RenderCueList compares this with the context the lines were last counted with. Whatever the text
// shows besides the cues has to be set here, or a change of it would leave the old lines standing.
RenderContext ContextOf(const WorkingState& state)
{
    RenderContext context;
    context.ListSampleRate = state.ListSampleRate();
    context.CodePage = state.ListCodePage();
    // "%p" counts the frames of the file that is played, when there is one.
    context.SampleRateR = state.AudioPlayable ? state.AudioFileRate : state.ListSampleRate();
    context.Format = state.settings.ActiveDisplayFormat;
    context.CueSheetAudioFile = state.CueSheetAudioFile;
    context.CdPerformer = state.CdPerformer;
    context.CdTitle = state.CdTitle;
    return context;
}

// "5 Cues have been loaded from 'a.wav'. The WAV file ends ..."
std::string WithNotes(std::string text, const std::vector<std::string>& notes)
{
    for (const std::string& note : notes) {
        // "Saved" and "Saved." both go on as "Saved. <note>"; a note with nothing before it gets
        // no separator.
        if (!text.empty()) text += text.back() == '.' ? " " : ". ";
        text += note;
    }
    return text;
}

}  // namespace

Workspace::Workspace(UiPort& ui) : ui_(ui)
{
    textLines_.Reset(state_.CueArray(), ContextOf(state_));
    textLines_.TakeChanges();
}

MessageAnswer Workspace::Show(const UserMessage& message, MessageButtons buttons)
{
    notes_.clear();
    return ui_.ShowMessage(message, buttons);
}

void Workspace::ShowStatus(const std::string& text)
{
    ui_.ShowStatus(WithNotes(text, notes_));
    notes_.clear();
}

void Workspace::Note(const std::string& text)
{
    // A note the window has taken itself is not kept. Otherwise the whole collection is shown
    // again, so that a second note does not hide the first.
    if (ui_.ShowNote(text)) return;
    notes_.push_back(text);
    ui_.ShowStatus(WithNotes({}, notes_));
}

bool Workspace::CheckCueCapacity(int32_t index)
{
    // Indexes count from 0: with MaxCues at 1000, index 999 passes and 1000 is refused.
    if (index < state_.MaxCues) return true;
    Show(ErrorMessage(StrPrintf("Maximum number of Cues (%d) reached - can't proceed!", state_.MaxCues)));
    return false;
}

bool Workspace::ConfirmDiscardChanges()
{
    if (!CueListEdited()) return true;
    const UserMessage question{"You have edited the Cue List. Discard the changes?", "Warning", MessageIcon::Warning};
    if (Show(question, MessageButtons::YesNo) != MessageAnswer::Yes) return false;
    // The history lets go of the edits before the title is built, because TitleText asks it
    // whether to set the star.
    history_.EditsDiscarded();
    ui_.SetTitle(TitleText());
    return true;
}

void Workspace::CueListSaved()
{
    history_.Saved();
    HistoryMoved();
}

void Workspace::StartFileHistory()
{
    history_.StartAnew(state_.CueArray().empty());
    HistoryMoved();
}

void Workspace::HistoryMoved()
{
    ui_.SetTitle(TitleText());
    ui_.HistoryChanged();
}

std::string Workspace::TitleText() const
{
    return FileNameOnly(state_.AudioFileName) + (CueListEdited() ? "*" : "") + " - " + kBaseCaption;
}

void Workspace::SortCueList()
{
    if (state_.CueCount() < 2) return;
    // A passing word, not the command's outcome: the notes wait for the status line the command ends with.
    ui_.ShowStatus("Sorting the cue list, please wait...");
    ui_.SetBusy(true);
    // Lets the wait message appear before the sort occupies the thread.
    ui_.ProcessPendingEvents();
    Record(state_.List.Sort());
    ui_.SetBusy(false);
}

void Workspace::NoteForRendering(const CueChange& change)
{
    // Counts that no longer fit the list wait for the next rendering.
    if (linesOutdated_) return;
    switch (change.kind) {
    case CueChange::Kind::Insert: textLines_.Inserted(change.index); break;
    case CueChange::Kind::Remove: textLines_.Removed(change.index, change.cue); break;
    case CueChange::Kind::Update: textLines_.Changed(change.index, change.cue); break;
    default: linesOutdated_ = true; break;
    }
}

// The list has already made the change when it arrives here, so lines and views read the new
// content. The selected row is taken before the views hear of the step's first change, since they
// may move the selection.
void Workspace::Record(CueChange change)
{
    if (stepChanges_.empty()) rowBeforeStep_ = ui_.SelectedCue();
    NoteForRendering(change);
    ui_.CueListChanged(change);
    stepChanges_.push_back(std::move(change));
}

void Workspace::InsertCue(int32_t index, CUEARRAY cue)
{
    Record(state_.List.Insert(index, std::move(cue)));
}

void Workspace::RemoveCue(int32_t index)
{
    Record(state_.List.Remove(index));
}

void Workspace::ChangeCue(int32_t index, CUEARRAY cue)
{
    Record(state_.List.ChangeCue(index, std::move(cue)));
}

void Workspace::ReplaceCueList(std::vector<CUEARRAY> cues, uint16_t codePage, std::shared_ptr<const CueListBase> base)
{
    // List and code page are two changes of one step; undoing it puts the code page back first,
    // then the cues.
    Record(state_.List.ReplaceAll(std::move(cues), std::move(base)));
    if (codePage != state_.ListCodePage()) Record(state_.List.SetCodePage(codePage));
}

void Workspace::SetListSampleRate(int32_t rate)
{
    if (rate != state_.ListSampleRate()) Record(state_.List.SetSampleRate(rate));
}

void Workspace::ShiftCues(int64_t offset)
{
    Record(state_.List.Shift(offset));
}

void Workspace::FinishStep(std::string name, StepMerge merge)
{
    // The exchange leaves the collection empty, which makes the next Record begin a new step and
    // read the selected row again.
    if (!stepChanges_.empty()) PushStep({std::move(name), std::exchange(stepChanges_, {}), merge, false});
}

void Workspace::FinishUneditedStep(std::string name)
{
    if (!stepChanges_.empty()) PushStep({std::move(name), std::exchange(stepChanges_, {}), {}, true});
}

void Workspace::PushStep(ListStep step)
{
    history_.Push(std::move(step), rowBeforeStep_, ui_.SelectedCue());
    HistoryMoved();
}

void Workspace::Undo()
{
    // An edit still open in the window enters the list first, so that the history moves from what
    // the person sees.
    ui_.StorePendingEdits();
    const auto row = history_.Undo([this](ListStep step) { return RevertStep(std::move(step)); });
    if (!row) return;
    ui_.SelectCue(*row);
    HistoryMoved();
    RenderCueList(true);
}

void Workspace::Redo()
{
    ui_.StorePendingEdits();
    const auto row = history_.Redo([this](ListStep step) { return RevertStep(std::move(step)); });
    if (!row) return;
    ui_.SelectCue(*row);
    HistoryMoved();
    RenderCueList(true);
}

// Works from the last change to the first, because later indexes count on earlier changes: after
// an insert at 2 and an edit of cue 2, the edit goes back before the cue is removed. The returned
// step holds the opposites in the order they were made, so passing it in again restores the first
// state.
ListStep Workspace::RevertStep(ListStep step)
{
    ListStep back{step.name, {}, step.merge};
    back.changes.reserve(step.changes.size());
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        back.changes.push_back(state_.List.Revert(std::move(*change)));
        NoteForRendering(back.changes.back());
        ui_.CueListChanged(back.changes.back());
    }
    return back;
}


RenderContext Workspace::CurrentRenderContext() const
{
    return ContextOf(state_);
}

void Workspace::RenderCueList(bool keepSelection)
{
    keepSelection_ = keepSelection;
    ui_.SetTitle(TitleText());
    RenderContext context = ContextOf(state_);
    // Single edits have already been followed line by line; a full count is needed only after a
    // wider change or in another context.
    if (linesOutdated_ || !(context == textLines_.Context())) textLines_.Reset(state_.CueArray(), std::move(context));
    linesOutdated_ = false;
    textChanges_ = textLines_.TakeChanges();
    ++renderingSerial_;
    // Comes last: the views may ask for the selection rule, the line changes and the serial set
    // above.
    ui_.RefreshViews();
}

}  // namespace ms
