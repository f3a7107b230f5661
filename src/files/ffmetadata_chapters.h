#pragma once
// An ffmpeg metadata file with one chapter per cue, so markers become MP3/M4A chapters with one
// ffmpeg call (`ffmpeg -i in.wav -i chapters.txt -map_metadata 1 out.m4a`).

#include <string>

#include "files/listed_file.h"

namespace ms {

// ";FFMETADATA1", then per cue "[CHAPTER]", "TIMEBASE=1/rate", "START", "END" and "title" (the
// label as UTF-8, escaped as the format wants). A range ends at its end; a point where the next cue
// begins, the last one at the end of the audio. `file.Cues` must be sorted by begin.
std::string RenderFfmetadataChapters(const ListedFile& file);

}  // namespace ms
