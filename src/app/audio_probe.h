#pragma once
// What the cue sheet reader may learn of an audio file a sheet names: its
// length and rate when it is a readable PCM or float WAV file.

#include <string>

#include "files/cue_sheet_reader.h"

namespace ms {

CueSheetAudioInfo ProbeAudioFile(const std::string& path);

}  // namespace ms
