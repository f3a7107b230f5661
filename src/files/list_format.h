#pragma once
// The kinds of cue list the tool writes and reads, their names on the command line and the names
// of the files they get beside a WAV file.

#include <map>
#include <optional>
#include <string>

namespace ms {

enum class ListFormat { Clt, Cue, Json, Csv, Labels, Chapters };

// The option values: "clt", "cue", "json", "csv", "labels", "chapters".
const std::map<std::string, ListFormat>& ListFormatNames();
// What follows the WAV file's name without ".wav": ".clt", ".cue", ".json", ".csv",
// ".labels.txt", ".chapters.txt".
std::string ListFormatExtension(ListFormat format);
// The kind a list file's name says (".txt" is a label track); nothing for other names.
std::optional<ListFormat> ListFormatOfPath(const std::string& path);

}  // namespace ms
