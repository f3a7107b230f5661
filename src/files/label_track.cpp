/*
 * Converts between cues and tab-separated label lines. Rendering turns frame positions into
 * seconds and flattens each decoded label to one line; parsing takes two times off the front of a
 * line and keeps the rest as the label. The first bad line ends parsing with an error and no cues,
 * so no partly read list gets out.
 */
#include "files/label_track.h"

#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms {
namespace {

std::string OnOneLine(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// The field up to the next tab, taken off the front of `line`.
std::string_view TakeField(std::string_view& line)
{
    // Without a tab the whole rest is the field and `line` becomes empty, so a line lacking its
    // end time fails at the second field.
    const size_t tab = line.find('\t');
    const std::string_view field = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

}  // namespace

std::string RenderLabelTrack(const ListedFile& file)
{
    std::string out;
    for (const CUEARRAY& cue : file.Cues) {
        // Widened before adding, since Begin plus Length can exceed 32 bits.
        const int64_t end = int64_t{cue.Begin} + (cue.IsRange() ? cue.Length : 0);
        out += SecondsText(cue.Begin, file.SampleRate) + '\t' + SecondsText(end, file.SampleRate) + '\t' +
               OnOneLine(DecodeCueText(cue.Label, LabelCodePage(cue, file.CodePage))) + '\n';
    }
    return out;
}

ImportedList ParseLabelTrack(std::string_view text, int32_t sampleRate)
{
    ImportedList list;
    list.SampleRate = sampleRate;
    LineReader lines(SkipByteOrderMark(text));
    int lineNumber = 0;
    for (std::string_view line; lines.Next(line);) {
        ++lineNumber;
        line = StripLineEnd(line);
        if (line.empty() || line.front() == '\\') continue;
        const auto start = ParseSecondsText(TakeField(line));
        const auto end = ParseSecondsText(TakeField(line));
        if (!start || !end || *end < *start || *start < 0)
            return {{}, 0, StrPrintf("line %d is not \"start<tab>end<tab>label\" with times in seconds", lineNumber)};
        // Each end is rounded on its own: at 10 frames a second, 0.14 to 0.26 gives frames 1 and
        // 3, length 2, where rounding the 0.12 alone would give 1.
        const int64_t first = SecondsToNearestFrame(*start, sampleRate);
        const int64_t last = SecondsToNearestFrame(*end, sampleRate);
        if (!FitsFramePosition(first) || !FitsFramePosition(last - first))
            return {{}, 0, StrPrintf("line %d lies beyond the positions a WAV file can mark", lineNumber)};
        CUEARRAY cue;
        cue.Begin = static_cast<int32_t>(first);
        cue.Length = static_cast<int32_t>(last - first);
        cue.Label = std::string(line);
        cue.Type = "rgn";
        list.Cues.push_back(std::move(cue));
    }
    return list;
}

}  // namespace ms
