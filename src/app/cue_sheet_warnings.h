#pragma once
// What a CD writing program will refuse or lose in a cue sheet of the list:
// said before saving (in the dialog) and after (on the status line), never
// in a box that waits.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cue.h"
#include "files/cue_sheet_checks.h"

namespace ms {

// `cues` in list order at `listRate`; `audioSeconds` is the length of the
// audio the sheet names, or negative when it is not known (then the last
// track and cues past the end are not checked). Empty when all is well.
std::string CueSheetWarnings(const std::vector<CUEARRAY>& cues, int32_t listRate, long double audioSeconds);

}  // namespace ms
