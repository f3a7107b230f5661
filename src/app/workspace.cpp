#include "app/workspace.h"

#include "core/cue_sort.h"
#include "core/text_util.h"

namespace ms {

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
        if (Show(question, MessageButtons::YesNo) == MessageAnswer::Yes) SetCueListEdited(false);
    }
    return !state_.CueListEdited;
}

void Workspace::SetCueListEdited(bool edited)
{
    state_.CueListEdited = edited;
    ui_.SetTitle(TitleText());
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
    SortCues(state_.CueArray);
    ui_.SetBusy(false);
}

namespace {

RenderContext ContextOf(const WorkingState& state)
{
    RenderContext context;
    context.ListSampleRate = state.ListSampleRate;
    context.CodePage = state.ListCodePage;
    // "%p" counts the frames of the file that is played, when there is one.
    context.SampleRateR = state.AudioPlayable ? state.AudioFileRate : state.ListSampleRate;
    context.Format = state.settings.ActiveDisplayFormat;
    context.CueSheetAudioFile = state.CueSheetAudioFile;
    context.CdPerformer = state.CdPerformer;
    context.CdTitle = state.CdTitle;
    return context;
}

}  // namespace

void Workspace::RenderCueList(bool keepSelection)
{
    keepSelection_ = keepSelection;
    SetCueListEdited(state_.CueListEdited);
    rendering_ = std::make_shared<const CueListRendering>(ms::RenderCueList(state_.CueArray, ContextOf(state_)));
    ui_.RefreshViews();
}

}  // namespace ms
