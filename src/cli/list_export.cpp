/*
 * Turns one file's cues into the text of the chosen list format by handing them to that format's
 * renderer; writing the text is left to the caller.
 */
#include "cli/list_export.h"

#include "cli/cue_csv.h"
#include "cli/cue_json.h"
#include "cli/ffmetadata_chapters.h"
#include "cli/label_track.h"
#include "files/cue_list_file.h"

namespace ms::cli {

std::string RenderListExport(ListFormat format, const ListedFile& file, const ExportSettings& settings)
{
    switch (format) {
    // The prefix matters only here, and the album and sheet options only to the cue sheet.
    case ListFormat::Clt: return RenderCueListFile(settings.Prefix, file.SampleRate, file.Cues);
    case ListFormat::Cue: return RenderCueSheet(file.Cues, file.SampleRate, settings.Album, settings.SheetOptions);
    case ListFormat::Json: return RenderCueJson(file) + "\n";
    case ListFormat::Csv: return CueCsvHeader() + RenderCueCsvRows(file);
    case ListFormat::Labels: return RenderLabelTrack(file);
    case ListFormat::Chapters: return RenderFfmetadataChapters(file);
    }
    return {};
}

}  // namespace ms::cli
