#pragma once
// The one way the program locates the format and the sample data of a WAV
// file: `RIFF`, then `fmt ` inside it, then `data` after the `fmt ` chunk.

#include <cstdint>
#include <string>

#include "core/user_message.h"
#include "riff/chunk_walker.h"
#include "riff/wav_format.h"

namespace ms {

// Of a `fmt ` chunk only the standard record with its extra-size field is read.
inline constexpr uint64_t kWavFormatRecordBytes = 18;

struct WavHeader {
    ChunkInfo Riff;
    WavFormatRecord Format;
    ChunkInfo Data;
};

enum class WavHeaderProblem { None, MissingRiff, MissingFmt, MissingData, UnsupportedFormat, InvalidFormat };

// Walks from the start of the source. Of the format, the tag is judged
// (integer PCM and IEEE float pass, every other tag, the extensible one
// included, not), and a record without channels or without a sample rate
// is invalid: no time in such a file can be computed.
WavHeaderProblem ReadWavFormat(const ByteSource& source, WavHeader& header);

// Where the sample data ends when the file's length is taken into account.
struct WavDataExtent {
    uint64_t DataOffset = 0;     // first sample byte
    uint64_t DataEndOffset = 0;  // just past the sample data, no pad byte
    // Where the `RIFF` chunk declares its end minus the file's length:
    // positive when the file is shorter than its header declares.
    int64_t LengthShortfall = 0;
    // The `RIFF` chunk's size field: offset 4, unless bytes that are no
    // chunk of this file stand before it.
    uint64_t RiffSizeOffset = 4;
    uint64_t FileLength = 0;
    // The shortfall exceeds the declared sample data, so the header cannot
    // say where the samples end (DataEndOffset is then DataOffset).
    bool ShortfallExceedsData = false;

    uint64_t SampleBytes() const { return DataEndOffset - DataOffset; }
};

// The declared data length less the shortfall: a file cut short loses its
// last samples, not the chunks after them.
WavDataExtent ComputeDataExtent(const WavHeader& header, uint64_t fileLength);

// Bytes per frame from the bits (integer division) and the channel count;
// the block alignment field is not trusted.
uint32_t BytesPerFrame(const WavFormatRecord& format);

struct AudioFileInfo {
    bool Playable = false;
    int32_t FrameCount = 0;
    int32_t SampleRate = 0;
};

// What the program needs of a file when it becomes the selected audio file;
// never tells the person anything.
AudioFileInfo ReadAudioFileInfo(const std::string& fileName);

// "Cannot find '<name>' chunk." with the caption "Error in RIFF file".
UserMessage ReportMissingChunk(const std::string& chunkName);

}  // namespace ms
