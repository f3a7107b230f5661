// Arbitrary bytes as a WAV file: the cue reader never crashes, reads no more
// than the capacity allows, and a file on disk reads exactly as the same
// bytes in memory.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "riff/wav_cue_reader.h"

namespace {

const std::string& InputFile()
{
    // The lambda runs on the first call only, so one temporary file serves the whole process and
    // each input overwrites the last.
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-wav-reader-XXXXXX").string();
        // mkstemp writes the chosen name over the X's in place, so `pattern` holds the real path
        // afterwards.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return pattern;
    }();
    return path;
}

bool SameCues(const ms::WavCueReadResult& a, const ms::WavCueReadResult& b)
{
    // Sizes are compared first because the loop indexes both lists by the length of `a`.
    if (a.Cues.size() != b.Cues.size()) return false;
    for (size_t i = 0; i < a.Cues.size(); ++i)
        if (!ms::SameCueContent(a.Cues[i], b.Cues[i]) || a.Cues[i].Id != b.Cues[i].Id) return false;
    return true;
}

// InputFile() must already hold `bytes`, since the second read takes them from disk.
void Check(const std::string& bytes, const ms::WavCueReadOptions& options)
{
    const ms::MemoryByteSource memory(bytes);
    const ms::WavCueReadResult fromMemory = ms::ReadWavCueData(memory, options);
    const ms::WavCueReadResult fromFile = ms::ReadWavCueFile(InputFile(), options);
    if (fromMemory.Error != fromFile.Error || fromMemory.Warnings != fromFile.Warnings ||
        fromMemory.Notes != fromFile.Notes)
        std::abort();
    if (fromMemory.PointCount != fromFile.PointCount || !SameCues(fromMemory, fromFile)) std::abort();
    if (fromMemory.Error && !fromMemory.Cues.empty()) std::abort();
    // MaxCues bounds the cue index, not the count: StartIndex 3 with MaxCues 5 leaves room for 2
    // cues.
    if (fromMemory.Cues.size() > static_cast<size_t>(options.MaxCues - options.StartIndex)) std::abort();
    if (fromMemory.Cues.size() > fromMemory.PointCount) std::abort();
    if (options.CountOnly && !fromMemory.Cues.empty()) std::abort();
    const ms::WavDataExtent& extent = fromMemory.Extent;
    if (fromMemory.HasExtent && extent.DataEndOffset < extent.DataOffset) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Check reads it.
    std::ofstream(InputFile(), std::ios::binary | std::ios::trunc) << bytes;
    Check(bytes, {.StartIndex = 0, .MaxCues = 1000, .CountOnly = false});
    Check(bytes, {.StartIndex = 3, .MaxCues = 5, .CountOnly = false});
    Check(bytes, {.StartIndex = 0, .MaxCues = 1000, .CountOnly = true});
    return 0;
}
