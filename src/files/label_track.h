#pragma once
// The label track text of the most used free audio editor: one label a line, start and end in
// seconds with six decimals and the label, separated by tabs; a point has start = end. Lines
// beginning with a backslash carry a label's frequency range and are skipped when reading.

#include <string>
#include <string_view>

#include "files/listed_file.h"

namespace ms {

// Labels are written as UTF-8, as the editor reads them; tabs and line ends inside a label would
// break its line, so they are written as blanks.
std::string RenderLabelTrack(const ListedFile& file);

// Positions at `sampleRate` (the WAV file's), each to the nearest frame; types are "rgn".
ImportedList ParseLabelTrack(std::string_view text, int32_t sampleRate);

}  // namespace ms
