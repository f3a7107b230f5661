// Arbitrary bytes as a WAV file, read, written back with its own cues and
// read again: the sample data and everything before it stay as they were,
// the file never ends inside its samples, the cues come back as the format
// keeps them, and a second write changes nothing.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "riff/wav_cue_writer.h"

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

// What a cue looks like after a trip through the file.
ms::CUEARRAY Stored(ms::CUEARRAY cue, size_t index)
{
    if (cue.Label.empty()) cue.Label = "Cue " + std::to_string(index + 1);
    if (cue.Type.empty()) cue.Type = "rgn";
    return cue;
}

// Reads the file again; its cues must be `written` as the format keeps them.
ms::WavCueReadResult CheckReread(const std::vector<ms::CUEARRAY>& written)
{
    ms::WavCueReadResult again = ms::ReadWavCueFile(WorkFile(), {.MaxCues = 1000});
    if (again.Error || again.Cues.size() != written.size()) std::abort();
    for (size_t i = 0; i < written.size(); ++i)
        if (!ms::SameCueContent(again.Cues[i], Stored(written[i], i))) std::abort();
    return again;
}

// Writes the file's own cues back; returns the bytes written.
std::string WriteBack(const ms::WavCueReadResult& layout)
{
    if (!ms::WriteWavCueTail(WorkFile(), layout, layout.Cues).Written) std::abort();
    return FileBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::ofstream(WorkFile(), std::ios::binary | std::ios::trunc) << original;
    const ms::WavCueReadResult layout = ms::ReadWavCueFile(WorkFile(), {.MaxCues = 1000});
    if (layout.Error) return 0;

    const ms::CueWriteResult result = ms::WriteWavCueTail(WorkFile(), layout, layout.Cues);
    const std::string written = FileBytes();
    if (!result.Written) {
        if (written != original) std::abort();
        return 0;
    }
    const uint64_t dataEnd = layout.Extent.DataEndOffset;
    if (written.size() < dataEnd) std::abort();
    const uint64_t sizeField = layout.Extent.RiffSizeOffset;
    if (written.compare(0, sizeField, original, 0, sizeField) != 0) std::abort();
    if (written.compare(sizeField + 4, dataEnd - sizeField - 4, original, sizeField + 4, dataEnd - sizeField - 4) != 0)
        std::abort();
    const ms::WavCueReadResult second = CheckReread(layout.Cues);

    // Once the cues are in the form the file keeps, writing is a fixed point.
    const std::string settled = WriteBack(second);
    if (WriteBack(CheckReread(second.Cues)) != settled) std::abort();
    return 0;
}
