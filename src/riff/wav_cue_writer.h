#pragma once
// Writes cue data into a WAV file in place. The sample data and everything
// before it stay as they are; after the sample data come a new `cue ` chunk,
// a new `LIST`/`adtl` list and then, unchanged and in their old order, every
// other chunk that stood there before.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/user_message.h"
#include "riff/wav_cue_reader.h"

namespace ms {

// The bytes that will follow the sample data: a zero pad byte when the sample
// data has an odd length, the cue chunk and list for `cues` (positions
// already at the file's rate), then the kept chunks read from `source`.
// `layout` is a successful read of the same file. Nothing when the kept
// bytes cannot be read.
std::optional<std::string> ComposeCueTail(const ByteSource& source, const WavCueReadResult& layout,
                                          const std::vector<CUEARRAY>& cues);

struct CueWriteResult {
    // The new tail and the `RIFF` size are on disk (flushed).
    bool Written = false;
    // The error when nothing was written; a failed truncation when written.
    UserMessages Messages;
};

// Composes the tail in memory, writes it with one write at the end of the
// sample data, then the `RIFF` size, flushes the file to disk and only then
// cuts off what is left of the old tail.
CueWriteResult WriteWavCueTail(const std::string& fileName, const WavCueReadResult& layout,
                               const std::vector<CUEARRAY>& cues);

// Cuts the file to `length` bytes; false when it could not.
bool TruncateFile(const std::string& fileName, uint64_t length);

}  // namespace ms
