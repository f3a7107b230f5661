#pragma once
// The file dialogs of the cue list file and cue sheet commands.

#include <string>

#include "app/ui_port.h"

namespace ms {

inline constexpr const char* kCueListFileFilter =
    "Cue List files (*.clt)|*.clt|Old Cue List files (*.cue)|*.cue|All files (*.*)|*.*";
inline constexpr const char* kCueSheetFilter = "Cue Sheets (*.cue)|*.cue|All files (*.*)|*.*";

inline FileDialogRequest CueListOpenDialog(const std::string& proposedName)
{
    return {"Load Cue List file...", kCueListFileFilter, "clt", proposedName, false};
}

inline FileDialogRequest CueListSaveDialog(const std::string& proposedName)
{
    return {"Save Cue List file...", kCueListFileFilter, "clt", proposedName, true};
}

inline FileDialogRequest CueSheetOpenDialog(const std::string& proposedName)
{
    return {"Load Cue Sheet...", kCueSheetFilter, "cue", proposedName, false};
}

inline FileDialogRequest CueSheetSaveDialog(const std::string& proposedName)
{
    return {"Save Cue Sheet...", kCueSheetFilter, "cue", proposedName, true};
}

}  // namespace ms
