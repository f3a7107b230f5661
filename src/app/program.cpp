/*
 * Builds the working state with its command objects and runs the steps at start and close. The
 * workspace is made first and handed to every command object, so they act on one state. Until
 * Start has given a path, closing saves no settings.
 */
#include "app/program.h"

#include "app/audio_probe.h"

namespace ms {

// The callbacks look up externalPrograms and iniPath_ only when called, since both are built after
// the members that receive them.
Program::Program(UiPort& ui)
    : workspace(ui),
      wavCues(workspace),
      cueListFile(workspace),
      cueSheet(workspace, ProbeAudioFile,
               [this](const std::string& sheetPath) { externalPrograms.LaunchBurner(sheetPath); }),
      exchange(workspace),
      settings(workspace),
      audioFile(workspace),
      dispatch(workspace, audioFile, wavCues, cueListFile, cueSheet, exchange),
      generation(workspace),
      player(workspace),
      settingsDialog(
          workspace, settings, [this] { return player.WaveDevices(); }, [this] { return iniPath_; }),
      externalPrograms(workspace, settingsDialog),
      displayFormat(workspace),
      editing(workspace)
{
}

void Program::Start(const std::string& iniPath)
{
    iniPath_ = iniPath;
    settings.LoadSettings(iniPath_);
}

bool Program::MayClose()
{
    // A label typed and not yet stored is an edit the question must know of.
    workspace.ui().StorePendingEdits();
    if (!workspace.ConfirmDiscardChanges()) return false;
    if (!iniPath_.empty()) settings.SaveSettingsOnExit(iniPath_);
    return true;
}

}  // namespace ms
