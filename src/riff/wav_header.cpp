#include "riff/wav_header.h"

#include <algorithm>
#include <cstring>

#include "riff/little_endian.h"

namespace ms {
namespace {

// An RF64 or BW64 file starts with its 12-byte header and its `ds64` chunk; without `ds64` its
// sizes are unknown and it is read as having no `RIFF` chunk.
std::optional<ChunkInfo> Rf64Header(const ByteSource& source, WavHeader& header)
{
    unsigned char raw[kListHeaderBytes];
    if (!source.ReadAt(0, raw, sizeof raw) || !IsRf64Id(ReadLe32(raw))) return std::nullopt;
    header.Ds64Chunk = ReadDs64(source);
    if (!header.Ds64Chunk) return std::nullopt;
    ChunkInfo riff;
    riff.Id = ReadLe32(raw);
    riff.Size = ReadLe32(raw + 4);
    riff.FormType = ReadLe32(raw + 8);
    riff.DataOffset = kChunkHeaderBytes;
    return riff;
}

}  // namespace

uint64_t WavHeader::RiffSize() const
{
    return Ds64Chunk && Riff.Size == kSizeInDs64 ? Ds64Chunk->RiffSize : Riff.Size;
}

uint64_t WavHeader::DataSize() const
{
    return Ds64Chunk && Data.Size == kSizeInDs64 ? Ds64Chunk->DataSize : Data.Size;
}

WavHeaderProblem ReadWavFormat(const ByteSource& source, WavHeader& header)
{
    ChunkCursor cursor(source);
    header.Ds64Chunk.reset();
    auto riff = Rf64Header(source, header);
    if (riff) cursor.Seek(kListHeaderBytes);
    else riff = cursor.DescendChunk(kFourCCRiff, nullptr);
    if (!riff) return WavHeaderProblem::MissingRiff;
    header.Riff = *riff;

    const auto fmt = cursor.DescendChunk(kFourCCFmt, &header.Riff);
    if (!fmt) return WavHeaderProblem::MissingFmt;
    header.Fmt = *fmt;
    const std::string fmtData =
        source.ReadUpTo(fmt->DataOffset, std::min<uint64_t>(fmt->Size, kExtensibleFormatBytes));
    header.Format = ParseFormatRecord(fmtData);
    const auto sampleFormat = SampleFormatTag(fmtData);
    if (!sampleFormat) return WavHeaderProblem::UnsupportedFormat;
    header.SampleFormat = *sampleFormat;
    if (header.Format.Channels == 0 || header.Format.SamplesPerSec == 0) return WavHeaderProblem::InvalidFormat;
    if (!cursor.AscendChunk(*fmt)) return WavHeaderProblem::MissingFmt;

    // The search goes on from the end of `fmt `: a `data` chunk stored before
    // it is not found.
    const auto data = cursor.DescendChunk(kFourCCData, &header.Riff);
    if (!data) return WavHeaderProblem::MissingData;
    header.Data = *data;
    return WavHeaderProblem::None;
}

namespace {

constexpr uint32_t kPlaceholderSize = 0xFFFFFFFF;

bool IsUnfinishedHeader(const WavHeader& header)
{
    if (header.DataSize() == kPlaceholderSize && !header.Ds64Chunk) return true;
    return header.DataSize() == 0 &&
           (header.RiffSize() == kPlaceholderSize || header.RiffEnd() <= header.Data.DataOffset);
}

}  // namespace

WavDataExtent ComputeDataExtent(const WavHeader& header, uint64_t fileLength)
{
    WavDataExtent extent;
    extent.FileLength = fileLength;
    extent.DataOffset = std::min(header.Data.DataOffset, fileLength);
    extent.RiffSizeOffset = header.Riff.HeaderOffset() + 4;
    extent.DataSizeOffset = header.Data.HeaderOffset() + 4;
    extent.DeclaredDataSize = header.DataSize();
    extent.Ds64Chunk = header.Ds64Chunk;
    extent.LengthShortfall = static_cast<int64_t>(header.RiffEnd()) - static_cast<int64_t>(fileLength);
    extent.UnfinishedHeader = IsUnfinishedHeader(header);
    // Added to the offset, a size from `ds64` (any 64-bit value) could wrap around to end the samples
    // before they start; one that reaches past the file ends with it.
    const uint64_t declaredEnd = extent.DataOffset + std::min(header.DataSize(), fileLength - extent.DataOffset);
    extent.DataEndOffset = extent.UnfinishedHeader ? fileLength : declaredEnd;
    return extent;
}

uint32_t BytesPerFrame(const WavFormatRecord& format)
{
    return uint32_t{format.BitsPerSample / 8u} * format.Channels;
}

int64_t FramesHeld(const WavHeader& header, uint64_t fileLength)
{
    const uint32_t bytesPerFrame = BytesPerFrame(header.Format);
    if (bytesPerFrame == 0) return 0;
    // A file's bytes fit 63 bits, and so do its frames.
    return static_cast<int64_t>(ComputeDataExtent(header, fileLength).SampleBytes() / bytesPerFrame);
}

AudioFileInfo ReadAudioFileInfo(const std::string& fileName)
{
    const FileByteSource source(fileName);
    return source.IsOpen() ? ReadAudioFileInfo(source) : AudioFileInfo{};
}

AudioFileInfo ReadAudioFileInfo(const ByteSource& source)
{
    AudioFileInfo info;
    WavHeader header;
    if (ReadWavFormat(source, header) != WavHeaderProblem::None) return info;
    info.FrameCount = FramesHeld(header, source.Size());
    info.SampleRate = static_cast<int32_t>(header.Format.SamplesPerSec);
    info.Playable = info.FrameCount > 0 && info.SampleRate > 0;
    return info;
}

UserMessage ReportMissingChunk(const std::string& chunkName)
{
    return {"Cannot find '" + chunkName + "' chunk.", "Error in RIFF file", MessageIcon::Error};
}

}  // namespace ms
