/*
 * Carries the cue sheet options between three forms: the stored settings, the dialog's fields and
 * the writer's options. Times stay text between settings and dialog, so what was typed comes back
 * unchanged, and become numbers only for the writer. The three functions share no state, but they
 * list the same options field by field, so a new option has to be added to each of them or it is
 * lost on the way.
 */
#include "app/cue_sheet_options.h"

#include "files/seconds_text.h"

namespace ms {
namespace {

// Replaces only an empty text. Something typed that is not a number is passed on as it is, so the
// dialog shows it again for correction.
std::string OrDefault(const std::string& text, const char* fallback)
{
    return text.empty() ? std::string(fallback) : text;
}

// A text that does not parse gives 0 instead of an error, so the writer's options can be built
// from whatever the settings hold.
long double SecondsOrZero(const std::string& text)
{
    return ParseSecondsText(text).value_or(0.0L);
}

}  // namespace

// Fills only what the settings know. The audio file, file tag, album texts and warning keep their
// defaults here and are the caller's to set.
CueSheetDialogValues DialogValuesFromSettings(const Settings& s)
{
    CueSheetDialogValues v;
    v.AbsolutePath = s.CueSheetAbsolutePath;
    v.IncludeCDText = s.CueSheetIncludeCDText;
    v.UseCueNotesAsTrackPerformer = s.CueSheetUseCueNotesAsTrackPerformer;
    v.IfCueNoteEmptyUseAlbumPerformer = s.CueSheetIfCueNoteEmptyUseAlbumPerformer;
    v.InsertGaps = s.CueSheetInsertGaps;
    v.GapIsPreGap = s.CueSheetGapIsPreGap;
    // The fallback goes into the dialog's copy, not the settings; it reaches them only if
    // StoreDialogOptions is called with these values.
    v.GapTime = OrDefault(s.CueSheetGapTime, "0");
    v.GapOnlyExceptForFirstLastTrack = s.CueSheetGapOnlyExceptForFirstLastTrack;
    v.GapOnly = s.CueSheetGapOnly;
    v.GapFirst = s.CueSheetGapFirst;
    v.AddOffset = s.CueSheetAddOffset;
    v.OffsetTime = OrDefault(s.CueSheetOffsetTime, "0");
    v.Index0Time = OrDefault(s.CueSheetIndex0Time, "10");
    v.Index0 = s.CueSheetIndex0;
    // An encoding value other than the Latin-1 one is shown as UTF-8, the same choice
    // WriterOptionsFromSettings makes, so dialog and written sheet agree on an unknown value.
    v.TextEncoding = s.CueSheetTextEncoding == kCueSheetEncodingLatin1 ? kCueSheetEncodingLatin1 : kCueSheetEncodingUtf8;
    return v;
}

// Overwrites the option settings without checking them, so it is meant for values the person has
// accepted. The other dialog values, such as the album texts, are not stored here.
void StoreDialogOptions(const CueSheetDialogValues& v, Settings& s)
{
    s.CueSheetAbsolutePath = v.AbsolutePath;
    s.CueSheetIncludeCDText = v.IncludeCDText;
    s.CueSheetUseCueNotesAsTrackPerformer = v.UseCueNotesAsTrackPerformer;
    s.CueSheetIfCueNoteEmptyUseAlbumPerformer = v.IfCueNoteEmptyUseAlbumPerformer;
    s.CueSheetInsertGaps = v.InsertGaps;
    s.CueSheetGapIsPreGap = v.GapIsPreGap;
    s.CueSheetGapTime = v.GapTime;
    s.CueSheetGapOnlyExceptForFirstLastTrack = v.GapOnlyExceptForFirstLastTrack;
    s.CueSheetGapOnly = v.GapOnly;
    s.CueSheetGapFirst = v.GapFirst;
    s.CueSheetAddOffset = v.AddOffset;
    s.CueSheetOffsetTime = v.OffsetTime;
    s.CueSheetIndex0Time = v.Index0Time;
    s.CueSheetIndex0 = v.Index0;
    s.CueSheetTextEncoding = v.TextEncoding;
}

CueSheetOptions WriterOptionsFromSettings(const Settings& s)
{
    CueSheetOptions o;
    o.AbsolutePath = s.CueSheetAbsolutePath;
    o.IncludeCDText = s.CueSheetIncludeCDText;
    o.UseCueNotesAsTrackPerformer = s.CueSheetUseCueNotesAsTrackPerformer;
    o.IfCueNoteEmptyUseAlbumPerformer = s.CueSheetIfCueNoteEmptyUseAlbumPerformer;
    o.InsertGaps = s.CueSheetInsertGaps;
    o.GapIsPreGap = s.CueSheetGapIsPreGap;
    // The gap and offset times are converted whether or not their switches are on; the flags are
    // passed beside them for the writer to decide.
    o.GapSeconds = SecondsOrZero(s.CueSheetGapTime);
    o.GapOnlyExceptForFirstLastTrack = s.CueSheetGapOnlyExceptForFirstLastTrack;
    o.GapOnly = s.CueSheetGapOnly;
    o.GapFirst = s.CueSheetGapFirst;
    o.AddOffset = s.CueSheetAddOffset;
    o.OffsetSeconds = SecondsOrZero(s.CueSheetOffsetTime);
    o.Index0 = s.CueSheetIndex0;
    o.Index0WindowSeconds = SecondsOrZero(s.CueSheetIndex0Time);
    o.TextEncoding = s.CueSheetTextEncoding == kCueSheetEncodingLatin1 ? CueSheetTextEncoding::Latin1
                                                                       : CueSheetTextEncoding::Utf8;
    return o;
}

}  // namespace ms
