#include "cli/wav_session.h"

#include <limits>

namespace ms::cli {

WavSession::WavSession(ConsoleUi& consoleUi, const Settings& settings)
    : ui(consoleUi), ws(consoleUi), wav(ws), audio(ws), generation(ws)
{
    state().settings = settings;
    state().MaxCues = std::numeric_limits<int32_t>::max();
    wav.SetStoodForCues(StoodForCues::Forget);
}

void WavSession::Select(const std::string& fileName)
{
    audio.SelectAudioFile(fileName);
}

bool WavSession::ReadCues(const std::string& fileName)
{
    const std::unique_ptr<FileByteSource> opened = audio.SelectAndOpen(fileName);
    // A journal that could not be undone has been reported by the selection; the read would only
    // report it again.
    if (ui.ErrorShown()) return false;
    if (wav.ReadWavCues(fileName, 0, false, JournalCheck::DoneBySelection, opened.get()) < 0) return false;
    ws.SortCueList();
    ws.SetListSampleRate(static_cast<int32_t>(state().WavFormat.SamplesPerSec));
    return !ui.ErrorShown();
}

bool WavSession::ReplaceCues(const std::string& fileName)
{
    return wav.WriteWavCues(fileName, false, FileCues::Drop) >= 0 && !ui.ErrorShown();
}

}  // namespace ms::cli
