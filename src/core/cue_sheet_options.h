#pragma once
// How the person wants cue sheets written: kept in the settings file, shown and
// changed in the save-cue-sheet dialog, given to `export --to cue`, read by the
// sheet writer. One record for all of them, so a new option is one field and
// one settings key.

#include <string>

namespace ms {

// CD-Text (TITLE, PERFORMER) in UTF-8 for programs that read the sheet, or in
// ISO 8859-1 for burning, since CD-Text on the disc is Latin-1.
inline constexpr const char* kCueSheetEncodingUtf8 = "UTF-8";
inline constexpr const char* kCueSheetEncodingLatin1 = "Latin-1";

struct CueSheetOptions {
    bool AbsolutePath = false;
    bool IncludeCDText = true;
    bool UseCueNotesAsTrackPerformer = true;
    bool IfCueNoteEmptyUseAlbumPerformer = true;
    bool InsertGaps = false;
    bool GapIsPreGap = true;
    // Times in seconds as the person typed them ("2", "1,5"); the writer
    // reads one that is not a number as 0.
    std::string GapTime = "2";
    // When set, GapOnly and GapFirst choose which tracks get the gap:
    // only the first/last track, or every track except it.
    bool GapOnlyExceptForFirstLastTrack = false;
    bool GapOnly = true;
    bool GapFirst = true;
    bool AddOffset = false;
    std::string OffsetTime = "0";
    // An index cue at most this long before a track becomes its INDEX 00.
    std::string Index0Time = "10";
    bool Index0 = true;
    // kCueSheetEncodingUtf8 or kCueSheetEncodingLatin1.
    std::string TextEncoding = kCueSheetEncodingUtf8;

    bool operator==(const CueSheetOptions&) const = default;
};

}  // namespace ms
