/*
 * Builds one line of warnings about a cue sheet. Each check that finds something adds a finished
 * sentence to a list, and the sentences are joined with single spaces at the end. Without cues or
 * a positive rate no check runs and the text is empty.
 */
#include "app/cue_sheet_warnings.h"

#include "core/text_util.h"
#include "files/cue_sheet_writer.h"

namespace ms {
namespace {

std::string ShortTracksText(const std::vector<ShortCdTrack>& tracks)
{
    std::string listed;
    for (const ShortCdTrack& track : tracks) listed += (listed.empty() ? "" : ", ") + std::to_string(track.number);
    const bool one = tracks.size() == 1;
    return StrPrintf("%s %s %s shorter than %d s; cdrdao refuses %s.", one ? "Track" : "Tracks", listed.c_str(),
                     one ? "is" : "are", kMinCdTrackSeconds, one ? "it" : "them");
}

}  // namespace

std::string CueSheetWarningText(CueSequence cues, int32_t listRate, int64_t audioFrames,
                             const CueSheetOptions& options)
{
    if (cues.empty() || listRate <= 0) return {};
    std::vector<std::string> parts;
    if (const auto shortOnes = ShortCdTracks(cues, listRate, audioFrames, options); !shortOnes.empty())
        parts.push_back(ShortTracksText(shortOnes));
    // Stays 0 when the audio length is unknown. With 1000 frames a begin of 1001 counts and one of
    // 1000 does not.
    int past = 0;
    if (audioFrames > 0)
        for (const CUEARRAY& cue : cues) past += cue.Begin > audioFrames;
    if (past > 0) parts.push_back(StrPrintf("%d Cue%s past the end of the audio.", past, past == 1 ? " lies" : "s lie"));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

}  // namespace ms
