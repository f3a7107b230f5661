#pragma once
// One WAV file's run of a command: a working state of its own, so nothing of one file (its list,
// its rate, an error) leaks into the next, with the settings of the run and no cap on the number
// of cues (memory is the limit). A session writes its file at most once, so it does not remember
// which of the file's cues its list stands for.

#include <cstdint>
#include <string>

#include "app/audio_file_commands.h"
#include "app/cue_generation_commands.h"
#include "app/wav_cue_commands.h"
#include "app/workspace.h"
#include "cli/console_ui.h"
#include "settings/settings.h"

namespace ms::cli {

class WavSession {
public:
    WavSession(ConsoleUi& ui, const Settings& settings);

    // Selects the file and reads its cues, sorted, as the window's Open then Read do (an
    // interrupted write is undone first). False after an error has been shown.
    bool ReadCues(const std::string& fileName);
    // Selects the file without reading its cues.
    void Select(const std::string& fileName);
    // Writes the list into the file in place of its cues; false after an error has been shown.
    bool ReplaceCues(const std::string& fileName);

    WorkingState& state() { return ws.state(); }

    ConsoleUi& ui;
    Workspace ws;
    WavCueCommands wav;
    AudioFileCommands audio;
    CueGenerationCommands generation;
};

}  // namespace ms::cli
