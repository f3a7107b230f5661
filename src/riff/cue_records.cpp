#include "riff/cue_records.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/text_decoding.h"
#include "core/text_util.h"
#include "riff/chunk_walker.h"
#include "riff/little_endian.h"

namespace ms {
namespace {

template <typename... Calls>
struct Overloaded : Calls... {
    using Calls::operator()...;
};
// Spelt out for compilers without deduction for aggregates (clang 14).
template <typename... Calls>
Overloaded(Calls...) -> Overloaded<Calls...>;

RawLabeledText ParseLabeledText(std::string_view data)
{
    // A chunk shorter than 20 bytes leaves the remaining fields zero: with 8 data bytes the
    // identifier and length are read and the purpose becomes 0.
    unsigned char raw[kLabeledTextBytes] = {};
    std::memcpy(raw, data.data(), std::min(data.size(), sizeof raw));
    RawLabeledText t;
    t.Identifier = ReadLe32(raw);
    t.SampleLength = ReadLe32(raw + 4);
    t.Purpose = ReadLe32(raw + 8);
    t.Country = ReadLe16(raw + 12);
    t.Language = ReadLe16(raw + 14);
    t.Dialect = ReadLe16(raw + 16);
    t.CodePage = ReadLe16(raw + 18);
    return t;
}

// A `labl` or `note` text as the reader takes it: up to its first zero byte, cut.
std::string_view TextAsRead(std::string_view stored)
{
    return CutWithoutSplitting(stored.substr(0, stored.find('\0')), kMaxCueTextBytes);
}

// Needs at least 4 bytes of data, which ParseAdtlList checks before calling; exactly 4 give an
// empty text.
RawCueText ParseCueText(std::string_view data)
{
    return {ReadLe32(data.data()), TextAsRead(data.substr(4))};
}

// The type code a point's `ltxt` purpose is read as; "rgn" without one.
std::string TypeAsRead(FourCC purpose)
{
    std::string type = FourCCToText(purpose);
    return type.empty() ? "rgn" : type;
}

}  // namespace

namespace {

size_t PointRecordCount(const ByteSource& pointRecords)
{
    return static_cast<size_t>(pointRecords.Size() / kCuePointRecordBytes);
}

// Calls `visit` with each whole record of the `cue ` chunk's data, in order, until one cannot be
// read (the points before it are kept).
template <typename Visit>
void ForEachPointRecord(const ByteSource& pointRecords, const Visit& visit)
{
    char record[kCuePointRecordBytes];
    for (size_t i = 0; i < PointRecordCount(pointRecords); ++i) {
        if (!pointRecords.ReadAt(i * kCuePointRecordBytes, record, sizeof record)) return;
        visit(static_cast<const char*>(record));
    }
}

// Calls `visit` with each `ltxt` and each `labl`/`note` of the list's data `list`, in file order.
template <typename Visit>
void ForEachAdtlEntry(const ByteSource& list, const Visit& visit)
{
    ChunkInfo whole;
    whole.Size = static_cast<uint32_t>(std::min<uint64_t>(list.Size(), UINT32_MAX));
    ChunkCursor cursor(list);
    std::string data;
    while (const auto sub = cursor.NextChunk(&whole)) {
        // A sub-chunk cut off by the end of the file is incomplete; its fields would be guesses.
        if (sub->End() > list.Size()) break;
        data.resize(sub->Size);
        if (!list.ReadAt(sub->DataOffset, data.data(), data.size())) break;
        if (sub->Id == kFourCCLtxt) visit(ParseLabeledText(data));
        else if ((sub->Id == kFourCCLabl || sub->Id == kFourCCNote) && data.size() >= 4)
            visit(sub->Id, ParseCueText(data));
        if (!cursor.AscendChunk(*sub)) break;
    }
}

}  // namespace

namespace {

// Finds the first point with an identifier. Writers number their points
// 1..n, so a table indexed by identifier serves nearly every file; sparse or
// huge identifiers fall back to a hash map. Either way the join is linear.
class PointIndex {
public:
    // `idOf` gives the identifier of each of `points`.
    template <class Points, class IdOf>
    PointIndex(const Points& points, const IdOf& idOf)
    {
        uint64_t highest = 0;
        for (const auto& p : points) highest = std::max<uint64_t>(highest, idOf(p));
        dense_ = highest <= 2 * uint64_t{points.size()} + 16;
        if (dense_) table_.assign(static_cast<size_t>(highest) + 1, kNoPoint);
        else sparse_.reserve(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const uint32_t id = idOf(points[i]);
            if (id == 0) continue;  // identifier 0 never receives texts
            if (dense_ && table_[id] == kNoPoint) table_[id] = static_cast<uint32_t>(i);
            if (!dense_) sparse_.try_emplace(id, static_cast<uint32_t>(i));
        }
    }

    // The index of the first point with `id`, or kNone.
    size_t Find(uint32_t id) const
    {
        if (dense_) return id < table_.size() && table_[id] != kNoPoint ? table_[id] : kNone;
        const auto found = sparse_.find(id);
        return found == sparse_.end() ? kNone : found->second;
    }

    static constexpr size_t kNone = SIZE_MAX;

private:
    // A `cue ` chunk counts its points in 32 bits, so an index fits them.
    static constexpr uint32_t kNoPoint = UINT32_MAX;
    bool dense_ = true;
    std::vector<uint32_t> table_;
    std::unordered_map<uint32_t, uint32_t> sparse_;
};

}  // namespace

std::vector<CUEARRAY> CuesFromRecords(const ByteSource& pointRecords, const ByteSource& listData)
{
    std::vector<CUEARRAY> cues;
    cues.reserve(PointRecordCount(pointRecords));
    ForEachPointRecord(pointRecords, [&](const char* record) {
        CUEARRAY& cue = cues.emplace_back();
        cue.Id = ReadLe32(record);
        cue.Begin = static_cast<int32_t>(ReadLe32(record + 20));  // the sample offset
        // A point without an `ltxt` (the plain marker most editors and libsndfile write) is what
        // the writer stores with the purpose "rgn", so reading it back gives the same cue.
        cue.Type = "rgn";
    });
    // Each kind of sub-chunk sets fields of its own, so taking them in file order (a later one of
    // a kind overriding an earlier) needs no list of them first.
    const PointIndex index(cues, [](const CUEARRAY& cue) { return cue.Id; });
    ForEachAdtlEntry(listData, Overloaded{
        [&](const RawLabeledText& t) {
            const size_t at = index.Find(t.Identifier);
            if (at == PointIndex::kNone) return;
            cues[at].Length = static_cast<int32_t>(t.SampleLength);
            cues[at].Type = TypeAsRead(t.Purpose);
        },
        [&](FourCC id, const RawCueText& text) {
            const size_t at = index.Find(text.Identifier);
            if (at != PointIndex::kNone) (id == kFourCCLabl ? cues[at].Label : cues[at].Note) = text.Text;
        },
    });
    return cues;
}

bool CueTextsAreUtf8(const ByteSource& pointRecords, const ByteSource& listData)
{
    std::vector<uint32_t> ids;
    ids.reserve(PointRecordCount(pointRecords));
    ForEachPointRecord(pointRecords, [&](const char* record) { ids.push_back(ReadLe32(record)); });
    const PointIndex index(ids, [](uint32_t id) { return id; });
    // Per point: bit 0 its label is not UTF-8, bit 1 its note; a later text of a kind replaces
    // an earlier one, as in CuesFromRecords.
    std::vector<uint8_t> notUtf8(ids.size(), 0);
    ForEachAdtlEntry(listData, Overloaded{
        [](const RawLabeledText&) {},
        [&](FourCC id, const RawCueText& text) {
            const size_t at = index.Find(text.Identifier);
            if (at == PointIndex::kNone) return;
            const uint8_t bit = id == kFourCCLabl ? 1 : 2;
            notUtf8[at] = IsValidUtf8(text.Text) ? notUtf8[at] & ~bit : notUtf8[at] | bit;
        },
    });
    return std::all_of(notUtf8.begin(), notUtf8.end(), [](uint8_t flags) { return flags == 0; });
}

std::string_view StoredCueText(std::string_view text)
{
    return CutWithoutSplitting(text, kMaxCueTextBytes);
}

std::string GeneratedCueLabel(uint32_t id)
{
    return StrPrintf("Cue %u", id);
}

std::vector<CUEARRAY> CuesAsWritten(CueSequence cues)
{
    std::vector<CUEARRAY> written;
    written.reserve(cues.size());
    for (size_t i = 0; i < cues.size(); ++i) written.push_back(CueAsWritten(cues[i], static_cast<uint32_t>(i + 1)));
    return written;
}

size_t TextBytesAsWritten(std::string_view text)
{
    return TextAsRead(StoredCueText(text)).size();
}

namespace {

// What the file gives back is the text's first TextBytesAsWritten bytes.
CueText TextAsWritten(const CueText& text)
{
    const size_t kept = TextBytesAsWritten(text);
    return kept == text.size() ? text : CueText(text.view().substr(0, kept));
}

}  // namespace

// AppendCueData followed by CuesFromRecords, for one cue: the fields go through the 32-bit
// record fields, the texts are cut and read up to a zero byte, the type through its code.
// A text that comes back whole stays shared with the cue's own.
CUEARRAY CueAsWritten(const CUEARRAY& cue, uint32_t number)
{
    CUEARRAY written;
    written.Id = number;
    written.Begin = static_cast<int32_t>(static_cast<uint32_t>(cue.Begin));
    written.Length = static_cast<int32_t>(static_cast<uint32_t>(cue.Length));
    written.Type = TypeAsRead(MakeFourCC(cue.Type));
    written.Label = cue.Label.empty() ? CueText(GeneratedCueLabel(number)) : TextAsWritten(cue.Label);
    written.Note = TextAsWritten(cue.Note);
    return written;
}

}  // namespace ms
