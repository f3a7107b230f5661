// Arbitrary bytes as a cue list file: reading never fails, and whatever was
// read is written and read back to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/cue_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ms::CueListFileContent read = ms::ParseCueListFile(bytes);
    if (read.Error) {
        if (!read.Cues.empty()) std::abort();
        return 0;
    }
    const std::string written = ms::RenderCueListFile(read.Prefix, read.SampleRate, read.Cues);
    const ms::CueListFileContent again = ms::ParseCueListFile(written);
    if (again.Error || again.OlderForm || again.EndsInsideRecord) std::abort();
    if (again.Prefix != read.Prefix || again.SampleRate != read.SampleRate) std::abort();
    if (again.Cues.size() != read.Cues.size()) std::abort();
    for (size_t k = 0; k < read.Cues.size(); ++k)
        if (!ms::SameCueContent(again.Cues[k], read.Cues[k])) std::abort();
    return 0;
}
