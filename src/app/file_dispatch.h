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

    // Selects the audio file (an empty name asks for one) and, when the
    // list is empty and ReadCuesOnOpen is on, reads its cues as "Read Cue
    // List" does. Never while the batch switches run.
    void OpenAudioFile(const std::string& fileName);

    // Works through the arguments (without the program name) in order. A
    // switch acts on what the arguments before it opened; one that cannot
    // act yet waits for a later argument. Returns true when "-x" asked for
    // the program to end after the arguments.
    bool ProcessCommandLine(const std::vector<std::string>& arguments);

    // The recent file at `index` (0 = the newest), opened as a drop would
    // open it; a file that is gone leaves the list, with a word on the
    // status line.
    void OpenRecentFile(size_t index);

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
    // Off while a command line with switches runs: batch runs read only with -r.
    bool readCuesOnOpen_ = true;
};

}  // namespace ms
