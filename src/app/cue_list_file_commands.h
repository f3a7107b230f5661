#pragma once
// Saving the cue list to a cue list file (.clt) and loading one.

#include <optional>
#include <string>
#include <vector>

#include "app/workspace.h"
#include "files/cue_list_file.h"

namespace ms {

class CueListFileCommands {
public:
    explicit CueListFileCommands(Workspace& ws) : ws_(ws) {}

    // Writes the whole list. Quiet: beside the selected audio file, under its
    // name with ".clt", without a dialog (the dialog is shown when no audio
    // file is selected). An empty list writes nothing.
    void SaveCueListFile(bool quiet);
    // Replaces the list by the cues of a cue list file; an empty path asks
    // for the file.
    void LoadCueListFile(const std::string& path);

private:
    std::optional<std::string> ChooseSaveName(bool quiet);
    // The owner prefix for the file's labels; nothing when the person
    // abandons the load.
    std::optional<std::string> FilePrefix(const std::string& prefixInFile);
    std::vector<CUEARRAY> StoreCues(CueListFileContent& content, const std::string& prefix);

    Workspace& ws_;
};

}  // namespace ms
