#pragma once
// Saving the cue list as a CD cue sheet and loading a cue sheet.

#include <functional>
#include <optional>
#include <string>

#include "app/audio_probe.h"
#include "app/workspace.h"
#include "files/cue_sheet_reader.h"

namespace ms {

struct SavedCueSheet {
    std::string SheetPath;
    // The person chose "Save && Burn": the caller hands the sheet on.
    bool BurnRequested = false;
};

// Hands a sheet just saved with "Save && Burn" to the burning program.
using BurnHandOff = std::function<void(const std::string& sheetPath)>;

class CueSheetCommands {
public:
    // `probeAudio` tells what an audio file named in a sheet holds.
    explicit CueSheetCommands(Workspace& ws, CueSheetAudioProbe probeAudio = ProbeAudioFile,
                              BurnHandOff burn = {})
        : ws_(ws), probeAudio_(std::move(probeAudio)), burn_(std::move(burn))
    {
    }

    // Writes the list as a cue sheet. Quiet: beside CueSheetAudioFile under
    // its name with ".cue", with the options in force and no dialog (the
    // dialogs are shown when no audio file is known). Nothing when the list
    // is empty, a dialog is cancelled or the file cannot be written. A sheet
    // saved with "Save && Burn" goes on to the burn hand-off.
    std::optional<SavedCueSheet> SaveCueSheet(bool quiet);
    // Replaces the list by the tracks and indexes of a cue sheet; an empty
    // path asks for the file.
    void LoadCueSheet(const std::string& path);

private:
    struct Destination {
        std::string sheetPath;
        std::string fileTag;
        bool burnRequested = false;
    };
    std::optional<Destination> AskDestination(const std::string& audioFile);
    // What a CD writer will refuse in a sheet of the list; empty when nothing.
    std::string SheetWarning() const;
    void TakeSheetContent(CueSheetContent& content, const std::string& sheetPath);

    Workspace& ws_;
    CueSheetAudioProbe probeAudio_;
    BurnHandOff burn_;
};

}  // namespace ms
