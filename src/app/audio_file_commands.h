#pragma once
// Choosing the audio file the list is read from, written to and played.

#include <functional>
#include <memory>
#include <string>

#include "app/workspace.h"
#include "riff/byte_source.h"
#include "riff/wav_header.h"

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
    // The same for a batch run that reads the file's cues at once: the file opened after the look
    // for an interrupted write, through which its length and rate were learnt, is handed on to the
    // read, so each file is opened once.
    std::unique_ptr<FileByteSource> SelectAndOpen(const std::string& fileName);

private:
    // Makes `name` the selected file; `probe` learns its length and rate once any interrupted
    // write to it has been undone.
    void Select(const std::string& name, const std::function<AudioFileInfo()>& probe);

    Workspace& ws_;
    std::string lastDialogName_;
};

}  // namespace ms
