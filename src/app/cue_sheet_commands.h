#pragma once
// Saving the cue list as a CD cue sheet and loading a cue sheet.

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

class CueSheetCommands {
public:
    // `probeAudio` tells what an audio file named in a sheet holds.
    explicit CueSheetCommands(Workspace& ws, CueSheetAudioProbe probeAudio = ProbeAudioFile)
        : ws_(ws), probeAudio_(std::move(probeAudio))
    {
    }

    // Writes the list as a cue sheet. Quiet: beside CueSheetAudioFile under
    // its name with ".cue", with the options in force and no dialog (the
    // dialogs are shown when no audio file is known). Nothing when the list
    // is empty, a dialog is cancelled or the file cannot be written.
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
    void TakeSheetContent(CueSheetContent& content, const std::string& sheetPath);

    Workspace& ws_;
    CueSheetAudioProbe probeAudio_;
};

}  // namespace ms
