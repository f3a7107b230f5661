#include "app/workspace.h"

#include <utility>

#include "core/text_util.h"

namespace ms {

namespace {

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

}  // namespace

Workspace::Workspace(UiPort& ui) : ui_(ui)
{
    textLines_.Reset(state_.CueArray(), ContextOf(state_));
    textLines_.TakeChanges();
}

MessageAnswer Workspace::Show(const UserMessage& message, MessageButtons buttons)
{
    return ui_.ShowMessage(message, buttons);
}

bool Workspace::CheckCueCapacity(int32_t index)
{
    if (index < state_.MaxCues) return true;
    Show(ErrorMessage(StrPrintf("Maximum number of Cues (%d) reached - can't proceed!", state_.MaxCues)));
    return false;
}

bool Workspace::ConfirmDiscardChanges()
{
    if (state_.CueListEdited) {
        const UserMessage question{"You have edited the Cue List. Discard the changes?", "Warning",
                                   MessageIcon::Warning};
        // The edits are given up, not saved: the history keeps them as edits.
        if (Show(question, MessageButtons::YesNo) == MessageAnswer::Yes) {
            state_.CueListEdited = false;
            ui_.SetTitle(TitleText());
        }
    }
    return !state_.CueListEdited;
}

void Workspace::SetCueListEdited(bool edited)
{
    state_.CueListEdited = edited;
    ui_.SetTitle(TitleText());
    ui_.CueListEditedSet(edited);
}

std::string Workspace::TitleText() const
{
    return FileNameOnly(state_.AudioFileName) + (state_.CueListEdited ? "*" : "") + " - " + kBaseCaption;
}

void Workspace::SortCueList()
{
    if (state_.CueCount() < 2) return;
    ShowStatus("Sorting the cue list, please wait...");
    ui_.SetBusy(true);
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

void Workspace::Record(CueChange change)
{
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
    if (!stepChanges_.empty()) ui_.ListStepFinished({std::move(name), std::exchange(stepChanges_, {}), merge, false});
}

void Workspace::FinishUneditedStep(std::string name)
{
    if (!stepChanges_.empty()) ui_.ListStepFinished({std::move(name), std::exchange(stepChanges_, {}), {}, true});
}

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
    if (linesOutdated_ || !(context == textLines_.Context())) textLines_.Reset(state_.CueArray(), std::move(context));
    linesOutdated_ = false;
    textChanges_ = textLines_.TakeChanges();
    ++renderingSerial_;
    ui_.RefreshViews();
}

}  // namespace ms
