#pragma once
// What the save-cue-sheet dialog shows and hands back: the cue sheet options
// (times as typed), the audio file the sheet names, its file tag and the album
// texts.

#include <string>

#include "core/cue_sheet_options.h"

namespace ms {

struct CueSheetDialogValues {
    CueSheetOptions Options;

    // In: the full path of the audio file. Out: the file as entered,
    // completed with the folder of the path handed in.
    std::string AudioFile;
    std::string FileTag = "WAVE";
    std::string CdPerformer;
    std::string CdTitle;
    // Out: the person chose "Save && Burn".
    bool BurnRequested = false;
    // In: what a CD writer will refuse in the sheet; empty when nothing.
    std::string Warning;

    bool operator==(const CueSheetDialogValues&) const = default;
};

}  // namespace ms
