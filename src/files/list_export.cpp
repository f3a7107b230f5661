#include "files/list_export.h"

#include <algorithm>

#include "files/cue_csv.h"
#include "files/cue_json.h"
#include "files/cue_list_file.h"
#include "files/ffmetadata_chapters.h"
#include "files/label_track.h"

namespace ms {

namespace {

// CD-Text is written as the texts read in the file's code page, as the window writes it.
std::string RenderSheet(const ListedFile& file, const ExportSettings& settings)
{
    // A copy, so that the file's code page can be set while the caller's settings stay as they
    // are.
    CueSheetAlbum album = settings.Album;
    album.SourceCodePage = file.CodePage;
    return RenderCueSheet(file.Cues, file.SampleRate, album, settings.SheetOptions);
}

constexpr auto kBeginsEarlier = [](const CUEARRAY& a, const CUEARRAY& b) { return a.Begin < b.Begin; };

// Tracks and chapters run from one cue to the next in time, whatever order the list keeps its
// cues in (a WAV keeps them in the order they were written).
std::string RenderInTimeOrder(ListFormat format, const ListedFile& file, const ExportSettings& settings)
{
    std::vector<CUEARRAY> sorted = file.Cues.ToVector();
    std::stable_sort(sorted.begin(), sorted.end(), kBeginsEarlier);
    return RenderListExport(format, {file.Path, file.SampleRate, file.FrameCount, sorted, file.CodePage}, settings);
}

}  // namespace

std::string RenderListExport(ListFormat format, const ListedFile& file, const ExportSettings& settings)
{
    const bool timed = format == ListFormat::Cue || format == ListFormat::Chapters;
    if (timed && !std::is_sorted(file.Cues.begin(), file.Cues.end(), kBeginsEarlier))
        return RenderInTimeOrder(format, file, settings);
    switch (format) {
    case ListFormat::Clt: return RenderCueListFile(settings.Prefix, file.SampleRate, file.Cues);
    case ListFormat::Cue: return RenderSheet(file, settings);
    case ListFormat::Json: return RenderCueJson(file) + "\n";
    case ListFormat::Csv: return CueCsvHeader() + RenderCueCsvRows(file);
    case ListFormat::Labels: return RenderLabelTrack(file);
    case ListFormat::Chapters: return RenderFfmetadataChapters(file);
    }
    return {};
}

}  // namespace ms
