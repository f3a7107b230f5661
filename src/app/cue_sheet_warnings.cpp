#include "app/cue_sheet_warnings.h"

#include "core/text_util.h"
#include "files/cue_sheet_writer.h"

namespace ms {
namespace {

std::string ShortTracksText(const std::vector<int>& numbers)
{
    std::string listed;
    for (const int number : numbers) listed += (listed.empty() ? "" : ", ") + std::to_string(number);
    const bool one = numbers.size() == 1;
    return StrPrintf("%s %s %s shorter than %d s; cdrdao refuses %s.", one ? "Track" : "Tracks", listed.c_str(),
                     one ? "is" : "are", kMinCdTrackSeconds, one ? "it" : "them");
}

// The numbers of the tracks shorter than the shortest a CD may hold; the
// last one ends with the audio, when its length is known.
std::vector<int> ShortTracks(const std::vector<CUEARRAY>& cues, int32_t listRate, long double audioSeconds)
{
    std::vector<long double> begins;
    for (size_t i = 0; i < cues.size(); ++i)
        if (OpensCueSheetTrack(cues, i)) begins.push_back(static_cast<long double>(cues[i].Begin) / listRate);
    if (audioSeconds >= 0) begins.push_back(audioSeconds);
    std::vector<int> shortOnes;
    for (size_t k = 0; k + 1 < begins.size(); ++k)
        if (begins[k + 1] - begins[k] < kMinCdTrackSeconds) shortOnes.push_back(static_cast<int>(k) + 1);
    return shortOnes;
}

}  // namespace

std::string CueSheetWarnings(const std::vector<CUEARRAY>& cues, int32_t listRate, long double audioSeconds)
{
    if (cues.empty() || listRate <= 0) return {};
    std::vector<std::string> parts;
    if (const std::vector<int> shortOnes = ShortTracks(cues, listRate, audioSeconds); !shortOnes.empty())
        parts.push_back(ShortTracksText(shortOnes));
    int past = 0;
    if (audioSeconds >= 0)
        for (const CUEARRAY& cue : cues) past += static_cast<long double>(cue.Begin) / listRate > audioSeconds;
    if (past > 0) parts.push_back(StrPrintf("%d Cue%s past the end of the audio.", past, past == 1 ? " lies" : "s lie"));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

}  // namespace ms
