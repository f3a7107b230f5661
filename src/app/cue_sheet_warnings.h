#pragma once
// What a CD writing program will refuse or lose in a cue sheet of the list:
// said before saving (in the dialog) and after (on the status line), never
// in a box that waits.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "files/cue_sheet_checks.h"

namespace ms {

// `cues` in list order at `listRate`; `audioFrames` is the length of the audio the sheet names at
// that rate, or 0 when it is not known (then the last track and cues past the end are not
// checked). The tracks are the ones the writer makes with `options`. Empty when all is well.
std::string CueSheetWarningText(CueSequence cues, int32_t listRate, int64_t audioFrames,
                             const CueSheetOptions& options);

}  // namespace ms
