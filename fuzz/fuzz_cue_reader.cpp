// Arbitrary bytes as a cue sheet: reading never fails, whatever the audio
// files it names turn out to hold, and the cues it yields can be written as
// a sheet again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "files/cue_sheet_reader.h"
#include "files/cue_sheet_writer.h"

namespace {

// Audio files made up from their names: missing, tiny, huge or of odd rates,
// so that offsets and the closing of the last track meet extreme values.
ms::CueSheetAudioInfo MadeUpAudio(const std::string& path)
{
    const size_t h = std::hash<std::string>{}(path);
    switch (h % 5) {
    case 0: return {};
    case 1: return {1, 1};
    case 2: return {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    case 3: return {static_cast<int64_t>(h >> 8), static_cast<int32_t>(h >> 40) | 1};
    default: return {44100 * 60, 44100};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int32_t maxCues = size > 0 ? 1 + data[0] % 64 : 1;
    const ms::CueSheetReadOptions options{"/sheets/fuzz.cue", maxCues, size % 2 == 0, MadeUpAudio};
    const ms::CueSheetContent read = ms::ReadCueSheet(bytes, options);
    if (read.Cues.size() > static_cast<size_t>(maxCues)) std::abort();
    if (read.Error && !read.Cues.empty()) std::abort();
    if (read.SampleRate <= 0) std::abort();

    ms::CueSheetOptions writer;
    writer.InsertGaps = size % 3 == 0;
    writer.GapIsPreGap = size % 5 != 0;
    writer.GapTime = "2";
    writer.AddOffset = size % 7 == 0;
    writer.OffsetTime = "-3.5";
    const ms::CueSheetAlbum album{read.FirstAudioFile, "WAVE", read.AlbumPerformer, read.AlbumTitle};
    (void)ms::RenderCueSheet(read.Cues, read.SampleRate, album, writer);
    (void)ms::ParseCdTime(bytes);
    return 0;
}
