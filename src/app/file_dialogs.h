/*
 * Keeps the titles, filters and default extensions of the file dialogs in one place, so that
 * commands asking for the same kind of file ask alike. Each function fills a request by position,
 * so the values must follow the member order of FileDialogRequest.
 */
#pragma once
// The file dialogs of the audio file, cue list file and cue sheet commands.

#include <string>

#include "app/ui_port.h"

namespace ms {

inline constexpr const char* kAudioFileFilter = "WAV & WavPack Files (*.wav; *.wv)|*.wav;*.wv|All Files (*.*)|*.*";
// "*.cue" stands here and in the cue sheet filter, so the extension alone does not tell the two
// formats apart.
inline constexpr const char* kCueListFileFilter =
    "Cue List files (*.clt)|*.clt|Old Cue List files (*.cue)|*.cue|All files (*.*)|*.*";
inline constexpr const char* kCueSheetFilter = "Cue Sheets (*.cue)|*.cue|All files (*.*)|*.*";

inline FileDialogRequest AudioFileOpenDialog(const std::string& proposedName)
{
    return {"Select WAV file...", kAudioFileFilter, "wav", proposedName, false, ""};
}

inline FileDialogRequest CueListOpenDialog(const std::string& proposedName)
{
    return {"Load Cue List file...", kCueListFileFilter, "clt", proposedName, false, ""};
}

inline FileDialogRequest CueListSaveDialog(const std::string& proposedName)
{
    // The fifth value is true in both save requests and false in the open ones.
    return {"Save Cue List file...", kCueListFileFilter, "clt", proposedName, true, ""};
}

inline FileDialogRequest CueSheetOpenDialog(const std::string& proposedName)
{
    return {"Load Cue Sheet...", kCueSheetFilter, "cue", proposedName, false, ""};
}

inline FileDialogRequest CueSheetSaveDialog(const std::string& proposedName)
{
    return {"Save Cue Sheet...", kCueSheetFilter, "cue", proposedName, true, ""};
}

}  // namespace ms
