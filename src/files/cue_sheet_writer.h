#pragma once
// The CD cue sheet as this program writes it: one FILE, a TRACK for every
// cue that is not an index cue (and for the first cue whatever its type), an
// INDEX line for every cue, with optional CD-Text, gaps, a time offset and
// INDEX 00 taken from an index cue shortly before a track. Lines end in CR LF.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cue.h"

namespace ms {

// How the CD-Text (TITLE, PERFORMER) of a sheet is written: UTF-8 for programs that read it, or
// ISO 8859-1 for burning, since CD-Text on the disc is Latin-1.
enum class CueSheetTextEncoding { Utf8, Latin1 };

struct CueSheetOptions {
    CueSheetTextEncoding TextEncoding = CueSheetTextEncoding::Utf8;
    // The code page the cues' texts were read in (0: the bytes decide), so they are decoded as shown.
    uint16_t SourceCodePage = 0;
    bool AbsolutePath = false;
    bool IncludeCDText = true;
    bool UseCueNotesAsTrackPerformer = true;
    bool IfCueNoteEmptyUseAlbumPerformer = true;
    bool InsertGaps = false;
    bool GapIsPreGap = true;
    long double GapSeconds = 0;
    // When set, GapOnly and GapFirst choose which tracks get the gap:
    // only the first/last track, or every track except it.
    bool GapOnlyExceptForFirstLastTrack = false;
    bool GapOnly = true;
    bool GapFirst = true;
    bool AddOffset = false;
    long double OffsetSeconds = 0;
    bool Index0 = true;
    long double Index0WindowSeconds = 10;
};

struct CueSheetAlbum {
    std::string AudioFile;  // as the FILE line should name it with absolute paths on
    std::string FileTag = "WAVE";
    std::string CdPerformer;
    std::string CdTitle;
};

// A CD holds at most this many tracks; readers and burners refuse a sheet
// with more.
inline constexpr int kMaxCdTracks = 99;

// The tracks a sheet of these cues has: one for every cue that is not an
// index cue, and one for the first cue whatever its type.
int CountCueSheetTracks(const std::vector<CUEARRAY>& cues);
// True when the cue at `index` opens a track of the sheet, by that rule.
bool OpensCueSheetTrack(const std::vector<CUEARRAY>& cues, size_t index);

struct CueSheetText {
    std::vector<std::string> Lines;  // without line ends
    // INDEX times below zero (cues moved before the start by an offset),
    // written as 00:00:00: no reader accepts a negative time.
    int TimesMovedToStart = 0;
};

// The sheet of these cues. `sampleRate` must be above 0.
CueSheetText ComposeCueSheet(const std::vector<CUEARRAY>& cues, int32_t sampleRate, const CueSheetAlbum& album,
                             const CueSheetOptions& options);

// The lines alone.
std::vector<std::string> BuildCueSheetLines(const std::vector<CUEARRAY>& cues, int32_t sampleRate,
                                            const CueSheetAlbum& album, const CueSheetOptions& options);

// The file's bytes: every line followed by CR LF.
std::string RenderCueSheet(const std::vector<CUEARRAY>& cues, int32_t sampleRate, const CueSheetAlbum& album,
                           const CueSheetOptions& options);
std::string CueSheetBytes(const std::vector<std::string>& lines);

}  // namespace ms
