/*
 * Writes cues as ffmpeg metadata chapters and reads such chapters back into cues. Reading checks
 * the first line, splits the text into the entries of each [CHAPTER] section and turns each
 * section into a Chapter with times in frames. Cues are made only after that, because telling a
 * point from a range needs the starts of later chapters. ChapterEnd on the way out and
 * CueOfChapter on the way in hold the same rule for where a point ends, so they have to change
 * together.
 */
#include "files/ffmetadata_chapters.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "files/text_lines.h"

namespace ms {
namespace {

constexpr std::string_view kHeader = ";FFMETADATA1";
constexpr std::string_view kChapterSection = "CHAPTER";

// '=', ';', '#', '\' and line ends have a meaning in the format; a backslash takes it away.
std::string EscapedValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // "a=b;c" goes out as "a\=b\;c", which ReadEntry undoes. A carriage return is dropped, so
        // a CR LF in a label becomes one escaped line feed.
        if (c == '=' || c == ';' || c == '#' || c == '\\' || c == '\n') out += '\\';
        if (c != '\r') out += c;
    }
    return out;
}

// Points at the same begin share an end: with begins 0, 500, 500 and 900 in 1000 frames of audio,
// both at 500 end at 900 and the last one at 1000. A point beyond the audio ends at its own begin.
int64_t ChapterEnd(const ListedFile& file, size_t index)
{
    const CUEARRAY& cue = file.Cues[index];
    if (cue.IsRange()) return int64_t{cue.Begin} + cue.Length;
    for (size_t next = index + 1; next < file.Cues.size(); ++next)
        if (file.Cues[next].Begin > cue.Begin) return file.Cues[next].Begin;
    return std::max<int64_t>(file.FrameCount, cue.Begin);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// A "key=value" line from `text[i]` on, backslash escapes taken out; `i` ends on its line end.
std::pair<std::string, std::string> ReadEntry(std::string_view text, size_t& i)
{
    std::string key, value;
    std::string* field = &key;
    for (; i < text.size() && text[i] != '\n' && text[i] != '\r'; ++i) {
        // An escaped line feed stays in the value and an escaped '=' does not split the line. A
        // backslash that ends the text is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) field->push_back(text[++i]);
        else if (text[i] == '=' && field == &key) field = &value;
        else field->push_back(text[i]);
    }
    // A line without '=' comes back as a key with an empty value.
    return {key, value};
}

// The entries of each [CHAPTER] section in file order; other sections and comments are skipped.
std::vector<Entries> ChapterSections(std::string_view text)
{
    std::vector<Entries> chapters;
    bool inChapter = false;
    // Each turn starts at the beginning of a line or on a line end, so ';', '#' and '[' have their
    // meaning only as a line's first character.
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            ++i;
        } else if (c == ';' || c == '#' || c == '[') {
            const size_t end = std::min(text.find_first_of("\r\n", i), text.size());
            if (c == '[') {
                // Any other section heading ends the chapter, so a title below it is not taken for
                // the chapter's.
                inChapter = TrimBlanks(text.substr(i, end - i)) == "[" + std::string(kChapterSection) + "]";
                if (inChapter) chapters.emplace_back();
            }
            i = end;
        } else {
            auto entry = ReadEntry(text, i);
            if (inChapter) chapters.back().push_back(std::move(entry));
        }
    }
    return chapters;
}

// The first entry with exactly this key, or null; the pointer holds only while `entries` is
// unchanged.
const std::string* Value(const Entries& entries, std::string_view key)
{
    for (const auto& [name, value] : entries)
        if (name == key) return &value;
    return nullptr;
}

struct TimeBase {
    int64_t Numerator = 1;
    int64_t Denominator = 1'000'000'000;  // ffmpeg's own when a chapter names none
};

// A missing entry gives the default, but a malformed one gives nothing, and ReadChapter then
// refuses the chapter.
std::optional<TimeBase> ParseTimeBase(const std::string* text)
{
    if (!text) return TimeBase{};
    const size_t slash = text->find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto numerator = ParseWholeNumber(std::string_view(*text).substr(0, slash));
    const auto denominator = ParseWholeNumber(std::string_view(*text).substr(slash + 1));
    if (!numerator || !denominator || *numerator <= 0 || *denominator <= 0) return std::nullopt;
    return TimeBase{*numerator, *denominator};
}

// Times are frames at the target rate; End is empty when the section has no END.
struct Chapter {
    int64_t Start = 0;
    std::optional<int64_t> End;
    std::string Title;
};

// A time in `base` units as frames at `rate`, to the nearest frame; nothing beyond the positions.
std::optional<int64_t> FramesOf(const std::string& text, const TimeBase& base, int32_t rate)
{
    const auto units = ParseWholeNumber(text);
    int64_t scaled = 0;
    // Units times the numerator is a count at `Denominator` per second: START=1500 with 1/1000
    // gives 66150 frames at 44100.
    if (!units || __builtin_mul_overflow(*units, base.Numerator, &scaled)) return std::nullopt;
    const int64_t frames = ConvertFrameCount(scaled, base.Denominator, rate);
    if (!FitsFramePosition(frames)) return std::nullopt;
    return frames;
}

// A missing END is accepted, while one that cannot be read or lies before START refuses the
// chapter.
std::optional<Chapter> ReadChapter(const Entries& entries, int32_t rate)
{
    const auto base = ParseTimeBase(Value(entries, "TIMEBASE"));
    const std::string* start = Value(entries, "START");
    const std::string* end = Value(entries, "END");
    if (!base || !start) return std::nullopt;
    Chapter chapter;
    const auto startFrames = FramesOf(*start, *base, rate);
    if (!startFrames || *startFrames < 0) return std::nullopt;
    chapter.Start = *startFrames;
    if (end) {
        chapter.End = FramesOf(*end, *base, rate);
        if (!chapter.End || *chapter.End < chapter.Start) return std::nullopt;
    }
    if (const std::string* title = Value(entries, "title")) chapter.Title = *title;
    return chapter;
}

// The export ends a point where the next cue begins (the last one at the end of the audio): such
// a chapter is a point again, any other a range.
CUEARRAY CueOfChapter(const std::vector<Chapter>& chapters, size_t index, int64_t audioEnd)
{
    const Chapter& chapter = chapters[index];
    // With no audio length known, the last chapter's point end is its own start, so a later END
    // makes it a range.
    int64_t pointEnd = std::max(audioEnd, chapter.Start);
    for (size_t next = index + 1; next < chapters.size(); ++next)
        if (chapters[next].Start > chapter.Start) {
            pointEnd = chapters[next].Start;
            break;
        }
    const int64_t end = chapter.End.value_or(pointEnd);
    CUEARRAY cue;
    cue.Begin = static_cast<int32_t>(chapter.Start);
    // With starts 0 and 500, END=500 makes the first chapter a point and END=300 a range of 300
    // frames.
    cue.Length = end == pointEnd ? 0 : static_cast<int32_t>(std::min<int64_t>(end - chapter.Start, INT32_MAX));
    cue.Label = chapter.Title;
    cue.Type = "rgn";
    return cue;
}

}  // namespace

std::string RenderFfmetadataChapters(const ListedFile& file)
{
    std::string out = std::string(kHeader) + "\n";
    for (size_t i = 0; i < file.Cues.size(); ++i) {
        const CUEARRAY& cue = file.Cues[i];
        // With a time base of 1/rate one unit is one frame, so positions go out without rounding.
        out += StrPrintf("[CHAPTER]\nTIMEBASE=1/%d\nSTART=%d\nEND=%lld\n", file.SampleRate, cue.Begin,
                         static_cast<long long>(ChapterEnd(file, i)));
        std::string title = DecodeCueText(cue.Label, LabelCodePage(cue, file.CodePage));
        // Players name an untitled chapter by a number of their own, or drop it (MP4).
        if (title.empty()) title = StrPrintf("Chapter %zu", i + 1);
        // A made-up "Chapter N" is not marked as such: read back, it becomes the cue's label.
        out += "title=" + EscapedValue(title) + '\n';
    }
    return out;
}

bool IsFfmetadataText(std::string_view text)
{
    std::string_view first;
    LineReader lines(SkipByteOrderMark(text));
    return lines.Next(first) && TrimBlanks(first) == kHeader;
}

// One bad chapter refuses the whole file, so no partial list comes back. The header line needs no
// removal, as its ';' makes ChapterSections skip it as a comment. `targetFrames` has to be counted
// at `targetRate`, since chapter ends are compared with it.
ImportedList ParseFfmetadataChapters(std::string_view text, int32_t targetRate, int64_t targetFrames)
{
    if (!IsFfmetadataText(text)) return {{}, 0, "not an ffmpeg metadata file: its first line is not \";FFMETADATA1\""};
    const std::vector<Entries> sections = ChapterSections(SkipByteOrderMark(text));
    ImportedList list;
    list.SampleRate = targetRate;
    std::vector<Chapter> chapters;
    for (size_t i = 0; i < sections.size(); ++i) {
        auto chapter = ReadChapter(sections[i], list.SampleRate);
        if (!chapter) return {{}, 0, StrPrintf("chapter %zu has no valid TIMEBASE, START or END", i + 1)};
        chapters.push_back(std::move(*chapter));
    }
    const int64_t audioEnd = targetFrames > 0 ? targetFrames : -1;
    for (size_t i = 0; i < chapters.size(); ++i) list.Cues.push_back(CueOfChapter(chapters, i, audioEnd));
    return list;
}

}  // namespace ms
