#pragma once
// Writes WAV files byte by byte for tests: any chunk in any order, with or
// without pad bytes, `fmt ` chunks of any size, size fields that lie, and
// helpers for the cue chunk and the associated data list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ms::test {

std::string Le16(uint16_t value);
std::string Le32(uint32_t value);

// A chunk whose size field is the data's length; after odd data a zero pad
// byte unless `pad` is false.
std::string Chunk(std::string_view id, std::string_view data, bool pad = true);
// A chunk whose size field says `sizeField`, whatever the data holds.
std::string ChunkWithSize(std::string_view id, uint32_t sizeField, std::string_view data);
// `LIST` with the form type and the sub-chunks as given.
std::string ListChunk(std::string_view formType, std::string_view subChunks);

struct FmtSpec {
    uint16_t tag = 1;
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    // 16 (plain PCM), 18 (with the extra-size field) or more: the bytes past
    // 18 are filled with 0xEE and the extra-size field counts them.
    uint32_t chunkSize = 16;
};
std::string FmtChunk(const FmtSpec& format = {});
// A `fmt ` chunk of WAVE_FORMAT_EXTENSIBLE whose sub-format GUID starts
// with `subFormat` (1 PCM, 3 float).
std::string ExtensibleFmtChunk(uint16_t channels, uint16_t bits, uint16_t subFormat, uint32_t rate = 48000);

// The tail of the PCM and IEEE float sub-format GUIDs after their tag: -0000-0010-8000-00aa00389b71.
inline constexpr std::string_view kSubFormatGuidTail{"\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12};

// WAVE_FORMAT_EXTENSIBLE as sox, ffmpeg and libsndfile write it: the standard
// record with tag 0xFFFE and extra size 22, the valid bits, the channel mask
// and the sub-format GUID (`subFormat` as its first four bytes, then `guidTail`).
struct ExtensibleSpec {
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 24;
    uint16_t validBits = 24;
    uint32_t subFormat = 1;
    std::string_view guidTail = kSubFormatGuidTail;
    // 40 as written; less cuts the record short.
    uint32_t chunkSize = 40;
};
std::string ExtensibleFmtChunk(const ExtensibleSpec& format = {});

struct CuePointSpec {
    uint32_t id = 0;
    uint32_t sampleOffset = 0;
    uint32_t position = 0;
};
std::string CueChunk(const std::vector<CuePointSpec>& points);
// A cue chunk with a declared count and size that need not agree.
std::string CueChunkClaiming(uint32_t count, uint32_t sizeField, const std::vector<CuePointSpec>& points);
// `ltxt` with a purpose of exactly four bytes.
std::string LtxtChunk(uint32_t id, uint32_t length, std::string_view purpose, std::string_view text = {});
// `labl`/`note`: identifier, text, zero byte (and the pad byte when odd).
std::string LablChunk(uint32_t id, std::string_view text);
std::string NoteChunk(uint32_t id, std::string_view text);

// `CSET` naming the code page of the file's texts (country, language and dialect 0).
std::string CsetChunk(uint16_t codePage);

// Deterministic pseudo-random sample bytes.
std::string SampleBytes(size_t count, uint32_t seed = 1);

// A `RIFF`/`WAVE` file made of the chunks appended in order.
class WavBuilder {
public:
    WavBuilder& Fmt(const FmtSpec& format = {}) { return Add(FmtChunk(format)); }
    WavBuilder& Data(std::string_view samples, bool pad = true) { return Add(Chunk("data", samples, pad)); }
    WavBuilder& Add(std::string_view chunkBytes);
    // The `RIFF` size claims this many bytes more than the file holds.
    WavBuilder& ClaimExtra(int64_t bytes);
    WavBuilder& RiffSize(uint32_t sizeField);
    WavBuilder& FormType(std::string_view formType);

    std::string Build() const;
    // Builds and writes the file; returns `path`.
    std::string WriteTo(const std::string& path) const;

private:
    std::string body_;
    std::string formType_ = "WAVE";
    int64_t claimExtra_ = 0;
    bool fixedSize_ = false;
    uint32_t riffSize_ = 0;
};

// A plain 16-bit stereo file at `rate` with `frames` frames and nothing else.
std::string PlainWav(uint32_t frames, uint32_t rate = 44100);
// 16-bit stereo at `rate`, `seconds` long, with one cue point a second from 0 on for each label:
// plain markers, a point and a label without `ltxt`, as most editors and libsndfile write them.
std::string PlainMarkerWav(const std::vector<std::string>& labels, uint32_t rate = 44100, uint32_t seconds = 10);

// The chunks at the top level of a RIFF file (inside `RIFF`), read by the
// strict rules (pad byte after every odd size), for checking what was written.
struct FoundChunk {
    std::string id;
    uint32_t size = 0;
    uint64_t offset = 0;  // of the header
    std::string data;     // clipped at the end of the file
};
std::vector<FoundChunk> TopLevelChunks(std::string_view fileBytes);
// The sub-chunks of a list's data (after its form type).
std::vector<FoundChunk> SubChunks(std::string_view listData);

}  // namespace ms::test
