#pragma once
// The cues proposed at the silences of a WAV file, as JSON: the silences found, the outcome, and
// the cues in the fields `list --json` gives them (so `import --from` reads the text back).

#include <string>

#include "analysis/silence_tracks.h"

namespace ms::cli {

// {"path", "sample_rate", "frame_count", "outcome" ("tracks", "no_silence", "all_silent",
// "no_track_long_enough"), "shortest_gap", "shortest_gap_seconds" (null with fewer than two
// tracks), "silences": [{"begin", "end", "begin_seconds", "end_seconds"}], "cues": [{"number",
// "begin", "length", "begin_seconds", "length_seconds", "label", "note", "type", "sound_begin",
// "sound_end"}]} on one line, without a line end. Positions are frames.
std::string RenderSilenceJson(const std::string& path, const SilenceSearch& search, const std::string& typeCode);

}  // namespace ms::cli
