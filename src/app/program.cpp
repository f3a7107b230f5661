#include "app/program.h"

#include "riff/wav_header.h"

namespace ms {
namespace {

CueSheetAudioInfo ProbeWavFile(const std::string& path)
{
    const AudioFileInfo info = ReadAudioFileInfo(path);
    if (!info.Playable) return {};
    return {info.FrameCount, info.SampleRate};
}

}  // namespace

Program::Program(UiPort& ui)
    : workspace(ui),
      wavCues(workspace),
      cueListFile(workspace),
      cueSheet(workspace, ProbeWavFile),
      settings(workspace),
      audioFile(workspace),
      dispatch(workspace, audioFile, wavCues, cueListFile, cueSheet)
{
}

void Program::Start(const std::string& iniPath)
{
    iniPath_ = iniPath;
    settings.LoadSettings(iniPath_);
}

bool Program::MayClose()
{
    if (!workspace.ConfirmDiscardChanges()) return false;
    if (!iniPath_.empty()) settings.SaveSettingsOnExit(iniPath_);
    return true;
}

}  // namespace ms
