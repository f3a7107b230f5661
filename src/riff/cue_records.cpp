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

RawCueText ParseCueText(std::string_view data)
{
    return {ReadLe32(data.data()), TextAsRead(data.substr(4))};
}

std::string_view CutText(const std::string& text)
{
    return CutWithoutSplitting(text, kMaxCueTextBytes);
}

// The label a cue without one is written with.
std::string GeneratedLabel(uint32_t id)
{
    return StrPrintf("Cue %u", id);
}

// The type code a point's `ltxt` purpose is read as; "rgn" without one.
std::string TypeAsRead(FourCC purpose)
{
    std::string type = FourCCToText(purpose);
    return type.empty() ? "rgn" : type;
}

}  // namespace

namespace {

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
    std::vector<CUEARRAY> cues(static_cast<size_t>(pointRecords.Size() / kCuePointRecordBytes));
    for (size_t i = 0; i < cues.size(); ++i) {
        char record[kCuePointRecordBytes];
        if (!pointRecords.ReadAt(i * kCuePointRecordBytes, record, sizeof record)) {
            cues.resize(i);
            break;
        }
        cues[i].Id = ReadLe32(record);
        cues[i].Begin = static_cast<int32_t>(ReadLe32(record + 20));  // the sample offset
        // A point without an `ltxt` (the plain marker most editors and libsndfile write) is what
        // the writer stores with the purpose "rgn", so reading it back gives the same cue.
        cues[i].Type = "rgn";
    }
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
    std::vector<uint32_t> ids(static_cast<size_t>(pointRecords.Size() / kCuePointRecordBytes));
    for (size_t i = 0; i < ids.size(); ++i) {
        char record[4];
        if (!pointRecords.ReadAt(i * kCuePointRecordBytes, record, sizeof record)) {
            ids.resize(i);
            break;
        }
        ids[i] = ReadLe32(record);
    }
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

std::vector<CUEARRAY> CuesAsWritten(const std::vector<CUEARRAY>& cues)
{
    std::vector<CUEARRAY> written;
    written.reserve(cues.size());
    for (size_t i = 0; i < cues.size(); ++i) written.push_back(CueAsWritten(cues[i], static_cast<uint32_t>(i + 1)));
    return written;
}

size_t TextBytesAsWritten(const std::string& text)
{
    return TextAsRead(CutText(text)).size();
}

// AppendCueData followed by CuesFromRecords, for one cue: the fields go through the 32-bit
// record fields, the texts are cut and read up to a zero byte, the type through its code.
CUEARRAY CueAsWritten(const CUEARRAY& cue, uint32_t number)
{
    CUEARRAY written;
    written.Id = number;
    written.Begin = static_cast<int32_t>(static_cast<uint32_t>(cue.Begin));
    written.Length = static_cast<int32_t>(static_cast<uint32_t>(cue.Length));
    written.Type = TypeAsRead(MakeFourCC(cue.Type));
    written.Label = cue.Label.empty() ? GeneratedLabel(number) : std::string(TextAsRead(CutText(cue.Label)));
    if (!cue.Note.empty()) written.Note = TextAsRead(CutText(cue.Note));
    return written;
}

namespace {

// What a write stores of one cue: its `labl` text (its own label cut, or the generated one), its
// `note` text (none for an empty note) and its type code.
class WrittenTexts {
public:
    WrittenTexts(const CUEARRAY& cue, uint32_t id)
        : label_(cue.Label.empty() ? std::string_view(generated_ = GeneratedLabel(id)) : CutText(cue.Label)),
          note_(CutText(cue.Note)), hasNote_(!cue.Note.empty())
    {
    }
    std::string_view Label() const { return label_; }
    std::string_view Note() const { return note_; }
    bool HasNote() const { return hasNote_; }

private:
    std::string generated_;
    std::string_view label_;
    std::string_view note_;
    bool hasNote_;
};

// The text, its zero byte and, when that count is odd, one more zero: the chunk's size stays even
// so no pad byte is needed.
size_t PaddedTextBytes(std::string_view text)
{
    return (text.size() + 2) & ~size_t{1};
}

// Fills bytes already in place, in order: a million cues' records are not appended to a string
// four bytes at a time, each with its own check for room.
class ByteWriter {
public:
    explicit ByteWriter(char* at) : at_(at) {}

    void Le32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) *at_++ = static_cast<char>((value >> shift) & 0xFF);
    }
    void Header(FourCC id, uint32_t size)
    {
        Le32(id);
        Le32(size);
    }
    void Zeros(size_t count)
    {
        std::memset(at_, 0, count);
        at_ += count;
    }
    void Bytes(std::string_view bytes)
    {
        std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }

private:
    char* at_;
};

// Gathers records in a buffer of about a megabyte and hands each full buffer on: the cue data of
// a million cues is never held whole.
class PieceBuffer {
public:
    explicit PieceBuffer(const CueDataSink& sink) : sink_(sink) { buffer_.reserve(kPieceBytes + 1024); }

    // A writer for the next `bytes` bytes, which must all be written through it before the next call.
    ByteWriter Next(size_t bytes)
    {
        if (!buffer_.empty() && buffer_.size() + bytes > kPieceBytes) Flush();
        const size_t at = buffer_.size();
        buffer_.resize(at + bytes);
        return ByteWriter(buffer_.data() + at);
    }
    // Hands on what is gathered; false once the sink has refused a piece.
    bool Flush()
    {
        if (ok_ && !buffer_.empty()) ok_ = sink_(buffer_);
        buffer_.clear();
        return ok_;
    }
    bool Ok() const { return ok_; }

private:
    static constexpr size_t kPieceBytes = size_t{1} << 20;
    const CueDataSink& sink_;
    std::string buffer_;
    bool ok_ = true;
};

uint32_t IdOf(size_t index)
{
    return static_cast<uint32_t>(index + 1);
}

uint64_t CueChunkBytes(const std::vector<CUEARRAY>& cues)
{
    return 12 + kCuePointRecordBytes * cues.size();
}

void PutCueChunk(PieceBuffer& out, const std::vector<CUEARRAY>& cues)
{
    ByteWriter header = out.Next(12);
    header.Header(kFourCCCue, static_cast<uint32_t>(4 + kCuePointRecordBytes * cues.size()));
    header.Le32(static_cast<uint32_t>(cues.size()));
    for (size_t i = 0; i < cues.size() && out.Ok(); ++i) {
        // Identifier, play-order position, chunk id, chunk start, block start, sample offset.
        ByteWriter point = out.Next(kCuePointRecordBytes);
        const auto begin = static_cast<uint32_t>(cues[i].Begin);
        for (uint32_t v : {IdOf(i), begin, kFourCCData, 0u, 0u, begin}) point.Le32(v);
    }
}

// A `labl` or `note` chunk.
void PutCueText(PieceBuffer& out, FourCC id, uint32_t cueId, std::string_view text)
{
    const size_t padded = PaddedTextBytes(text);
    ByteWriter chunk = out.Next(12 + padded);
    chunk.Header(id, static_cast<uint32_t>(4 + padded));
    chunk.Le32(cueId);
    chunk.Bytes(text);
    chunk.Zeros(padded - text.size());
}

// The list's data: its form type and its sub-chunks.
uint64_t AdtlBodyBytes(const std::vector<CUEARRAY>& cues)
{
    uint64_t bytes = 4 + (8 + kLabeledTextBytes) * cues.size();
    for (size_t i = 0; i < cues.size(); ++i) {
        const WrittenTexts texts(cues[i], IdOf(i));
        bytes += 12 + PaddedTextBytes(texts.Label());
        if (texts.HasNote()) bytes += 12 + PaddedTextBytes(texts.Note());
    }
    return bytes;
}

void PutAdtlList(PieceBuffer& out, const std::vector<CUEARRAY>& cues)
{
    ByteWriter header = out.Next(12);
    header.Header(kFourCCList, static_cast<uint32_t>(AdtlBodyBytes(cues)));
    header.Le32(kFourCCAdtl);
    for (size_t i = 0; i < cues.size() && out.Ok(); ++i)
        PutCueText(out, kFourCCLabl, IdOf(i), WrittenTexts(cues[i], IdOf(i)).Label());
    for (size_t i = 0; i < cues.size() && out.Ok(); ++i) {
        const WrittenTexts texts(cues[i], IdOf(i));
        if (texts.HasNote()) PutCueText(out, kFourCCNote, IdOf(i), texts.Note());
    }
    for (size_t i = 0; i < cues.size() && out.Ok(); ++i) {
        ByteWriter ltxt = out.Next(8 + kLabeledTextBytes);
        ltxt.Header(kFourCCLtxt, static_cast<uint32_t>(kLabeledTextBytes));
        ltxt.Le32(IdOf(i));
        ltxt.Le32(static_cast<uint32_t>(cues[i].Length));
        ltxt.Le32(MakeFourCC(cues[i].Type));
        // Country, language, dialect and code page (16 bits each) are not kept.
        ltxt.Zeros(8);
    }
}

}  // namespace

uint64_t CueDataBytes(const std::vector<CUEARRAY>& cues)
{
    return CueChunkBytes(cues) + 8 + AdtlBodyBytes(cues);
}

bool WriteCueData(const std::vector<CUEARRAY>& cues, const CueDataSink& write)
{
    PieceBuffer pieces(write);
    PutCueChunk(pieces, cues);
    PutAdtlList(pieces, cues);
    return pieces.Flush();
}

void AppendCueData(std::string& out, const std::vector<CUEARRAY>& cues)
{
    out.reserve(out.size() + CueDataBytes(cues));
    WriteCueData(cues, [&](std::string_view piece) {
        out += piece;
        return true;
    });
}

}  // namespace ms
