/*
 * Turns one file's cues into the text of a chosen format by calling that format's renderer. The
 * cue list file and the cue sheet also draw on the export settings; the other formats need the
 * listed file alone.
 */
#include "files/list_export.h"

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

}  // namespace

std::string RenderListExport(ListFormat format, const ListedFile& file, const ExportSettings& settings)
{
    switch (format) {
    case ListFormat::Clt: return RenderCueListFile(settings.Prefix, file.SampleRate, file.Cues);
    case ListFormat::Cue: return RenderSheet(file, settings);
    case ListFormat::Json: return RenderCueJson(file) + "\n";
    case ListFormat::Csv: return CueCsvHeader() + RenderCueCsvRows(file);
    case ListFormat::Labels: return RenderLabelTrack(file);
    case ListFormat::Chapters: return RenderFfmetadataChapters(file);
    }
    // Reached only by a value outside the enumerators, which gives an empty text.
    return {};
}

}  // namespace ms
