#pragma once
// An ffmpeg metadata file with one chapter per cue, so markers become MP3/M4A chapters with one
// ffmpeg call that keeps the WAV file's own tags (`ffmpeg -i book.wav -i book.chapters.txt
// -map_metadata 0 -map_chapters 1 book.m4a`), and the chapters of such a file read back as cues.

#include <cstdint>
#include <string>
#include <string_view>

#include "files/listed_file.h"

namespace ms {

// ";FFMETADATA1", then per cue "[CHAPTER]", "TIMEBASE=1/rate", "START", "END" and "title" (the
// label as UTF-8, escaped as the format wants; "Chapter N" for a cue without one). A range ends at
// its end; a point where the next cue begins, the last one at the end of the audio. `file.Cues`
// must be sorted by begin.
std::string RenderFfmetadataChapters(const ListedFile& file);

// True when the text's first line is ";FFMETADATA1" (after a byte order mark, if any).
bool IsFfmetadataText(std::string_view text);

// Each [CHAPTER] as a cue labelled with its title, its times in frames at `targetRate` (to the
// nearest frame: exact where TIMEBASE is 1/targetRate, as the export writes it). A chapter that
// ends where the next one begins, or the last one at `targetFrames` (the audio's end; 0 when
// unknown), is a point, as the export writes points; any other is a range.
ImportedList ParseFfmetadataChapters(std::string_view text, int32_t targetRate, int64_t targetFrames);

}  // namespace ms
