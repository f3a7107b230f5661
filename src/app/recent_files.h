#pragma once
// The files opened last, offered again by the File menu: audio files, cue
// list files and cue sheets, the newest first.

#include <string>
#include <vector>

namespace ms {

// Puts `path` first, removing an earlier entry of the same file and what
// lies beyond the list's length.
void AddRecentFile(std::vector<std::string>& files, const std::string& path);

}  // namespace ms
