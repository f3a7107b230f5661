// Arbitrary bytes as the lists an import reads (ffmpeg chapters, CSV, JSON): reading never fails,
// chapters that are read lie inside the positions a WAV file can hold, and a list of several
// files is never read as the cues of one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/cue_csv.h"
#include "files/cue_json.h"
#include "files/ffmetadata_chapters.h"

namespace {

// A list of several files is only ever read for one of them.
void CheckPaths(const ms::ImportedList& list)
{
    if (list.Error.empty() && list.Paths.size() > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ms::ImportedList chapters = ms::ParseFfmetadataChapters(bytes, 44100, 441000);
    if (chapters.Error.empty()) {
        if (!ms::IsFfmetadataText(bytes)) std::abort();
        // Chapters start at or after 0 and end at or after their start (CSV and JSON may hold
        // positions before the start, which the write refuses).
        for (const ms::CUEARRAY& cue : chapters.Cues)
            if (cue.Begin < 0 || cue.Length < 0) std::abort();
    }
    // The same bytes through the other readers a .csv or .json import may take.
    CheckPaths(ms::ParseCueCsv(bytes, 44100));
    CheckPaths(ms::ParseCueJson(bytes, 44100));
    return 0;
}
