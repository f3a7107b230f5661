#pragma once
// The cue data of a WAV file as it stands in the bytes: the `cue ` chunk's
// point records and the `LIST`/`adtl` sub-chunks. Parsing and rendering work
// on bytes; CuesFromRecords and AppendCueData are the one place where these
// records meet the program's cue record.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "riff/byte_source.h"
#include "riff/fourcc.h"

namespace ms {

inline constexpr uint64_t kCuePointRecordBytes = 24;
// Of an `ltxt` chunk only the identifier, length, purpose and the four
// 16-bit language fields are used; a text after them is ignored.
inline constexpr uint64_t kLabeledTextBytes = 20;
// Labels and notes are cut to this many bytes when read and when written (less where the cut would
// split a UTF-8 character).
inline constexpr size_t kMaxCueTextBytes = 255;

struct RawLabeledText {  // `ltxt`
    uint32_t Identifier = 0;
    uint32_t SampleLength = 0;
    FourCC Purpose = 0;
    uint16_t Country = 0;
    uint16_t Language = 0;
    uint16_t Dialect = 0;
    uint16_t CodePage = 0;

    bool operator==(const RawLabeledText&) const = default;
};

// The text is a view into the bytes it was parsed from (or into the cue or
// generated text it will be written from), so a list of a million labels
// costs no allocation per label.
struct RawCueText {  // `labl` and `note`
    uint32_t Identifier = 0;
    std::string_view Text;

    bool operator==(const RawCueText&) const = default;
};

// Each whole 24-byte record of `pointRecords` (the `cue ` chunk's data after its count) becomes a
// cue (length 0, empty texts, the plain type "rgn"), read where it lies; every sub-chunk of
// `listData` (the list's data after its form type) goes to the first point with its non-zero
// identifier, a later sub-chunk of the same kind overriding an earlier one. Sub-chunks of other
// kinds are stepped over; so are `labl`/`note` too short for an identifier. Linear in points +
// sub-chunks; the sub-chunks are taken as they are walked, never gathered or held whole.
std::vector<CUEARRAY> CuesFromRecords(const ByteSource& pointRecords, const ByteSource& listData);
// Whether every label and note of the cues CuesFromRecords would make is UTF-8, found without
// making them.
bool CueTextsAreUtf8(const ByteSource& pointRecords, const ByteSource& listData);

// A label or note as a write stores it: cut to kMaxCueTextBytes without splitting a character.
std::string_view StoredCueText(std::string_view text);
// "Cue <id>": the label a write gives a cue without one.
std::string GeneratedCueLabel(uint32_t id);

// The cues a read gives back once `cues` (positions at the file's rate) are written: the texts,
// the type code and the generated labels as the file stores them. What a write stores and what
// the next write's merge takes for the same cue follow from this one rule.
std::vector<CUEARRAY> CuesAsWritten(CueSequence cues);
// The same for one cue, written as the `number`th (counted from 1): what a write of a million cues
// learns of each in turn without building a second list.
CUEARRAY CueAsWritten(const CUEARRAY& cue, uint32_t number);
// The bytes of a label or note that the file gives back once it is written (cut, and read up to a
// zero byte), as CueAsWritten holds them; meant for a text that is not empty.
size_t TextBytesAsWritten(std::string_view text);

// The `cue ` chunk and the `LIST`/`adtl` chunk that store `cues` (positions already at the file's
// rate): identifiers 1..n in list order, an empty label written as "Cue <i>", texts cut to
// kMaxCueTextBytes, the type as a four-character code, no note for an empty one. In the list every
// `labl` comes first, then the `note`s, then the `ltxt`s: readers that stop at the first `ltxt`
// (libsndfile) or at the first chunk that is not a `labl` (FFmpeg) still see all labels.
// CueDataBytes is their size. WriteCueData hands the bytes to `write` in pieces of about a
// megabyte, rendered straight from the cues, so a write never holds the cue data of a million
// cues as bytes; it stops at the first piece `write` refuses (false) and says whether all went.
uint64_t CueDataBytes(CueSequence cues);
using CueDataSink = std::function<bool(std::string_view piece)>;
bool WriteCueData(CueSequence cues, const CueDataSink& write);
// The same bytes appended to `out` (the cue data of a piece of a recording: a few cues).
void AppendCueData(std::string& out, CueSequence cues);

}  // namespace ms
