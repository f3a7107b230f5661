#pragma once
// Files that reach the program from outside (command line, drops) are
// handled by their extension; command line switches run the batch commands.

#include <string>
#include <vector>

#include "app/audio_file_commands.h"
#include "app/cue_exchange_commands.h"
#include "app/cue_list_file_commands.h"
#include "app/cue_sheet_commands.h"
#include "app/wav_cue_commands.h"

namespace ms {

class FileDispatch {
public:
    FileDispatch(Workspace& ws, AudioFileCommands& audio, WavCueCommands& wav, CueListFileCommands& cueListFile,
                 CueSheetCommands& cueSheet, CueExchangeCommands& exchange)
        : ws_(ws), audio_(audio), wav_(wav), cueListFile_(cueListFile), cueSheet_(cueSheet), exchange_(exchange)
    {
    }

    // ".wav"/".wv" select the audio file, ".clt" loads a cue list file,
    // ".cue" a cue sheet; a label track (".txt"), ".csv" or ".json" is
    // imported; anything else is ignored without a message.
    void OpenFileByExtension(const std::string& fileName);

    // Works through the arguments (without the program name) in order. A
    // switch acts on what the arguments before it opened; one that cannot
    // act yet waits for a later argument. Returns true when "-x" asked for
    // the program to end after the arguments.
    bool ProcessCommandLine(const std::vector<std::string>& arguments);

    // Files dropped onto the window, each handled as if named on the
    // command line, in order.
    void OpenDroppedFiles(const std::vector<std::string>& fileNames);

private:
    struct PendingSwitches;
    void RunDueSwitches(PendingSwitches& pending);

    Workspace& ws_;
    AudioFileCommands& audio_;
    WavCueCommands& wav_;
    CueListFileCommands& cueListFile_;
    CueSheetCommands& cueSheet_;
    CueExchangeCommands& exchange_;
};

}  // namespace ms
