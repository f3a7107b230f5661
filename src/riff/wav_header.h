#pragma once
// The one way the program locates the format and the sample data of a WAV
// file: `RIFF` (or `RF64`/`BW64` with its `ds64`), then `fmt ` inside it, then
// `data` after the `fmt ` chunk.

#include <cstdint>
#include <string>

#include "core/user_message.h"
#include "riff/chunk_walker.h"
#include "riff/ds64.h"
#include "riff/wav_format.h"

namespace ms {

struct WavHeader {
    ChunkInfo Riff;
    // Where the whole `fmt ` chunk stands, for readers of the bytes past the standard record.
    ChunkInfo Fmt;
    // The standard record as stored (an extensible file keeps its tag 0xFFFE here).
    WavFormatRecord Format;
    // What the samples are, by SampleFormatTag: kWaveFormatPcm or kWaveFormatIeeeFloat once
    // ReadWavFormat has passed the file.
    uint16_t SampleFormat = 0;
    ChunkInfo Data;
    // Only in RF64 and BW64 files.
    std::optional<Ds64> Ds64Chunk;

    // The sizes as the file means them: from `ds64` where a 32-bit field defers to it.
    uint64_t RiffSize() const;
    uint64_t DataSize() const;
    uint64_t RiffEnd() const { return Riff.DataOffset + RiffSize(); }
};

enum class WavHeaderProblem { None, MissingRiff, MissingFmt, MissingData, UnsupportedFormat, InvalidFormat };

// Walks from the start of the source. The format must be integer PCM or IEEE
// float by SampleFormatTag (extensible records of those included), and a
// record without channels or without a sample rate is invalid: no time in
// such a file can be computed.
WavHeaderProblem ReadWavFormat(const ByteSource& source, WavHeader& header);

// Where the sample data ends, as far as the file holds it.
struct WavDataExtent {
    uint64_t DataOffset = 0;     // first sample byte
    uint64_t DataEndOffset = 0;  // just past the sample data the file holds, no pad byte
    // Where the `RIFF` chunk declares its end minus the file's length: positive when the file is
    // shorter than its header declares. Only reported; it moves nothing.
    int64_t LengthShortfall = 0;
    // The `RIFF` chunk's size field: offset 4, unless bytes that are no chunk of this file stand
    // before it.
    uint64_t RiffSizeOffset = 4;
    // The `data` chunk's size field and what it declares (from `ds64` in RF64 files).
    uint64_t DataSizeOffset = 0;
    uint64_t DeclaredDataSize = 0;
    // RF64 and BW64 keep their sizes here instead of the 32-bit fields.
    std::optional<Ds64> Ds64Chunk;
    uint64_t FileLength = 0;
    // A recorder that stopped before finishing its header left a placeholder `data` size.
    bool UnfinishedHeader = false;

    uint64_t SampleBytes() const { return DataEndOffset - DataOffset; }
    // The `data` size field no longer says where the samples end (the file was cut inside them,
    // or the header was never finished); a write sets it to the bytes held.
    bool DataSizeNeedsFix() const { return SampleBytes() != DeclaredDataSize; }
};

// The declared sample data as far as the file holds it. Only a header that was never finished
// (a `data` size of 0xFFFFFFFF, or of 0 with a `RIFF` size that ends at or before the samples or
// is 0xFFFFFFFF) gives the samples up to the end of the file: a recorder that stopped keeps its
// audio. A file longer than its `RIFF` chunk (an appended tag, garbage) keeps its declared samples.
WavDataExtent ComputeDataExtent(const WavHeader& header, uint64_t fileLength);

// Bytes per frame from the bits (integer division) and the channel count;
// the block alignment field is not trusted.
uint32_t BytesPerFrame(const WavFormatRecord& format);

// Whole frames of sample data the file holds (a file cut short plays what is left, an unfinished
// header plays to the end of the file). RF64 recordings pass 2^31 frames: the count is 64-bit.
int64_t FramesHeld(const WavHeader& header, uint64_t fileLength);

struct AudioFileInfo {
    bool Playable = false;
    int64_t FrameCount = 0;
    int32_t SampleRate = 0;
};

// What the program needs of a file when it becomes the selected audio file;
// never tells the person anything.
AudioFileInfo ReadAudioFileInfo(const std::string& fileName);
AudioFileInfo ReadAudioFileInfo(const ByteSource& source);

// "Cannot find '<name>' chunk." with the caption "Error in RIFF file".
UserMessage ReportMissingChunk(const std::string& chunkName);

}  // namespace ms
