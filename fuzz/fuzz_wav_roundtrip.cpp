// Arbitrary bytes as a WAV file, read, written back with its own cues and
// read again: every sample byte the file held stays as it was, and so does
// everything before the samples but the header fields a write must follow;
// the new cue data lies inside the file, the `RIFF` size is the length - 8,
// the cues come back as the format keeps them, and a second write changes
// nothing.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "riff/cue_records.h"
#include "riff/little_endian.h"
#include "riff/wav_cue_file.h"

namespace {

const std::string& WorkFile()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-wav-roundtrip-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return pattern;
    }();
    return path;
}

std::string FileBytes()
{
    std::ifstream in(WorkFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the file again; its cues must be `written` as the format keeps them, which is what a
// write's merge takes them for.
ms::WavCueReadResult CheckReread(const std::vector<ms::CUEARRAY>& written)
{
    ms::WavCueReadResult again = ms::ReadWavCueFile(WorkFile(), {.MaxCues = 1000});
    const std::vector<ms::CUEARRAY> expected = ms::CuesAsWritten(written);
    if (again.Error || again.Cues.size() != expected.size()) std::abort();
    for (size_t i = 0; i < expected.size(); ++i)
        if (!ms::SameCueContent(again.Cues[i], expected[i])) std::abort();
    return again;
}

ms::CueWriteResult WriteCues(const ms::WavCueReadResult& layout, const std::vector<ms::CUEARRAY>& cues)
{
    ms::WavCueFile file(WorkFile());
    return file.Write(layout, cues);
}

// Writes the file's own cues back; returns the bytes written.
std::string WriteBack(const ms::WavCueReadResult& layout)
{
    if (!WriteCues(layout, layout.Cues).Written) std::abort();
    return FileBytes();
}

// The bytes before the samples, but for the fields a write may change.
std::string Front(std::string bytes, const ms::WavCueReadResult& layout)
{
    bytes.resize(layout.Extent.DataOffset);
    for (const uint64_t field : {layout.Extent.RiffSizeOffset, layout.Extent.DataSizeOffset})
        if (field + 4 <= bytes.size()) bytes.replace(field, 4, "????");
    for (const auto& chunk : {layout.Location.BeforeData.CueChunk, layout.Location.BeforeData.AdtlList})
        if (chunk) bytes.replace(chunk->HeaderOffset(), 4, "????");
    // An RF64 file keeps its sizes in ds64.
    if (const auto& ds64 = layout.Extent.Ds64Chunk; ds64 && ds64->DataOffset + 24 <= bytes.size())
        bytes.replace(ds64->DataOffset, 24, std::string(24, '?'));
    return bytes;
}

uint64_t RiffSizeField(const std::string& written, const ms::WavDataExtent& extent)
{
    if (extent.Ds64Chunk) return ms::ReadLe64(written.data() + extent.Ds64Chunk->RiffSizeOffset());
    return ms::ReadLe32(written.data() + extent.RiffSizeOffset);
}

void CheckWrittenFile(const std::string& original, const std::string& written, const ms::WavCueReadResult& layout)
{
    const ms::WavDataExtent& extent = layout.Extent;
    if (written.size() < extent.DataEndOffset) std::abort();
    if (Front(written, layout) != Front(original, layout)) std::abort();
    if (written.compare(extent.DataOffset, extent.SampleBytes(), original, extent.DataOffset, extent.SampleBytes()) != 0)
        std::abort();
    if (RiffSizeField(written, extent) != written.size() - extent.RiffSizeOffset - 4) std::abort();
    // The new cue chunk and list follow the samples (and their pad byte) and lie inside the file,
    // and the data size says where the samples end.
    const ms::FileByteSource source(WorkFile());
    const ms::WavCueReadResult reread = ms::ReadWavCueData(source, {.MaxCues = 1000});
    if (reread.Extent.DeclaredDataSize != extent.SampleBytes()) std::abort();
    const auto& after = reread.Location.AfterData;
    if (!after.CueChunk || !after.AdtlList) std::abort();
    if (after.CueChunk->HeaderOffset() != extent.DataEndOffset + extent.SampleBytes() % 2) std::abort();
    if (after.CueChunk->End() > written.size() || after.AdtlList->End() > written.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::ofstream(WorkFile(), std::ios::binary | std::ios::trunc) << original;
    const ms::WavCueReadResult layout = ms::ReadWavCueFile(WorkFile(), {.MaxCues = 1000});
    if (layout.Error) return 0;

    const ms::CueWriteResult result = WriteCues(layout, layout.Cues);
    const std::string written = FileBytes();
    if (!result.Written) {
        if (written != original) std::abort();
        return 0;
    }
    CheckWrittenFile(original, written, layout);
    const ms::WavCueReadResult second = CheckReread(layout.Cues);

    // Once the cues are in the form the file keeps, writing is a fixed point.
    const std::string settled = WriteBack(second);
    if (WriteBack(CheckReread(second.Cues)) != settled) std::abort();
    return 0;
}
