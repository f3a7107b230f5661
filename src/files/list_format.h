#pragma once
// The kinds of cue list the tool writes and reads, their names on the command line and the names
// of the files they get beside a WAV file.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ms {

enum class ListFormat { Clt, Cue, Json, Csv, Labels, Chapters };

// The option values: "clt", "cue", "json", "csv", "labels", "chapters".
const std::map<std::string, ListFormat>& ListFormatNames();
// What follows the WAV file's name without ".wav": ".clt", ".cue", ".json", ".csv",
// ".labels.txt", ".chapters.txt".
std::string ListFormatExtension(ListFormat format);
// The kind a list file's name says (".txt" is a label track, ".jsonl" JSON); nothing for other
// names.
std::optional<ListFormat> ListFormatOfPath(const std::string& path);

// Adds a path a list's row names to `paths` unless it is there already (or empty).
void NoteListedPath(const std::string& path, std::vector<std::string>& paths);
// Why a list that names several files is not read as the cues of one:
// "the list holds the cues of 2 files ('g1.wav', 'g2.wav')".
std::string SeveralFilesText(const std::vector<std::string>& paths);

}  // namespace ms
