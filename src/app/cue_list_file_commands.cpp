/*
 * Writes the cue list to a .clt file and replaces the list from one. Saving picks a name, renders
 * the whole list and marks it saved only after a successful write. Loading runs through the steps
 * that can fail or be abandoned first (choosing, confirming, reading, parsing, asking for a
 * prefix), so that stopping at one of them leaves the old cues in place. Only then does it replace
 * the list, sort it, set the rate and close the whole as one named step.
 */
#include "app/cue_list_file_commands.h"

#include <algorithm>

#include "app/file_dialogs.h"
#include "app/file_retry.h"
#include "app/recent_files.h"
#include "core/album_texts.h"
#include "core/cue_duplicates.h"
#include "core/text_util.h"
#include "files/path_text.h"

namespace ms {
namespace {

constexpr const char* kCannotWrite = "Can't open Cue List file '%s' for writing.";
constexpr const char* kCannotRead = "Can't open Cue List file '%s' for reading.";

const UserMessage kPrefixQuestion{
    "You have chosen to use prefixes in the Preferences\nmenu, but this Cue List file has no owner prefix.\n"
    "Do you wish to enter a prefix for this Cue List file?",
    "MarkerSmith", MessageIcon::Question};

}  // namespace

void CueListFileCommands::SaveCueListFile(bool quiet)
{
    WorkingState& state = ws_.state();
    if (state.CueArray().empty()) return;
    const auto path = ChooseSaveName(quiet);
    if (!path) return;

    const std::string bytes = RenderCueListFile(state.settings.Prefix, state.ListSampleRate(), state.CueArray());
    // A failed write leaves the old file and the edited mark as they were:
    // nothing has been saved, so nothing may claim it has.
    if (SaveFileWithRetry(ws_, *path, bytes, kCannotWrite) != SaveOutcome::Saved) return;
    ws_.CueListSaved();
    ws_.ShowStatus(StrPrintf("%d Cues have been written to '%s'", state.CueCount(), FileNameOnly(*path).c_str()));
}

std::optional<std::string> CueListFileCommands::ChooseSaveName(bool quiet)
{
    const WorkingState& state = ws_.state();
    // Quiet saving needs an audio file to name the list after: "take.wav" gives "take.clt".
    // Without one it falls through to the dialog.
    if (quiet && !state.AudioFileName.empty()) return ReplaceExtension(state.AudioFileName, ".clt");
    // The proposed name comes from the audio file, or else from the cue list file last chosen for
    // loading.
    const std::string& source = state.AudioFileName.empty() ? state.CueListDialogFileName : state.AudioFileName;
    return ws_.ui().AskSaveFileName(CueListSaveDialog(BaseNameOf(source)));
}

void CueListFileCommands::LoadCueListFile(const std::string& givenPath)
{
    WorkingState& state = ws_.state();
    // Seeded once from the settings and then kept between loads; FilePrefix dereferences it, so it
    // must hold a value before that call.
    if (!state.LastPrefix) state.LastPrefix = state.settings.Prefix;
    std::string path = givenPath;
    if (path.empty()) {
        const auto chosen = ws_.ui().AskOpenFileName(CueListOpenDialog(state.CueListDialogFileName));
        if (!chosen) return;
        path = *chosen;
    }
    // Remembered before the confirmation, so the next open dialog starts from this path even when
    // the load is abandoned.
    state.CueListDialogFileName = path;
    if (!ws_.ConfirmDiscardChanges()) return;

    const auto bytes = ReadFileWithRetry(ws_, path, kCannotRead);
    if (!bytes) return;
    CueListFileContent content = ParseCueListFile(*bytes);
    if (content.Error) {
        ws_.Show(*content.Error);
        return;
    }
    const auto prefix = FilePrefix(content.Prefix);
    if (!prefix) return;

    // Moves the cues out of `content`; its cut lines and sample rate stay usable below.
    std::vector<CUEARRAY> cues = StoreCues(content, *prefix);
    if (!content.CutLines.empty()) ws_.Note(CutLinesNote(FileNameOnly(path), content.CutLines));
    // This may be the path of the .clt itself; saving a cue sheet later turns such a name into the
    // .wav beside it.
    state.CueSheetAudioFile = path;
    DerivePerformerAndTitle(state.CueSheetAudioFile, state.CdPerformer, state.CdTitle);
    ws_.ReplaceCueList(std::move(cues));
    ws_.SortCueList();
    ws_.SetListSampleRate(content.SampleRate);
    ws_.FinishUneditedStep("Load Cue List file");
    AddRecentFile(state.settings.RecentFiles, path);
    ws_.ShowStatus(StrPrintf("%d Cues have been loaded from '%s'", state.CueCount(), FileNameOnly(path).c_str()));
    ws_.RenderCueList();
}

std::optional<std::string> CueListFileCommands::FilePrefix(const std::string& prefixInFile)
{
    WorkingState& state = ws_.state();
    std::string prefix = prefixInFile;
    // Asks until there is a prefix: an empty text typed under Yes brings the question back. No
    // goes on with an empty prefix, while cancelling either dialog abandons the load. With
    // prefixes switched off, the file's own prefix is returned unasked.
    while (state.settings.UsePrefix && prefix.empty()) {
        const MessageAnswer answer = ws_.Show(kPrefixQuestion, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::No) break;
        if (answer != MessageAnswer::Yes) return std::nullopt;
        auto typed = ws_.ui().AskPrefix(*state.LastPrefix);
        if (!typed) return std::nullopt;
        prefix = *typed;
        // Offered as the starting text the next time; `prefix` has its own copy, so the typed text
        // can be moved.
        state.LastPrefix = std::move(*typed);
    }
    return prefix;
}

// The records the list can hold, with owner marks applied and duplicates of
// earlier records dropped (a duplicate takes no room).
std::vector<CUEARRAY> CueListFileCommands::StoreCues(CueListFileContent& content, const std::string& prefix)
{
    const Settings& settings = ws_.state().settings;
    std::vector<CUEARRAY> cues;
    // A negative MaxCues is raised to 0 first, as the cast to size_t would turn it into a huge
    // reservation.
    cues.reserve(std::min<size_t>(content.Cues.size(), static_cast<size_t>(std::max(ws_.state().MaxCues, 0))));
    CueDuplicateFilter duplicates(cues);
    bool full = false;
    for (CUEARRAY& cue : content.Cues) {
        // Asked before the duplicate test, with the number kept so far. For three records of which
        // the second is a duplicate, the sizes asked about are 0, 1 and 1.
        if (!ws_.CheckCueCapacity(static_cast<int32_t>(cues.size()))) {
            full = true;
            break;
        }
        // The mark goes on before the comparison, so duplicates are judged by the cues as they
        // will be stored.
        if (settings.UsePrefix) ApplyOwnerPrefix(cue, prefix, kNoCodePage);
        if (settings.DeleteDuplicateCues && duplicates.IsDuplicate(cue)) continue;
        cues.push_back(std::move(cue));
        // The filter was built over `cues` while it was empty and has to be told after every push,
        // or it would miss this cue when judging later ones.
        duplicates.Added();
    }
    // A record cut short by the end of the file still asks for room first.
    if (!full && content.EndsInsideRecord) ws_.CheckCueCapacity(static_cast<int32_t>(cues.size()));
    return cues;
}

}  // namespace ms
