// Renders the `cue ` chunk and the `LIST`/`adtl` chunk of a list of cues, straight from the cues
// and in pieces, for a write that never holds the cue data of a million cues whole.
#include <cstring>

#include "riff/cue_records.h"
#include "riff/little_endian.h"

namespace ms {
namespace {

// What a write stores of one cue's texts: its `labl` text (its own label cut, or the generated
// one) and its `note` text (none for an empty note).
class WrittenTexts {
public:
    WrittenTexts(const CUEARRAY& cue, uint32_t id)
        : label_(cue.Label.empty() ? std::string_view(generated_ = GeneratedCueLabel(id)) : StoredCueText(cue.Label)),
          note_(StoredCueText(cue.Note)), hasNote_(!cue.Note.empty())
    {
    }
    // The texts may point into the object itself: it stays where it was made.
    WrittenTexts(const WrittenTexts&) = delete;
    WrittenTexts& operator=(const WrittenTexts&) = delete;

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

uint64_t CueChunkBytes(CueSequence cues)
{
    return 12 + kCuePointRecordBytes * cues.size();
}

void PutCueChunk(PieceBuffer& out, CueSequence cues)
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
uint64_t AdtlBodyBytes(CueSequence cues)
{
    uint64_t bytes = 4 + (8 + kLabeledTextBytes) * cues.size();
    for (size_t i = 0; i < cues.size(); ++i) {
        const WrittenTexts texts(cues[i], IdOf(i));
        bytes += 12 + PaddedTextBytes(texts.Label());
        if (texts.HasNote()) bytes += 12 + PaddedTextBytes(texts.Note());
    }
    return bytes;
}

void PutAdtlList(PieceBuffer& out, CueSequence cues)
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

uint64_t CueDataBytes(CueSequence cues)
{
    return CueChunkBytes(cues) + 8 + AdtlBodyBytes(cues);
}

bool WriteCueData(CueSequence cues, const CueDataSink& write)
{
    PieceBuffer pieces(write);
    PutCueChunk(pieces, cues);
    PutAdtlList(pieces, cues);
    return pieces.Flush();
}

void AppendCueData(std::string& out, CueSequence cues)
{
    out.reserve(out.size() + CueDataBytes(cues));
    WriteCueData(cues, [&](std::string_view piece) {
        out += piece;
        return true;
    });
}

}  // namespace ms
