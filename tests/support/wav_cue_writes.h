#pragma once
// Tests that already hold a read of a file write cues into it the way the program does: through
// one WavCueFile held open for update.

#include <string>
#include <vector>

#include "core/cue_sequence.h"
#include "riff/wav_cue_file.h"

namespace ms::test {

// `layout` is a read of the same, unchanged file.
inline CueWriteResult WriteWavCueTail(const std::string& path, const WavCueReadResult& layout,
                                      CueSequence cues)
{
    WavCueFile file(path);
    if (!file.IsOpen()) return {false, {ErrorMessage("Can't open WAV file '" + path + "' for writing.")}};
    return file.Write(layout, cues);
}

}  // namespace ms::test
