#pragma once
// The cue data of a WAV file as it stands in the bytes: the `cue ` chunk's
// point records and the `LIST`/`adtl` sub-chunks. Parsing and rendering work
// on byte strings; CuesFromRecords and RecordsFromCues are the one place
// where these records meet the program's cue record.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/cue.h"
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

struct RawCuePoint {
    uint32_t Identifier = 0;
    uint32_t Position = 0;  // play-order position
    FourCC ChunkId = 0;
    uint32_t ChunkStart = 0;
    uint32_t BlockStart = 0;
    uint32_t SampleOffset = 0;

    bool operator==(const RawCuePoint&) const = default;
};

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

// The sub-chunks of one associated data list, each kind in file order.
struct RawAdtlList {
    std::vector<RawLabeledText> LabeledTexts;
    std::vector<RawCueText> Labels;
    std::vector<RawCueText> Notes;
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

struct RawCueData {
    std::vector<RawCuePoint> Points;
    RawAdtlList List;
    // Texts the cues do not hold themselves ("Cue <i>"); a deque keeps
    // them in place as it grows and when the record is moved.
    std::deque<std::string> GeneratedTexts;
};

// Identifiers 1..n in list order, positions as given (already at the file's
// rate), an empty label written as "Cue <i>", texts cut to kMaxCueTextBytes,
// the type as a four-character code, no note for an empty one. The texts
// point into `cues`, which must outlive the result.
RawCueData RecordsFromCues(const std::vector<CUEARRAY>& cues);

// The cues a read gives back once `cues` (positions at the file's rate) are written: the texts,
// the type code and the generated labels as the file stores them. What a write stores and what
// the next write's merge takes for the same cue follow from this one rule.
std::vector<CUEARRAY> CuesAsWritten(const std::vector<CUEARRAY>& cues);
// The same for one cue, written as the `number`th (counted from 1): what a write of a million cues
// learns of each in turn without building a second list.
CUEARRAY CueAsWritten(const CUEARRAY& cue, uint32_t number);

// The whole `cue ` chunk (header included).
std::string RenderCueChunk(const std::vector<RawCuePoint>& points);
// The bytes of both chunks, and the chunks appended to `out`: a write composes its tail in one
// string of the right size instead of concatenating copies of a million records.
uint64_t CueDataBytes(const RawCueData& records);
void AppendCueData(std::string& out, const RawCueData& records);
// The whole `LIST`/`adtl` chunk: every `labl` first, then the `note`s, then
// the `ltxt`s. Readers that stop at the first `ltxt` (libsndfile) or at the
// first chunk that is not a `labl` (FFmpeg) still see all labels.
std::string RenderAdtlList(const RawAdtlList& list);

}  // namespace ms
