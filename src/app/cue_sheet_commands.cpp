/*
 * Saves the list as a cue sheet and loads one in its place. Saving settles the destination first,
 * quietly from the known file name or through two dialogs, and both ways update the audio file
 * name in the working state before the album data is taken from it. The sheet is then composed and
 * written, and only a written sheet reports its status and goes on to the burn hand-off. Loading
 * reads the sheet into a separate content object, takes it over into the working state, then sorts
 * and finishes the step. SheetWarning serves both the dialog and the status after saving.
 */
#include "app/cue_sheet_commands.h"

#include <cstring>

#include "app/cue_sheet_warnings.h"
#include "app/file_dialogs.h"
#include "app/file_messages.h"
#include "app/file_retry.h"
#include "app/recent_files.h"
#include "core/album_texts.h"
#include "core/frame_count.h"
#include "core/text_util.h"
#include "files/cue_sheet_checks.h"
#include "files/cue_sheet_writer.h"
#include "fileio/whole_file.h"
#include "files/path_text.h"
#include "files/text_lines.h"

namespace ms {
namespace {

// A sheet names a WAV or WavPack file; any other name (such as the cue list
// file the list came from) is taken to stand for the WAV file beside it.
std::string AudioFileForSheet(const std::string& cueSheetAudioFile)
{
    // Stays empty, so that no name is made up out of an extension alone.
    if (cueSheetAudioFile.empty()) return {};
    const std::string extension = ExtensionOf(cueSheetAudioFile);
    if (extension == ".wav" || extension == ".wv") return cueSheetAudioFile;
    // A list loaded from "set.clt" thus gives a sheet that names "set.wav".
    return ReplaceExtension(cueSheetAudioFile, ".wav");
}

}  // namespace

std::optional<SavedCueSheet> CueSheetCommands::SaveCueSheet(bool quiet)
{
    WorkingState& state = ws_.state();
    if (state.CueArray().empty()) return std::nullopt;
    // Checked before any dialog, so nobody fills in options for a sheet that would be refused.
    if (const int tracks = CountCueSheetTracks(state.CueArray()); tracks > kMaxCdTracks) {
        ws_.Show(TooManyTracksMessage(tracks));
        return std::nullopt;
    }
    const std::string audioFile = AudioFileForSheet(state.CueSheetAudioFile);

    // The quiet path keeps these defaults: the WAVE tag and no burning.
    Destination destination{"", "WAVE", false};
    if (quiet && !state.CueSheetAudioFile.empty()) {
        // The sheet path is taken from the name as it stood, and only then is the name changed to
        // the audio file: "set.clt" gives "set.cue" and leaves "set.wav" in the state.
        destination.sheetPath = ReplaceExtension(state.CueSheetAudioFile, ".cue");
        state.CueSheetAudioFile = audioFile;
    } else {
        auto chosen = AskDestination(audioFile);
        if (!chosen) return std::nullopt;
        destination = std::move(*chosen);
    }

    // A list always has a rate once it holds cues; 44100 is what adding the
    // first cue by hand would have given it.
    const int32_t rate = state.ListSampleRate() > 0 ? state.ListSampleRate() : 44100;
    // Has to come after the destination is settled, as AskDestination may have changed the file
    // name, the album texts and the options used here.
    const CueSheetAlbum album{state.CueSheetAudioFile, destination.fileTag, state.CdPerformer, state.CdTitle,
                              state.ListCodePage()};
    const CueSheetText sheet = ComposeCueSheet(state.CueArray(), rate, album, state.settings.CueSheet);
    const FileWriteResult written = WriteFileWhole(destination.sheetPath, CueSheetBytes(sheet.Lines));
    // A failed write returns before the status and the burn, but options confirmed in the dialog
    // remain in the state.
    if (!written.ok()) {
        ws_.Show(CannotCreateMessage(destination.sheetPath, written.error));
        return std::nullopt;
    }
    std::string status = StrPrintf("%d Cues have been written to '%s'", state.CueCount(),
                                   FileNameOnly(destination.sheetPath).c_str());
    if (sheet.TimesMovedToStart > 0)
        status += StrPrintf(" (%d before the start moved to 00:00:00)", sheet.TimesMovedToStart);
    // Worked out again rather than taken from the dialog, because the options may have been
    // changed there.
    if (const std::string warning = SheetWarning(); !warning.empty()) status += " - " + warning;
    if (CueSheetGapBelowZero(state.settings.CueSheet)) ws_.Note(NegativeGapNote(state.settings.CueSheet));
    ws_.ShowStatus(status);
    // An empty std::function throws when called, so a missing hand-off is skipped; the result
    // still tells the caller that burning was asked for.
    if (destination.burnRequested && burn_) burn_(destination.sheetPath);
    return SavedCueSheet{destination.sheetPath, destination.burnRequested};
}

// The length of the audio is known for the file selected and read.
std::string CueSheetCommands::SheetWarning() const
{
    const WorkingState& state = ws_.state();
    const int32_t rate = state.ListSampleRate() > 0 ? state.ListSampleRate() : 44100;
    // Cue positions count at the list's rate, so the length is converted to it: 480000 frames at
    // 48000 Hz become 441000 at 44100 Hz. 0 stands for an unknown length.
    const int64_t audioFrames = state.AudioPlayable && state.AudioFileRate > 0
                                    ? ConvertFrameCount(state.AudioFrameCount, state.AudioFileRate, rate)
                                    : 0;
    return CueSheetWarningText(state.CueArray(), rate, audioFrames, state.settings.CueSheet);
}

// The save-cue-sheet dialog, then the file dialog. Options the person
// confirmed stay in force even when the file dialog is cancelled.
std::optional<CueSheetCommands::Destination> CueSheetCommands::AskDestination(const std::string& audioFile)
{
    WorkingState& state = ws_.state();
    CueSheetDialogValues shown;
    shown.Options = state.settings.CueSheet;
    // An empty time shows as what it means: no gap, no offset, the usual INDEX 00 window.
    for (auto [time, meaning] : {std::pair{&shown.Options.GapTime, "0"}, {&shown.Options.OffsetTime, "0"},
                                 {&shown.Options.Index0Time, "10"}})
        if (time->empty()) *time = meaning;
    // The file tag and burn request are not filled in, so they start from their defaults each time
    // the dialog opens.
    shown.AudioFile = audioFile;
    shown.CdPerformer = state.CdPerformer;
    shown.CdTitle = state.CdTitle;
    // Judged by the options in force before the dialog, not by what is changed in it.
    shown.Warning = SheetWarning();
    const auto taken = ws_.ui().AskCueSheetOptions(shown);
    if (!taken) return std::nullopt;

    state.settings.CueSheet = taken->Options;
    state.CueSheetAudioFile = taken->AudioFile;
    state.CdPerformer = std::string(TrimBlanks(taken->CdPerformer));
    state.CdTitle = std::string(TrimBlanks(taken->CdTitle));

    // The extension is stripped from the audio file's name to propose a name for the sheet.
    const auto sheetPath = ws_.ui().AskSaveFileName(CueSheetSaveDialog(ReplaceExtension(state.CueSheetAudioFile, "")));
    if (!sheetPath) return std::nullopt;
    return Destination{*sheetPath, taken->FileTag, taken->BurnRequested};
}

void CueSheetCommands::LoadCueSheet(const std::string& givenPath)
{
    WorkingState& state = ws_.state();
    std::string path = givenPath;
    if (path.empty()) {
        const auto chosen = ws_.ui().AskOpenFileName(CueSheetOpenDialog(state.CueSheetDialogFileName));
        if (!chosen) return;
        path = *chosen;
    }
    state.CueSheetDialogFileName = path;
    if (!ws_.ConfirmDiscardChanges()) return;
    const auto bytes = ReadFileWithRetry(ws_, path, "Can't open Cue Sheet '%s' for reading.");
    if (!bytes) return;

    const CueSheetReadOptions options{path, state.MaxCues, state.settings.DeleteDuplicateCues, probeAudio_};
    CueSheetContent content = ReadCueSheet(*bytes, options);
    // The answer is not used: the reader has already stopped at its limit, and the load goes on
    // with what it returned.
    if (content.CapacityReached) ws_.CheckCueCapacity(static_cast<int32_t>(content.Cues.size()));
    // An error empties the list instead of keeping the old one, which the person has already
    // agreed to discard. The steps after the branches run either way, so the view and the step
    // history follow the empty list too; only a sheet that was read joins the recent files.
    if (content.Error) {
        ws_.Show(*content.Error);
        ws_.ReplaceCueList({});
    } else {
        TakeSheetContent(content, path);
        AddRecentFile(state.settings.RecentFiles, path);
    }
    ws_.SortCueList();
    ws_.FinishUneditedStep("Load Cue Sheet");
    ws_.ShowStatus(StrPrintf("%d Cues have been loaded from '%s'", state.CueCount(), FileNameOnly(path).c_str()));
    ws_.RenderCueList();
}

void CueSheetCommands::TakeSheetContent(CueSheetContent& content, const std::string& sheetPath)
{
    WorkingState& state = ws_.state();
    // Without a track the content has no rate of its own to offer, so the list keeps the one it
    // had.
    if (content.TrackSeen) ws_.SetListSampleRate(content.SampleRate);
    state.CueSheetAudioFile = sheetPath;
    // Derived from the sheet's path, so it has to run before the audio file name replaces that
    // path. The results are fallbacks: performer and title given in the sheet overwrite them
    // below, each on its own.
    DerivePerformerAndTitle(state.CueSheetAudioFile, state.CdPerformer, state.CdTitle);
    if (!content.FirstAudioFile.empty()) state.CueSheetAudioFile = content.FirstAudioFile;
    if (!content.AlbumPerformer.empty()) state.CdPerformer = content.AlbumPerformer;
    if (!content.AlbumTitle.empty()) state.CdTitle = content.AlbumTitle;
    ws_.ReplaceCueList(std::move(content.Cues));
}

}  // namespace ms
