/*
 * Builds WAV files as byte strings and takes them apart again. The chunk helpers each return a
 * complete chunk with header, WavBuilder strings such chunks together in call order, and Build
 * puts the RIFF header in front. ChunkWithSize writes the size field it is told, which lets tests
 * make files whose sizes disagree with their data; Chunk uses it with the true length. SubChunks
 * and TopLevelChunks walk the result by its size fields.
 */
#include "wav_builder.h"

#include <random>

#include "temp_folder.h"

namespace ms::test {

std::string Le16(uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(uint32_t value)
{
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

std::string ChunkWithSize(std::string_view id, uint32_t sizeField, std::string_view data)
{
    std::string out(id.substr(0, 4));
    // Shorter identifiers are filled with spaces, as RIFF does: "abc" becomes "abc ".
    out.resize(4, ' ');
    return out + Le32(sizeField) + std::string(data);
}

std::string Chunk(std::string_view id, std::string_view data, bool pad)
{
    std::string out = ChunkWithSize(id, static_cast<uint32_t>(data.size()), data);
    // The pad byte is not counted in the size field: 3 data bytes give a size of 3 and a chunk of
    // 12 bytes.
    if (pad && data.size() % 2 == 1) out.push_back('\0');
    return out;
}

std::string ListChunk(std::string_view formType, std::string_view subChunks)
{
    return Chunk("LIST", std::string(formType) + std::string(subChunks));
}

std::string FmtChunk(const FmtSpec& s)
{
    // Bytes per frame, with bits rounded down to whole bytes: 6 channels of 24 bits give 18.
    const uint16_t blockAlign = static_cast<uint16_t>(s.channels * (s.bits / 8));
    std::string data = Le16(s.tag) + Le16(s.channels) + Le32(s.rate) + Le32(s.rate * blockAlign) + Le16(blockAlign) +
                       Le16(s.bits);
    // A size of 20 writes an extra-size field of 2 and then two filler bytes; below 18 there is no
    // such field.
    if (s.chunkSize >= 18) data += Le16(static_cast<uint16_t>(s.chunkSize - 18));
    data.resize(s.chunkSize, '\xEE');
    return Chunk("fmt ", data);
}

std::string ExtensibleFmtChunk(uint16_t channels, uint16_t bits, uint16_t subFormat, uint32_t rate)
{
    return ExtensibleFmtChunk({.channels = channels, .rate = rate, .bits = bits, .validBits = bits, .subFormat = subFormat});
}

std::string ExtensibleFmtChunk(const ExtensibleSpec& s)
{
    const uint16_t blockAlign = static_cast<uint16_t>(s.channels * (s.bits / 8));
    // One mask bit per channel from the lowest up, so 6 channels give 0x3F. Shifting a 32-bit
    // value by 32 is undefined, hence the separate case.
    const uint32_t channelMask = s.channels >= 32 ? 0xFFFFFFFF : (1u << s.channels) - 1;
    std::string data = Le16(0xFFFE) + Le16(s.channels) + Le32(s.rate) + Le32(s.rate * blockAlign) + Le16(blockAlign) +
                       Le16(s.bits) + Le16(22) + Le16(s.validBits) + Le32(channelMask) + Le32(s.subFormat) +
                       std::string(s.guidTail);
    // Cuts or zero-fills the 40-byte record. The chunk's own size field follows the cut, but the
    // extra size inside still says 22.
    data.resize(s.chunkSize, '\0');
    return Chunk("fmt ", data);
}

std::string CueChunkClaiming(uint32_t count, uint32_t sizeField, const std::vector<CuePointSpec>& points)
{
    std::string data = Le32(count);
    for (const auto& p : points)
        data += Le32(p.id) + Le32(p.position) + "data" + Le32(0) + Le32(0) + Le32(p.sampleOffset);
    return ChunkWithSize("cue ", sizeField, data);
}

std::string CueChunk(const std::vector<CuePointSpec>& points)
{
    const auto n = static_cast<uint32_t>(points.size());
    // Four bytes of count plus 24 for each point: two points make 52.
    return CueChunkClaiming(n, 4 + 24 * n, points);
}

std::string LtxtChunk(uint32_t id, uint32_t length, std::string_view purpose, std::string_view text)
{
    // The eight zero bytes are the country, language, dialect and code page, two bytes each, which
    // complete the 20 bytes before the text.
    return Chunk("ltxt", Le32(id) + Le32(length) + std::string(purpose) + std::string(8, '\0') + std::string(text));
}

std::string CsetChunk(uint16_t codePage)
{
    return Chunk("CSET", Le16(codePage) + Le16(0) + Le16(0) + Le16(0));
}

std::string LablChunk(uint32_t id, std::string_view text)
{
    // The closing zero counts towards the size: "abc" gives 4 + 3 + 1 = 8 bytes and needs no pad.
    return Chunk("labl", Le32(id) + std::string(text) + std::string(1, '\0'));
}

std::string NoteChunk(uint32_t id, std::string_view text)
{
    return Chunk("note", Le32(id) + std::string(text) + std::string(1, '\0'));
}

std::string SampleBytes(size_t count, uint32_t seed)
{
    // The standard fixes the output of mt19937, so a seed gives the same bytes with any library.
    std::mt19937 random(seed);
    std::string out(count, '\0');
    for (auto& c : out) c = static_cast<char>(random() & 0xFF);
    return out;
}

WavBuilder& WavBuilder::Add(std::string_view chunkBytes)
{
    body_ += chunkBytes;
    return *this;
}

WavBuilder& WavBuilder::ClaimExtra(int64_t bytes)
{
    claimExtra_ = bytes;
    return *this;
}

WavBuilder& WavBuilder::RiffSize(uint32_t sizeField)
{
    // From here on the given size wins over ClaimExtra, whichever was called first.
    fixedSize_ = true;
    riffSize_ = sizeField;
    return *this;
}

WavBuilder& WavBuilder::FormType(std::string_view formType)
{
    formType_ = formType;
    return *this;
}

std::string WavBuilder::Build() const
{
    // RIFF's size counts the four bytes of the form type and the body, but not its own 8-byte
    // header: a body of 100 bytes gives 104.
    const auto honest = static_cast<int64_t>(4 + body_.size());
    const uint32_t size = fixedSize_ ? riffSize_ : static_cast<uint32_t>(honest + claimExtra_);
    return ChunkWithSize("RIFF", size, formType_ + body_);
}

std::string WavBuilder::WriteTo(const std::string& path) const
{
    WriteFileBytes(path, Build());
    return path;
}

std::string PlainWav(uint32_t frames, uint32_t rate)
{
    // Two channels of two bytes make 4 bytes a frame.
    return WavBuilder().Fmt({.rate = rate}).Data(SampleBytes(frames * 4)).Build();
}

std::string PlainMarkerWav(const std::vector<std::string>& labels, uint32_t rate, uint32_t seconds)
{
    std::vector<CuePointSpec> points;
    std::string list;
    for (uint32_t i = 0; i < labels.size(); ++i) {
        // Identifiers start at 1 and tie each point to its label: at 44100 Hz the third label gets
        // point 3 at frame 88200.
        points.push_back({i + 1, i * rate, i * rate});
        list += LablChunk(i + 1, labels[i]);
    }
    return WavBuilder().Fmt({.rate = rate}).Data(SampleBytes(size_t{4} * rate * seconds)).Add(CueChunk(points))
        .Add(ListChunk("adtl", list)).Build();
}

std::vector<FoundChunk> SubChunks(std::string_view bytes)
{
    std::vector<FoundChunk> chunks;
    uint64_t at = 0;
    while (at + 8 <= bytes.size()) {
        FoundChunk c;
        c.id = std::string(bytes.substr(at, 4));
        const auto* s = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
        // The top byte is shifted as unsigned, since a value of 128 or more would overflow a
        // signed int.
        c.size = s[0] | (s[1] << 8) | (s[2] << 16) | (uint32_t{s[3]} << 24);
        c.offset = at;
        // The size keeps what the header claims even when the data is clipped, so a test can see
        // the difference.
        c.data = std::string(bytes.substr(at + 8, c.size));
        chunks.push_back(c);
        // The 64-bit sum cannot wrap on a huge claimed size; it passes the end and stops the loop.
        at += 8 + uint64_t{c.size} + (c.size % 2);
    }
    return chunks;
}

std::vector<FoundChunk> TopLevelChunks(std::string_view fileBytes)
{
    if (fileBytes.size() < 12) return {};
    auto chunks = SubChunks(fileBytes.substr(12));
    // The walk began after the 12-byte RIFF header, so this makes the offsets count from the start
    // of the file.
    for (auto& c : chunks) c.offset += 12;
    return chunks;
}

}  // namespace ms::test
