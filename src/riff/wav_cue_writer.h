#pragma once
// Plans a write of cue data into a WAV file in place. The sample data the file holds and
// everything before it stay as they are, but for the header fields that must follow the new
// length; after the sample data come a new `cue ` chunk, a new `LIST`/`adtl` list and then,
// unchanged and in their old order, every other chunk that stood there before.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/user_message.h"
#include "riff/wav_cue_reader.h"

namespace ms {

// The bytes that will follow the sample data: a zero pad byte when the sample data has an odd
// length, the cue chunk and list for `cues` (positions already at the file's rate), then the kept
// chunks read from `source`. `layout` is a successful read of the same file. Nothing when the
// kept bytes cannot be read.
std::optional<std::string> ComposeCueTail(const ByteSource& source, const WavCueReadResult& layout,
                                          CueSequence cues);

// New bytes for a few bytes of the header.
struct BytePatch {
    uint64_t Offset = 0;
    std::string Bytes;
};

// Every byte a cue write changes: the new tail from the end of the sample data, and the header
// fields (the `RIFF` size; the `data` size where the file no longer holds what it declares; the
// identifiers of old cue data before the samples, which become `JUNK`).
struct CueWritePlan {
    uint64_t TailOffset = 0;
    std::string Tail;
    std::vector<BytePatch> Patches;
    uint64_t OldLength = 0;
    uint64_t NewLength() const { return TailOffset + Tail.size(); }
};

// The plan, or the message that refuses the write (nothing has been changed then).
std::variant<CueWritePlan, UserMessage> PlanCueWrite(const ByteSource& source, const WavCueReadResult& layout,
                                                     CueSequence cues, const std::string& fileName);

}  // namespace ms
