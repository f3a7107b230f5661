#include "files/cue_sheet_reader.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/frame_count.h"
#include "core/text_util.h"
#include "files/cue_content_set.h"
#include "files/path_text.h"
#include "files/text_lines.h"

namespace ms {
namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
// Later files start at the summed lengths of the earlier ones. The sum is
// held below 2^40 frames (far beyond any real album) so that a CD time
// times the rate plus the offset stays inside 64 bits.
constexpr int64_t kLargestFileOffset = int64_t(1) << 40;

bool StartsWithNoCase(std::string_view line, std::string_view keyword)
{
    if (line.size() < keyword.size()) return false;
    for (size_t k = 0; k < keyword.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(line[k])) != keyword[k]) return false;
    return true;
}

// A field of digits only, at most 2^31-1; -1 otherwise.
int64_t ParseTimeField(std::string_view field)
{
    int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > kInt32Max) return -1;
    }
    return value;
}

std::vector<std::string_view> SplitFields(std::string_view text, size_t wanted)
{
    std::vector<std::string_view> fields;
    auto isSeparator = [](char c) { return c == ':' || std::isspace(static_cast<unsigned char>(c)); };
    size_t pos = 0;
    while (fields.size() < wanted) {
        while (pos < text.size() && isSeparator(text[pos])) ++pos;
        if (pos >= text.size()) break;
        const size_t start = pos;
        while (pos < text.size() && !isSeparator(text[pos])) ++pos;
        fields.push_back(text.substr(start, pos - start));
    }
    return fields;
}

// PERFORMER and TITLE: the rest of the line, quotes removed, trimmed.
std::string QuotedValue(std::string_view line, size_t keywordLength)
{
    std::string value;
    for (char c : line.substr(keywordLength))
        if (c != '"') value += c;
    return std::string(TrimBlanks(value));
}

CUEARRAY IndexCue(int32_t begin)
{
    return CUEARRAY{begin, 0, 0, "Track index", "", "indx"};
}

}  // namespace

int64_t ParseCdTime(std::string_view text)
{
    const auto fields = SplitFields(text, 3);
    if (fields.empty()) return 0;
    if (fields.size() < 3) return -1;
    const int64_t minutes = ParseTimeField(fields[0]);
    const int64_t seconds = ParseTimeField(fields[1]);
    const int64_t frames = ParseTimeField(fields[2]);
    if (minutes < 0 || seconds < 0 || frames < 0) return -1;
    const int64_t total = minutes * 4500 + seconds * 75 + frames;
    return total > kInt32Max ? -1 : total;
}

namespace {

class SheetReader {
public:
    explicit SheetReader(const CueSheetReadOptions& options) : options_(options), stored_(slots_) {}
    CueSheetContent Read(std::string_view text);

private:
    enum class Step { Continue, Stop };

    Step ReadLine(std::string_view line);
    Step OnTrack();
    void OnText(std::string_view line, bool performer);
    Step OnFile(std::string_view line);
    Step OnIndex(std::string_view line, int number);
    void SetIndex01(int32_t begin);
    Step MoveTrackBehindIndex00(int32_t begin);
    Step AddIndexCue(int32_t begin);
    bool HasRoom();
    void FinishCurrent();
    void CloseLastTrack();
    template <class Change> void ChangeSlot(size_t k, Change change);
    Step SyntaxError();
    int32_t ToBegin(int64_t cdFrames) const;
    int64_t FileFramesAtListRate() const;

    const CueSheetReadOptions& options_;
    CueSheetContent content_;
    // Slots 0..i-1 are complete; slot i, when present, is the cue being built.
    std::vector<CUEARRAY> slots_;
    CueContentSet stored_;
    size_t i_ = 0;
    bool fileSeen_ = false;
    CueSheetAudioInfo lastAudio_;
    int64_t fileOffset_ = 0;
    std::optional<size_t> lastIndex01_;
    int lineNumber_ = 0;
};

CueSheetContent SheetReader::Read(std::string_view text)
{
    // Some ripping programs (EAC among them) start their sheets with a byte order mark.
    LineReader lines(SkipByteOrderMark(text));
    std::string_view line;
    while (lines.Next(line)) {
        ++lineNumber_;
        if (ReadLine(TrimBlanks(line)) == Step::Stop) break;
    }
    if (content_.Error) {
        content_.Cues.clear();
        return std::move(content_);
    }
    if (content_.TrackSeen) {
        CloseLastTrack();
        FinishCurrent();
    }
    slots_.resize(i_);
    content_.Cues = std::move(slots_);
    return std::move(content_);
}

SheetReader::Step SheetReader::ReadLine(std::string_view line)
{
    if (StartsWithNoCase(line, "TRACK")) return OnTrack();
    if (StartsWithNoCase(line, "PERFORMER")) {
        OnText(line, true);
        return Step::Continue;
    }
    if (StartsWithNoCase(line, "TITLE")) {
        OnText(line, false);
        return Step::Continue;
    }
    if (StartsWithNoCase(line, "FILE")) return OnFile(line);
    if (StartsWithNoCase(line, "INDEX 01")) return OnIndex(line, 1);
    if (StartsWithNoCase(line, "INDEX 00")) return OnIndex(line, 0);
    if (StartsWithNoCase(line, "INDEX")) return OnIndex(line, 2);
    return Step::Continue;
}

SheetReader::Step SheetReader::OnTrack()
{
    if (content_.TrackSeen) FinishCurrent();
    if (!HasRoom()) return Step::Stop;
    // The label counts slots, index cues included, so it need not follow the
    // sheet's own track numbers.
    slots_.push_back(CUEARRAY{0, 0, 0, StrPrintf("Track %02zu", i_ + 1), content_.AlbumPerformer, "trak"});
    content_.TrackSeen = true;
    return Step::Continue;
}

void SheetReader::OnText(std::string_view line, bool performer)
{
    std::string value = QuotedValue(line, performer ? 9 : 5);
    if (!content_.TrackSeen) {
        (performer ? content_.AlbumPerformer : content_.AlbumTitle) = std::move(value);
    } else if (slots_.size() > i_) {
        (performer ? slots_[i_].Note : slots_[i_].Label) = std::move(value);
    }
}

SheetReader::Step SheetReader::OnFile(std::string_view line)
{
    const size_t open = line.find('"');
    if (open == std::string_view::npos || open + 1 >= line.size()) return SyntaxError();
    const size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return SyntaxError();
    const std::string name = ResolveAgainstFolderOf(options_.SheetPath,
                                                    std::string(line.substr(open + 1, close - open - 1)));
    const CueSheetAudioInfo audio = options_.ProbeAudio ? options_.ProbeAudio(name) : CueSheetAudioInfo{};
    if (!fileSeen_) {
        fileSeen_ = true;
        content_.FirstAudioFile = name;
        if (audio.Valid()) content_.SampleRate = audio.SampleRate;
    } else {
        if (!lastAudio_.Valid() || !audio.Valid()) {
            content_.Error = ErrorMessage(
                "Cue Sheet must not contain more than 1 audio file,\n"
                "or all audio files must exist and be readable and valid!");
            return Step::Stop;
        }
        fileOffset_ += FileFramesAtListRate();
        fileOffset_ = std::min(fileOffset_, kLargestFileOffset);
    }
    lastAudio_ = audio;
    return Step::Continue;
}

SheetReader::Step SheetReader::OnIndex(std::string_view line, int number)
{
    const std::string_view timeText = line.size() > 8 ? TrimBlanks(line.substr(8)) : std::string_view();
    const int64_t cdFrames = ParseCdTime(timeText);
    if (cdFrames == -1) return SyntaxError();
    // Index lines before the first track belong to no cue.
    if (!content_.TrackSeen || slots_.size() <= i_) return Step::Continue;
    const int32_t begin = ToBegin(cdFrames);
    if (number == 1) {
        SetIndex01(begin);
        return Step::Continue;
    }
    return number == 0 ? MoveTrackBehindIndex00(begin) : AddIndexCue(begin);
}

void SheetReader::SetIndex01(int32_t begin)
{
    slots_[i_].Begin = begin;
    if (lastIndex01_ && *lastIndex01_ < slots_.size()) {
        ChangeSlot(*lastIndex01_, [begin](CUEARRAY& track) {
            track.Length = static_cast<int32_t>(int64_t(begin) - track.Begin);
        });
    }
    lastIndex01_ = i_;
}

SheetReader::Step SheetReader::MoveTrackBehindIndex00(int32_t begin)
{
    FinishCurrent();
    if (i_ == 0 || !HasRoom()) return i_ == 0 ? Step::Continue : Step::Stop;
    const size_t track = i_ - 1;
    slots_.push_back(slots_[track]);
    ChangeSlot(track, [begin](CUEARRAY& cue) { cue = IndexCue(begin); });
    if (lastIndex01_ == track) lastIndex01_ = i_;
    return Step::Continue;
}

SheetReader::Step SheetReader::AddIndexCue(int32_t begin)
{
    FinishCurrent();
    if (!HasRoom()) return Step::Stop;
    slots_.push_back(IndexCue(begin));
    return Step::Continue;
}

bool SheetReader::HasRoom()
{
    if (i_ < static_cast<size_t>(std::max(options_.MaxCues, 0))) return true;
    content_.CapacityReached = true;
    return false;
}

// The cue being built is kept, or dropped when it equals a stored one (its
// slot is then reused by the next cue).
void SheetReader::FinishCurrent()
{
    if (slots_.size() <= i_) return;
    if (options_.DeleteDuplicateCues && stored_.Contains(slots_[i_])) {
        slots_.pop_back();
        if (lastIndex01_ == i_) lastIndex01_.reset();
        return;
    }
    if (options_.DeleteDuplicateCues) stored_.Insert(i_);
    ++i_;
}

// The last track runs to the end of the audio. Without a readable audio file
// no length is known, so every cue becomes a point.
void SheetReader::CloseLastTrack()
{
    if (fileSeen_ && lastAudio_.Valid()) {
        fileOffset_ += FileFramesAtListRate();
        fileOffset_ = std::min(fileOffset_, kLargestFileOffset);
        if (lastIndex01_ && *lastIndex01_ < slots_.size()) {
            ChangeSlot(*lastIndex01_, [this](CUEARRAY& track) {
                track.Length = static_cast<int32_t>(fileOffset_ - track.Begin);
            });
        }
        return;
    }
    for (CUEARRAY& cue : slots_) cue.Length = 0;
    if (options_.DeleteDuplicateCues) stored_.Reset(i_);
}

// The length of the last audio file counted at the list's rate: where the next file's cues begin.
int64_t SheetReader::FileFramesAtListRate() const
{
    return std::min(ConvertFrameCount(lastAudio_.FrameCount, lastAudio_.SampleRate, content_.SampleRate),
                    kLargestFileOffset);
}

template <class Change>
void SheetReader::ChangeSlot(size_t k, Change change)
{
    const bool stored = options_.DeleteDuplicateCues && k < i_;
    if (stored) stored_.Erase(k);
    change(slots_[k]);
    if (stored) stored_.Insert(k);
}

SheetReader::Step SheetReader::SyntaxError()
{
    content_.Error = ErrorMessage(
        StrPrintf("Syntax error in line %d of Cue Sheet\n'%s'!", lineNumber_, options_.SheetPath.c_str()));
    return Step::Stop;
}

// CD frames at the reader's rate, truncated toward zero, after the files
// before the current one. Positions beyond 2^31 frames wrap as they do when
// read from a WAV file.
int32_t SheetReader::ToBegin(int64_t cdFrames) const
{
    return static_cast<int32_t>(cdFrames * content_.SampleRate / 75 + fileOffset_);
}

}  // namespace

CueSheetContent ReadCueSheet(std::string_view text, const CueSheetReadOptions& options)
{
    return SheetReader(options).Read(text);
}

}  // namespace ms
