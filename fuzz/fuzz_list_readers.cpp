// Arbitrary bytes as the lists an import reads (ffmpeg chapters, CSV, JSON): reading never fails,
// a text that is read gives cues inside the positions a WAV file can hold, and a list of several
// files is never read as the cues of one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/cue_csv.h"
#include "files/cue_json.h"
#include "files/ffmetadata_chapters.h"

namespace {

void CheckList(const ms::ImportedList& list)
{
    if (!list.Error.empty()) return;
    if (list.Paths.size() > 1) std::abort();
    for (const ms::CUEARRAY& cue : list.Cues)
        if (cue.Begin < 0 || cue.Length < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ms::ImportedList chapters = ms::ParseFfmetadataChapters(bytes, 44100, 441000);
    CheckList(chapters);
    if (chapters.Error.empty() && !ms::IsFfmetadataText(bytes)) std::abort();
    // The same bytes through the other readers a .txt, .csv or .json import may take.
    CheckList(ms::ParseCueCsv(bytes, 44100));
    const ms::ImportedList json = ms::ParseCueJson(bytes, 44100);
    if (json.Error.empty() && json.Paths.size() > 1) std::abort();
    return 0;
}
