/*
 * Writes a cue list as chapter text in one pass, looking up each end by index because a point's
 * end depends on the cues after it.
 */
#include "files/ffmetadata_chapters.h"

#include <algorithm>

#include "core/text_decoding.h"
#include "core/text_util.h"

namespace ms {
namespace {

// '=', ';', '#', '\' and line ends have a meaning in the format; a backslash takes it away.
std::string EscapedValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '=' || c == ';' || c == '#' || c == '\\' || c == '\n') out += '\\';
        // A CR LF comes out as an escaped line feed alone.
        if (c != '\r') out += c;
    }
    return out;
}

int64_t ChapterEnd(const ListedFile& file, size_t index)
{
    const CUEARRAY& cue = file.Cues[index];
    if (cue.IsRange()) return int64_t{cue.Begin} + cue.Length;
    // Cues sharing a begin are passed over: with points at 100, 100 and 250, both at 100 end at
    // 250.
    for (size_t next = index + 1; next < file.Cues.size(); ++next)
        if (file.Cues[next].Begin > cue.Begin) return file.Cues[next].Begin;
    // Keeps END from falling before START when the cue lies past the end of the audio.
    return std::max<int64_t>(file.FrameCount, cue.Begin);
}

}  // namespace

std::string RenderFfmetadataChapters(const ListedFile& file)
{
    std::string out = ";FFMETADATA1\n";
    for (size_t i = 0; i < file.Cues.size(); ++i) {
        const CUEARRAY& cue = file.Cues[i];
        out += StrPrintf("[CHAPTER]\nTIMEBASE=1/%d\nSTART=%d\nEND=%lld\n", file.SampleRate, cue.Begin,
                         static_cast<long long>(ChapterEnd(file, i)));
        const std::string title = DecodeCueText(cue.Label, LabelCodePage(cue, file.CodePage));
        if (!title.empty()) out += "title=" + EscapedValue(title) + '\n';
    }
    return out;
}

}  // namespace ms
