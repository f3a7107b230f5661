/*
 * Moves cues between files on disk and the workspace's list. Both ways of importing meet in
 * ImportChosen, which settles the format, and then in Import, which reads and parses the file
 * before it changes the list, so an unreadable file leaves the cues as they were. Replacing takes
 * over the rate the parsed list reports, while adding converts the new cues to the rate of the
 * existing ones. Exporting gathers rate, end of audio and album texts from the same state and
 * renders them for a single write. The path last chosen in either dialog is kept for the next one.
 */
#include "app/cue_exchange_commands.h"

#include <algorithm>

#include "app/cue_exchange_formats.h"
#include "app/file_messages.h"
#include "app/file_retry.h"
#include "app/list_import.h"
#include "core/album_texts.h"
#include "core/frame_count.h"
#include "core/text_util.h"
#include "fileio/whole_file.h"
#include "files/cue_sheet_writer.h"
#include "files/list_export.h"
#include "files/path_text.h"
#include "riff/wav_cue_reader.h"

namespace ms {
namespace {

// A list without a rate is counted at the rate adding a first cue by hand would give it.
constexpr int32_t kRateWithoutFile = 44100;

UserMessage UnknownKindMessage(const std::string& path)
{
    return ErrorMessage(StrPrintf("Can't tell the kind of cue list of '%s' from its name.\nChoose its kind in the "
                                  "file dialog's list of file types.",
                                  FileNameOnly(path).c_str()));
}

UserMessage UnreadableListMessage(const std::string& path, const std::string& error)
{
    return ErrorMessage(StrPrintf("The cues of '%s' could not be read: %s", FileNameOnly(path).c_str(), error.c_str()));
}

// The sheet's texts as the save-cue-sheet command would write them.
CueSheetAlbum AlbumOf(const WorkingState& state)
{
    // Importing a list stores that list's own path as CueSheetAudioFile, which is why the
    // extension is turned into .wav below: "live.cue" gives "live.wav". An empty name is passed on
    // empty instead of gaining an extension.
    const std::string audioFile = state.AudioFileName.empty() ? state.CueSheetAudioFile : state.AudioFileName;
    return {audioFile.empty() ? audioFile : ReplaceExtension(audioFile, ".wav"), "WAVE", state.CdPerformer,
            state.CdTitle, state.ListCodePage()};
}

// Where the audio ends: the selected file's length, or without one the end of the last cue, so
// the last chapter never ends before it begins.
int64_t AudioEnd(const WorkingState& state)
{
    int64_t end = state.AudioFrameCount;
    // The sum is taken in 64 bits because two 32-bit values can pass 2^31. A cue reaching past the
    // file's length also moves the end: with 1000 frames of audio, a cue at 900 of length 300
    // gives 1200.
    for (const CUEARRAY& cue : state.CueArray()) end = std::max<int64_t>(end, int64_t{cue.Begin} + cue.Length);
    return end;
}

}  // namespace

void CueExchangeCommands::ImportCues()
{
    FileDialogRequest request{"Import cues from...", ExchangeFilter(ExchangeDirection::Import), "", lastFile_, false,
                              "Add to the list"};
    const auto choice = ws_.ui().AskFileChoice(request, FileDialogMode::Open);
    if (!choice) return;
    // Remembered before the import is tried, so the next dialog starts from this path even when
    // the file turns out unreadable. A cancelled dialog leaves the old path.
    lastFile_ = choice->path;
    ImportChosen(*choice);
}

void CueExchangeCommands::ImportCuesFrom(const std::string& path)
{
    // The index -1 matches no filter, so only the file's extension can name the format, and the
    // unchecked box means the list is replaced.
    ImportChosen({path, -1, false});
}

void CueExchangeCommands::ImportChosen(const FileChoice& choice)
{
    const auto format = ExchangeFormatOf(choice, ExchangeDirection::Import);
    if (!format) {
        ws_.Show(UnknownKindMessage(choice.path));
        return;
    }
    Import(choice.path, *format, choice.checked);
}

void CueExchangeCommands::Import(const std::string& path, ListFormat format, bool addToList)
{
    WorkingState& state = ws_.state();
    // Only replacing drops cues, so only replacing asks, and it does so before the file is read.
    if (!addToList && !ws_.ConfirmDiscardChanges()) return;
    const auto bytes = ReadFileWithRetry(ws_, path, "Can't open cue list '%s' for reading.");
    if (!bytes) return;

    // Times in seconds become frames of the audio file, and texts go in the code page it names;
    // added cues take the list's.
    const bool haveAudio = state.WavFormat.SamplesPerSec > 0;
    const int32_t audioRate = static_cast<int32_t>(state.WavFormat.SamplesPerSec);
    const int32_t listRate = state.ListSampleRate();
    // Adding to a list at 48000 gives 48000 even when the audio file runs at 44100. Replacing, or
    // adding to a list without a rate, takes the audio file's rate, and kRateWithoutFile when
    // there is none.
    const int32_t rate = addToList && listRate > 0 ? listRate : haveAudio ? audioRate : kRateWithoutFile;
    const uint16_t codePage = addToList || state.AudioFileName.empty() ? state.ListCodePage()
                                                                      : ReadWavCodePage(state.AudioFileName);
    const ImportSource source{path, *bytes, format, state.settings.UsePrefix ? std::optional(state.settings.Prefix)
                                                                             : std::nullopt};
    // The audio length must be counted at the same rate as the imported times, so 441000 frames at
    // 44100 are passed as 480000 when the rate is 48000. It is 0 when no audio format is known.
    const int64_t audioFrames = haveAudio ? ConvertFrameCount(state.AudioFrameCount, audioRate, rate) : 0;
    ImportedList list = ImportList(source, {rate, audioFrames, codePage}, state.settings);
    if (!list.Error.empty()) {
        ws_.Show(UnreadableListMessage(path, list.Error));
        return;
    }
    for (const std::string& note : list.Notes) ws_.Note(note);
    const std::string name = FileNameOnly(path);
    if (!addToList) {
        ws_.CheckCueCapacity(static_cast<int32_t>(list.Cues.size()));
        state.CueSheetAudioFile = path;
        DerivePerformerAndTitle(state.CueSheetAudioFile, state.CdPerformer, state.CdTitle);
        ws_.ReplaceCueList(std::move(list.Cues), list.CodePage);
        // The cues keep their numbers here, so the list has to take the rate they are counted at.
        // The adding branch does the reverse and converts the cues.
        ws_.SetListSampleRate(list.SampleRate);
        ws_.SortCueList();
        ws_.FinishUneditedStep("Import cues");
        ws_.ShowStatus(StrPrintf("%d Cues have been loaded from '%s'", state.CueCount(), name.c_str()));
    } else {
        // New cues go behind the existing ones in file order, and a single sort after the loop
        // puts them in place.
        const int32_t first = state.CueCount();
        int32_t added = 0;
        for (CUEARRAY& cue : list.Cues) {
            // Stops at the first cue that finds the list full. Those already inserted stay, and
            // `added` counts only them, so the status line reports what was really stored.
            if (!ws_.CheckCueCapacity(first + added)) break;
            // A parsed list can be counted at another rate than the one asked for: a begin of
            // 96000 at 48000 becomes 88200 at 44100. Begin and length both need converting, or the
            // cue's end would shift.
            cue.Begin = ConvertFrames(cue.Begin, list.SampleRate, rate);
            cue.Length = ConvertFrames(cue.Length, list.SampleRate, rate);
            ws_.InsertCue(first + added++, std::move(cue));
        }
        // A list that had no rate takes the one its new cues were just converted to. An existing
        // rate stays, since the older cues are counted at it.
        if (listRate <= 0) ws_.SetListSampleRate(rate);
        ws_.SortCueList();
        ws_.FinishStep("Import cues");
        ws_.ShowStatus(StrPrintf("%d Cues have been added from '%s'", added, name.c_str()));
    }
    ws_.RenderCueList();
}

void CueExchangeCommands::ExportCues()
{
    WorkingState& state = ws_.state();
    if (state.CueArray().empty()) return;
    // The extension is stripped from the proposal because the format is still open: "concert.wav"
    // is offered as "concert".
    const std::string proposed = ReplaceExtension(state.AudioFileName.empty() ? lastFile_ : state.AudioFileName, "");
    FileDialogRequest request{"Export cues as...", ExchangeFilter(ExchangeDirection::Export), "clt", proposed, true, ""};
    const auto choice = ws_.ui().AskFileChoice(request, FileDialogMode::Save);
    if (!choice) return;
    lastFile_ = choice->path;
    const auto format = ExchangeFormatOf(*choice, ExchangeDirection::Export);
    if (!format) {
        ws_.Show(UnknownKindMessage(choice->path));
        return;
    }
    // Only a cue sheet is bound by the CD's track limit, so the other formats skip this test. It
    // comes before the write, so a refused export leaves the chosen file untouched.
    if (const int tracks = CountCueSheetTracks(state.CueArray()); format == ListFormat::Cue && tracks > kMaxCdTracks) {
        ws_.Show(TooManyTracksMessage(tracks));
        return;
    }
    const int32_t rate = state.ListSampleRate() > 0 ? state.ListSampleRate() : kRateWithoutFile;
    const ListedFile file{choice->path, rate, AudioEnd(state), state.CueArray(), state.ListCodePage()};
    const ExportSettings settings{state.settings.Prefix, state.settings.CueSheet, AlbumOf(state)};
    const FileWriteResult written = WriteFileWhole(choice->path, RenderListExport(*format, file, settings));
    if (!written.ok()) {
        ws_.Show(CannotCreateMessage(choice->path, written.error));
        return;
    }
    ws_.ShowStatus(StrPrintf("%d Cues have been written to '%s'", state.CueCount(), FileNameOnly(choice->path).c_str()));
}

}  // namespace ms
