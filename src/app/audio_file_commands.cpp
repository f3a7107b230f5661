#include "app/audio_file_commands.h"

#include "app/file_dialogs.h"
#include "app/interrupted_writes.h"
#include "app/recent_files.h"
#include "core/album_texts.h"
#include "core/text_util.h"
#include "riff/wav_header.h"

namespace ms {

bool AudioFileCommands::SelectAudioFile(const std::string& fileName)
{
    std::string name = fileName;
    if (name.empty()) {
        auto chosen = ws_.ui().AskOpenFileName(AudioFileOpenDialog(lastDialogName_));
        if (!chosen) return false;
        name = *chosen;
    }
    lastDialogName_ = name;
    Select(name, [&] { return ReadAudioFileInfo(name); });
    return true;
}

std::unique_ptr<FileByteSource> AudioFileCommands::SelectAndOpen(const std::string& fileName)
{
    std::unique_ptr<FileByteSource> opened;
    Select(fileName, [&] {
        opened = std::make_unique<FileByteSource>(fileName);
        return ReadAudioFileInfo(*opened);
    });
    return opened;
}

void AudioFileCommands::Select(const std::string& name, const std::function<AudioFileInfo()>& probe)
{
    WorkingState& state = ws_.state();
    const bool anotherFile = name != state.AudioFileName;
    state.AudioFileName = name;
    // Nothing done to the list before may be undone into this file's context.
    if (anotherFile) ws_.StartFileHistory();
    // The list stands for no cue of another file until it is read from that file.
    if (const CueListBase* base = state.List.Base(); base && base->FileName != name) ws_.SetListBase(nullptr);
    const InterruptedWrite interrupted = UndoInterruptedWrite(ws_, name, UnnamedJournal::Leave);
    const AudioFileInfo info = probe();
    state.AudioPlayable = info.Playable;
    state.AudioFrameCount = info.FrameCount;
    state.AudioFileRate = info.SampleRate;
    state.CueSheetAudioFile = name;
    AddRecentFile(state.settings.RecentFiles, name);
    DerivePerformerAndTitle(name, state.CdPerformer, state.CdTitle);

    std::string selected = "Audio file '" + FileNameOnly(name) + "' has been selected";
    // The list shown over this file may be another file's: say how to get this one's.
    if (state.CueCount() > 0 && state.List.Base() == nullptr) selected += kReadOwnCuesHint;
    ws_.ShowStatus(selected);
    if (interrupted == InterruptedWrite::Undone) ws_.ShowStatus(InterruptedWriteUndoneText(name));
    ws_.RenderCueList();
}

}  // namespace ms
