#pragma once
// "Import cues from..." and "Export cues as...": the list read from, or written as, any of the
// exchange formats, through the same readers and writers as marksmith-cli.

#include <string>

#include "app/workspace.h"
#include "files/list_format.h"

namespace ms {

class CueExchangeCommands {
public:
    explicit CueExchangeCommands(Workspace& workspace) : ws_(workspace) {}

    // Asks for a list file; it replaces the list (after the discard question) or, with the
    // dialog's check box, is added to it. One undo step either way.
    void ImportCues();
    // A dropped or named file: replaces the list, after the discard question.
    void ImportCuesFrom(const std::string& path);
    // Asks for a file name and a format and writes the list in it.
    void ExportCues();

private:
    void ImportChosen(const FileChoice& choice);
    void Import(const std::string& path, ListFormat format, bool addToList);

    Workspace& ws_;
    std::string lastFile_;
};

}  // namespace ms
