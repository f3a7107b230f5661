#pragma once
// The whole program below the window: the working state and every command,
// bound together, with the start-up and shut-down steps. A window (or a
// headless front end) owns one and is its UiPort.

#include <string>
#include <vector>

#include "app/audio_file_commands.h"
#include "app/cue_edit_commands.h"
#include "app/cue_exchange_commands.h"
#include "app/cue_generation_commands.h"
#include "app/cue_list_file_commands.h"
#include "app/cue_sheet_commands.h"
#include "app/display_format_commands.h"
#include "app/external_program_commands.h"
#include "app/file_dispatch.h"
#include "app/player_commands.h"
#include "app/settings_commands.h"
#include "app/settings_dialog_commands.h"
#include "app/wav_cue_commands.h"
#include "app/workspace.h"

namespace ms {

class Program {
public:
    explicit Program(UiPort& ui);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the settings from `iniPath`, which later saves use as well.
    void Start(const std::string& iniPath);
    // The close request: true when the list may be discarded; the settings
    // are then saved if autosave is on.
    bool MayClose();

    const std::string& SettingsPath() const { return iniPath_; }

    Workspace workspace;
    WavCueCommands wavCues;
    CueListFileCommands cueListFile;
    CueSheetCommands cueSheet;
    CueExchangeCommands exchange;
    SettingsCommands settings;
    AudioFileCommands audioFile;
    FileDispatch dispatch;
    CueGenerationCommands generation;
    PlayerCommands player;
    SettingsDialogCommands settingsDialog;
    ExternalProgramCommands externalPrograms;
    DisplayFormatCommands displayFormat;
    CueEditCommands editing;

private:
    std::string iniPath_;
};

}  // namespace ms
