#pragma once
// Choosing the audio file the list is read from, written to and played.

#include <string>

#include "app/workspace.h"

namespace ms {

inline constexpr const char* kReadOwnCuesHint = " - the list is kept; Ctrl+R reads the file's own cues";

class AudioFileCommands {
public:
    explicit AudioFileCommands(Workspace& ws) : ws_(ws) {}

    // Makes `fileName` the selected audio file (an empty name asks for one).
    // Learns its length and rate without any message, so an unplayable file
    // is still selected. The cue list itself is not touched; when it holds
    // cues, the status line says how to read the file's own. False when the
    // person cancelled the dialog.
    bool SelectAudioFile(const std::string& fileName);

private:
    Workspace& ws_;
    std::string lastDialogName_;
};

}  // namespace ms
