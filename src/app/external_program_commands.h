#pragma once
// Handing files to other programs: the saved cue sheet to the burning
// program, the selected audio file to one of the ten external applications.

#include <string>

#include "app/settings_dialog_commands.h"
#include "app/workspace.h"

namespace ms {

// The digit a slot is shown with: slots 0..8 are "1".."9", slot 9 is "0".
char SlotDigit(int slot);
// The slot's name, or else its program's file name without folder and
// extension (empty for an empty path).
std::string ExternalApplicationDisplayName(const ExternalApplication& application);
// "&<digit> <display name>", the caption of the slot's menu items.
std::string ExternalApplicationCaption(int slot, const ExternalApplication& application);

class ExternalProgramCommands {
public:
    ExternalProgramCommands(Workspace& ws, SettingsDialogCommands& settingsDialog)
        : ws_(ws), settingsDialog_(settingsDialog)
    {
    }

    // Shows the burn dialog for the sheet at `sheetPath`; on OK keeps the
    // program and template in the settings and starts the program.
    void LaunchBurner(const std::string& sheetPath);

    // Makes `slot` (0..9) the selected external application.
    void SelectExternalApplication(int slot);
    // Starts the selected slot's program on the audio file; an unconfigured
    // slot asks whether to configure it first. Nothing without an audio file.
    void StartExternalApplication();

private:
    // Starts `program`; a failure is noted in the status line.
    void Start(const std::string& program, const std::string& argumentTemplate, const std::string& file);

    Workspace& ws_;
    SettingsDialogCommands& settingsDialog_;
};

}  // namespace ms
