#pragma once
// What the save-cue-sheet dialog shows and hands back: the cue sheet options
// as the settings keep them (times as typed), the audio file the sheet
// names, its file tag and the album texts.

#include <string>

namespace ms {

inline constexpr const char* kCueSheetEncodingUtf8 = "UTF-8";
inline constexpr const char* kCueSheetEncodingLatin1 = "Latin-1";

struct CueSheetDialogValues {
    bool AbsolutePath = false;
    bool IncludeCDText = true;
    bool UseCueNotesAsTrackPerformer = true;
    bool IfCueNoteEmptyUseAlbumPerformer = true;
    bool InsertGaps = false;
    bool GapIsPreGap = true;
    std::string GapTime;
    bool GapOnlyExceptForFirstLastTrack = false;
    bool GapOnly = true;
    bool GapFirst = true;
    bool AddOffset = false;
    std::string OffsetTime;
    std::string Index0Time;
    bool Index0 = true;
    // "UTF-8" or "Latin-1" (kCueSheetEncodingLatin1).
    std::string TextEncoding = "UTF-8";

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
