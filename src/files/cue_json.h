#pragma once
// A WAV file's cues as JSON, and cues read back from such JSON. Texts are decoded as the window
// shows them (JSON is UTF-8), so a text in another encoding comes back from JSON as UTF-8.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/listed_file.h"

namespace ms {

// {"path", "sample_rate", "frame_count", "cues": [{"number", "begin", "length", "begin_seconds",
// "length_seconds", "label", "note", "type"}]} on one line, without a line end.
std::string RenderCueJson(const ListedFile& file);
// The same text handed to `write` in pieces of about a megabyte, so a long list never stands in
// memory twice over.
void WriteCueJson(const ListedFile& file, const std::function<void(std::string_view)>& write);

// An object as rendered above, an array of such objects, JSON Lines of them (one a line), or a bare
// array of cues. A cue needs "begin" or "begin_seconds" (frames win where both are given); both
// count at the object's "sample_rate", or at `targetRate` without one. The list's Paths are the
// objects' "path"s (also with an error); objects of several paths are refused unless `onlyPath`
// takes only the cues of the objects of that path.
ImportedList ParseCueJson(std::string_view text, int32_t targetRate,
                          const std::optional<std::string>& onlyPath = std::nullopt);

}  // namespace ms
