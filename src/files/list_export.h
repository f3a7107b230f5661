#pragma once
// A WAV file's cue list rendered in one of the exchange formats.

#include <string>

#include "files/cue_sheet_writer.h"
#include "files/list_format.h"
#include "files/listed_file.h"

namespace ms {

// What the formats need besides the cues: the owner prefix a cue list file records, and the cue
// sheet's options and album (its FILE line names `album.AudioFile`).
struct ExportSettings {
    std::string Prefix;
    CueSheetOptions SheetOptions;
    CueSheetAlbum Album;
};

std::string RenderListExport(ListFormat format, const ListedFile& file, const ExportSettings& settings);

}  // namespace ms
