/*
 * Composes the text of a CD cue sheet in one pass over the cues: the head lines, then an INDEX
 * line per cue, with the TRACK block before it where the cue opens a track. SheetBuilder keeps the
 * running track and index numbers. Two things are settled only when the next track opens: the
 * POSTGAP of the track before it, and whether the last index cue becomes INDEX 00. The free
 * functions hold the rules for tracks, gaps, performers and INDEX 00, so a caller can get the same
 * decisions without composing a sheet.
 */
#include "files/cue_sheet_writer.h"

#include <optional>

#include "core/cd_time.h"
#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "files/seconds_text.h"

namespace ms {
namespace {

constexpr const char* kIndexType = "indx";

// CD-Text is written in the sheet's encoding, decoded as the person sees it. A quoted cue sheet
// text has no escape: an embedded double quote would end
// it early and a line break would start a new line, and burning programs
// then reject the sheet. Such bytes are written as an apostrophe or a blank.
std::string SheetText(std::string_view bytes, uint16_t codePage, const CueSheetOptions& options)
{
    std::string text = DecodeCueText(bytes, codePage);
    if (options.TextEncoding == kCueSheetEncodingLatin1) text = FoldToLatin1(text);
    // Runs after the folding, so a quote or line break that folding yields is caught too.
    for (char& c : text) {
        if (c == '"') c = '\'';
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}


// A time of the options in seconds; one that is not a number counts as 0.
long double OptionSeconds(const std::string& typed)
{
    return ParseSecondsText(typed).value_or(0.0L);
}

}  // namespace

// Seconds become sample frames first and CD frames after that: 2 seconds at 44100 are 88200 sample
// frames, which make 150 CD frames.
int64_t CueSheetGapCdFrames(const CueSheetOptions& options, int32_t sampleRate)
{
    const long double seconds = OptionSeconds(options.GapTime);
    if (!(seconds > 0)) return 0;
    return SampleFramesToCdFrames(SecondsToNearestFrame(seconds, sampleRate), sampleRate);
}

// A negative offset is passed on as it is; SheetBuilder::CueTime deals with the times it moves
// below zero.
int64_t CueSheetOffsetFrames(const CueSheetOptions& options, int32_t sampleRate)
{
    return options.AddOffset ? SecondsToNearestFrame(OptionSeconds(options.OffsetTime), sampleRate) : 0;
}

bool CueSheetGapBelowZero(const CueSheetOptions& options)
{
    return options.InsertGaps && OptionSeconds(options.GapTime) < 0;
}

namespace {

// A time before the start of the audio is written as its start.
std::string SheetTime(int64_t cdFrames)
{
    return FormatCdFrames(cdFrames < 0 ? 0 : cdFrames);
}

// Good for one Build call, since the lines, the track number and the count of moved times are not
// cleared at its start. Album and options are held by reference and must outlive the builder.
class SheetBuilder {
public:
    SheetBuilder(CueSequence cues, int32_t rate, const CueSheetAlbum& album,
                 const CueSheetOptions& options)
        : cues_(cues), rate_(rate), album_(album), options_(options), tracks_(CountCueSheetTracks(cues)),
          gapCdFrames_(CueSheetGapCdFrames(options, rate)),
          offsetFrames_(CueSheetOffsetFrames(options, rate))
    {
    }

    CueSheetText Build();

private:
    // The latest index cue since the current track opened: its begin in sample frames and the slot
    // of its INDEX line in lines_.
    struct Index0Candidate {
        int32_t begin;
        size_t line;
    };

    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void AddHead();
    void OpenTrack(const CUEARRAY& cue);
    // The track's performer as the sheet writes it.
    std::string TrackPerformer(const CUEARRAY& cue) const;
    // The album texts come from file names and cue sheets, never from the WAV file's code page.
    std::string AlbumText(const std::string& bytes) const { return SheetText(bytes, kNoCodePage, options_); }
    bool TrackGetsGap() const;
    void MoveCandidateToIndex0(const CUEARRAY& track);
    std::string CueTime(const CUEARRAY& cue);

    CueSequence cues_;
    const int32_t rate_;
    const CueSheetAlbum& album_;
    const CueSheetOptions& options_;
    const int tracks_;
    // The options' times, read once.
    const int64_t gapCdFrames_;
    const int64_t offsetFrames_;

    // A moved INDEX 00 line leaves an empty slot behind, so moving stays
    // constant-time however long the sheet is.
    std::vector<std::optional<std::string>> lines_;
    int track_ = 0;
    // Set to 1 at each TRACK, so a track's index cues are numbered from 02.
    int index_ = 0;
    // The open track still owes a POSTGAP, which has to follow its last INDEX line.
    bool postGapPending_ = false;
    std::optional<Index0Candidate> candidate_;
    int timesMovedToStart_ = 0;
};

CueSheetText SheetBuilder::Build()
{
    AddHead();
    for (size_t i = 0; i < cues_.size(); ++i) {
        const CUEARRAY& cue = cues_[i];
        const bool opensTrack = OpensCueSheetTrack(cues_, i);
        if (!opensTrack) {
            ++index_;
            // The INDEX line added below lands at the present size, so the slot is known before
            // the line exists. A later index cue overwrites the candidate: only the last one
            // before a track can become its INDEX 00.
            candidate_ = Index0Candidate{cue.Begin, lines_.size()};
        }
        // Has to precede the INDEX line, as it writes the TRACK line and sets the number printed
        // next.
        if (opensTrack) OpenTrack(cue);
        Add(StrPrintf("    INDEX %02d %s", index_, CueTime(cue).c_str()));
    }
    // No further track opens to write the gap the last one owes.
    if (postGapPending_) Add("    POSTGAP " + SheetTime(gapCdFrames_));

    CueSheetText out;
    out.Lines.reserve(lines_.size());
    for (auto& line : lines_)
        if (line) out.Lines.push_back(std::move(*line));
    out.TimesMovedToStart = timesMovedToStart_;
    return out;
}

// PERFORMER and TITLE count for the whole disc only before the first TRACK, so they are written
// here.
void SheetBuilder::AddHead()
{
    Add("REM Created by MarkerSmith");
    if (options_.IncludeCDText) {
        if (!album_.CdPerformer.empty()) Add("PERFORMER \"" + AlbumText(album_.CdPerformer) + "\"");
        if (!album_.CdTitle.empty()) Add("TITLE \"" + AlbumText(album_.CdTitle) + "\"");
    }
    const std::string file = options_.AbsolutePath ? album_.AudioFile : FileNameOnly(album_.AudioFile);
    Add("FILE \"" + file + "\" " + album_.FileTag);
}

// The order of lines matters: POSTGAP closes the previous track before the new TRACK line, and
// PREGAP must stand before the track's first INDEX, so a moved INDEX 00 comes last. Build adds
// INDEX 01 after that. The track number is raised before TrackGetsGap reads it.
void SheetBuilder::OpenTrack(const CUEARRAY& cue)
{
    if (postGapPending_) {
        Add("    POSTGAP " + SheetTime(gapCdFrames_));
        postGapPending_ = false;
    }
    Add(StrPrintf("  TRACK %02d AUDIO", ++track_));
    index_ = 1;
    if (options_.IncludeCDText) {
        const uint16_t labelCodePage = LabelCodePage(cue, album_.SourceCodePage);
        if (!cue.Label.empty()) Add("    TITLE \"" + SheetText(cue.Label, labelCodePage, options_) + "\"");
        const std::string performer = TrackPerformer(cue);
        if (!performer.empty()) Add("    PERFORMER \"" + performer + "\"");
    }
    if (TrackGetsGap()) {
        if (options_.GapIsPreGap)
            Add("    PREGAP " + SheetTime(gapCdFrames_));
        else
            postGapPending_ = true;
    }
    if (candidate_) MoveCandidateToIndex0(cue);
    // Cleared even when it was not moved, so an index cue is never attached to a track beyond the
    // next one.
    candidate_.reset();
}

std::string SheetBuilder::TrackPerformer(const CUEARRAY& cue) const
{
    const std::string_view performer = TrackPerformerBytes(cue, album_.CdPerformer, options_);
    // Compares addresses, not wording: TrackPerformerBytes returns a view of the very string
    // passed in when the album performer applies. A note with the same text lies elsewhere and is
    // decoded with its own code page.
    if (performer.data() == album_.CdPerformer.data()) return AlbumText(album_.CdPerformer);
    return SheetText(performer, NoteCodePage(cue, album_.SourceCodePage), options_);
}

// With GapOnlyExceptForFirstLastTrack on, GapFirst off and three tracks, GapOnly gives the gap to
// track 3 alone; without GapOnly tracks 1 and 2 get it.
bool SheetBuilder::TrackGetsGap() const
{
    if (!options_.InsertGaps || gapCdFrames_ <= 0) return false;
    if (!options_.GapOnlyExceptForFirstLastTrack) return true;
    // With a single track, "last" never names it: the first-track rule applies.
    const bool chosen = options_.GapFirst ? track_ == 1 : (track_ == tracks_ && tracks_ > 1);
    return options_.GapOnly ? chosen : !chosen;
}

// Needs candidate_ to be set. The finished line is moved instead of composed again, so a time
// clamped to the start is counted once.
void SheetBuilder::MoveCandidateToIndex0(const CUEARRAY& track)
{
    if (!BecomesIndex0(candidate_->begin, track.Begin, rate_, options_)) return;
    std::string line = std::move(*lines_[candidate_->line]);
    lines_[candidate_->line].reset();
    // "    INDEX nn time": only the number changes, the time stays.
    const size_t numberEnd = line.find(' ', 10);
    // The number starts at column 10: "    INDEX 02 00:10:00" becomes "    INDEX 00 00:10:00". Its
    // end is searched for because %02d prints three digits from 100 on.
    line.replace(10, numberEnd - 10, "00");
    Add(std::move(line));
}

std::string SheetBuilder::CueTime(const CUEARRAY& cue)
{
    // Widened to 64 bits first, so a begin near the 32-bit limit does not overflow when the offset
    // is added.
    const int64_t cdFrames = SampleFramesToCdFrames(int64_t{cue.Begin} + offsetFrames_, rate_);
    if (cdFrames < 0) ++timesMovedToStart_;
    return SheetTime(cdFrames);
}

}  // namespace

// With a window of 2 seconds at 44100, an index cue at 352800 is exactly 2 seconds before a track
// at 441000 and still counts; one at the track's own position does not. The offset plays no part,
// as it shifts both alike.
bool BecomesIndex0(int64_t indexBegin, int64_t trackBegin, int32_t sampleRate, const CueSheetOptions& options)
{
    if (!options.Index0 || indexBegin <= 0) return false;
    const long double distance = static_cast<long double>(trackBegin - indexBegin) / sampleRate;
    return distance > 0 && distance <= OptionSeconds(options.Index0Time);
}

// Takes the same walk as SheetBuilder::Build, so a change to how either picks the INDEX 00 cue has
// to be made in both.
std::vector<CueSheetTrack> CueSheetTracks(CueSequence cues, int32_t sampleRate,
                                          const CueSheetOptions& options)
{
    std::vector<CueSheetTrack> tracks;
    std::optional<size_t> lastIndex;
    for (size_t i = 0; i < cues.size(); ++i) {
        if (!OpensCueSheetTrack(cues, i)) {
            lastIndex = i;
            continue;
        }
        CueSheetTrack track{i, std::nullopt};
        if (lastIndex && BecomesIndex0(cues[*lastIndex].Begin, cues[i].Begin, sampleRate, options))
            track.Index0Cue = lastIndex;
        tracks.push_back(track);
        lastIndex.reset();
    }
    return tracks;
}

// The view points into `albumPerformer` or the cue's note, so the chosen one must outlive it. An
// empty note gives an empty performer unless the options fall back to the album's.
std::string_view TrackPerformerBytes(const CUEARRAY& cue, const std::string& albumPerformer,
                                     const CueSheetOptions& options)
{
    if (!options.UseCueNotesAsTrackPerformer) return albumPerformer;
    if (cue.Note.empty() && options.IfCueNoteEmptyUseAlbumPerformer) return albumPerformer;
    return cue.Note.view();
}

bool OpensCueSheetTrack(CueSequence cues, size_t i)
{
    return i == 0 || cues[i].Type != kIndexType;
}

int CountCueSheetTracks(CueSequence cues)
{
    int tracks = 0;
    for (size_t i = 0; i < cues.size(); ++i) tracks += OpensCueSheetTrack(cues, i) ? 1 : 0;
    return tracks;
}

CueSheetText ComposeCueSheet(CueSequence cues, int32_t sampleRate, const CueSheetAlbum& album,
                             const CueSheetOptions& options)
{
    return SheetBuilder(cues, sampleRate, album, options).Build();
}

std::vector<std::string> BuildCueSheetLines(CueSequence cues, int32_t sampleRate,
                                            const CueSheetAlbum& album, const CueSheetOptions& options)
{
    return ComposeCueSheet(cues, sampleRate, album, options).Lines;
}

// The last line gets its CR LF too; no lines give no bytes.
std::string CueSheetBytes(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string RenderCueSheet(CueSequence cues, int32_t sampleRate, const CueSheetAlbum& album,
                           const CueSheetOptions& options)
{
    return CueSheetBytes(BuildCueSheetLines(cues, sampleRate, album, options));
}

}  // namespace ms
