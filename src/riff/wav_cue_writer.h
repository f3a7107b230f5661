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
#include "riff/cue_records.h"
#include "riff/wav_cue_reader.h"

namespace ms {

// The bytes that will follow the sample data: a zero pad byte when the sample data has an odd
// length, the cue chunk and list for `Cues` (positions already at the file's rate), then the kept
// chunks. The cue data is rendered as it is written, never held whole; the kept chunks (another
// program's INFO list or tag after the cue data, a few bytes as a rule) are read when the write
// is planned, since the new cue data may cover where they stand now.
struct CueTail {
    bool PadByte = false;
    CueSequence Cues;
    uint64_t CueDataBytes = 0;
    std::string KeptBytes;

    uint64_t Size() const { return (PadByte ? 1 : 0) + CueDataBytes + KeptBytes.size(); }
};

// The tail for `cues` after the sample data of the file `layout` (a successful read of `source`)
// describes. Nothing when the kept bytes cannot be read.
std::optional<CueTail> PlanCueTail(const ByteSource& source, const WavCueReadResult& layout,
                                   CueSequence cues);
// Hands the tail's bytes to `write` in order, in pieces of about a megabyte; false as soon as
// `write` refuses one.
bool WriteCueTail(const CueTail& tail, const CueDataSink& write);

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
    CueTail Tail;
    std::vector<BytePatch> Patches;
    uint64_t OldLength = 0;
    uint64_t NewLength() const { return TailOffset + Tail.Size(); }
};

// The plan, or the message that refuses the write (nothing has been changed then). `cues` must
// outlive the plan.
std::variant<CueWritePlan, UserMessage> PlanCueWrite(const ByteSource& source, const WavCueReadResult& layout,
                                                     CueSequence cues, const std::string& fileName);

}  // namespace ms
