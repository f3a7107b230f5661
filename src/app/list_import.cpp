/*
 * Brings a list file of any exchange format into one shape: pick the format, parse the bytes, then
 * convert texts, settle the sample rate and drop duplicates. The steps after parsing run in that
 * order and only on a list without an error. The format is settled once by FormatOfText, which the
 * query about the target's code page uses too, so the query and the import agree.
 */
#include "app/list_import.h"

#include <limits>

#include "app/audio_probe.h"
#include "core/cue_duplicates.h"
#include "core/text_decoding.h"
#include "files/cue_csv.h"
#include "files/cue_json.h"
#include "files/cue_list_file.h"
#include "files/cue_sheet_reader.h"
#include "files/ffmetadata_chapters.h"
#include "files/label_track.h"

namespace ms {
namespace {

ImportedList FromCueListFile(const ImportSource& source, const Settings& settings)
{
    CueListFileContent content = ParseCueListFile(source.Bytes);
    if (content.Error) return {{}, 0, content.Error->text};
    if (settings.UsePrefix) {
        // A prefix named in the file wins over the one the caller supplied.
        const std::string prefix = content.Prefix.empty() ? source.Prefix.value_or("") : content.Prefix;
        for (CUEARRAY& cue : content.Cues) ApplyOwnerPrefix(cue, prefix, kNoCodePage);
    }
    ImportedList list{std::move(content.Cues), content.SampleRate, {}};
    if (!content.CutLines.empty()) list.Notes.push_back(CutLinesNote(source.Path, content.CutLines));
    return list;
}

ImportedList FromCueSheet(const ImportSource& source, const Settings& settings)
{
    const CueSheetReadOptions options{source.Path, std::numeric_limits<int32_t>::max(), settings.DeleteDuplicateCues,
                                      ProbeAudioFile};
    CueSheetContent content = ReadCueSheet(source.Bytes, options);
    if (content.Error) return {{}, 0, content.Error->text};
    return {std::move(content.Cues), content.SampleRate, {}};
}

ListFormat FormatOfText(const ImportSource& source)
{
    // Only a source given as Labels is looked into; the other formats are taken as named, whatever
    // their bytes hold.
    return source.Format == ListFormat::Labels && IsFfmetadataText(source.Bytes) ? ListFormat::Chapters : source.Format;
}

ImportedList Parse(const ImportSource& source, ListFormat format, const ImportTarget& target, const Settings& settings)
{
    switch (format) {
    case ListFormat::Clt: return FromCueListFile(source, settings);
    case ListFormat::Cue: return FromCueSheet(source, settings);
    case ListFormat::Json: return ParseCueJson(source.Bytes, target.Rate, source.OnlyPath);
    case ListFormat::Csv: return ParseCueCsv(source.Bytes, target.Rate, source.OnlyPath);
    case ListFormat::Labels: return ParseLabelTrack(source.Bytes, target.Rate);
    case ListFormat::Chapters: return ParseFfmetadataChapters(source.Bytes, target.Rate, target.Frames);
    }
    // Reached only by a value outside the enumerators, which gives an empty list without an error.
    return {};
}

// JSON, label tracks and chapters hold Unicode text, words as a person typed them: they go in the
// code page the WAV file names, as typed text does. Cue list files, cue sheets and CSV bring their
// bytes.
bool HoldsTypedText(ListFormat format)
{
    return format == ListFormat::Json || format == ListFormat::Labels || format == ListFormat::Chapters;
}

void StoreTextsIn(ImportedList& list, ListFormat format, uint16_t codePage)
{
    if (!HoldsTypedText(format)) return;
    list.CodePage = codePage;
    for (CUEARRAY& cue : list.Cues) {
        TypedText label = StoreTypedText(cue.Label, codePage);
        TypedText note = StoreTypedText(cue.Note, codePage);
        // The bytes and their UTF-8 flag come from the same conversion and must be replaced
        // together, or the text would later be read in the wrong encoding.
        cue.Label = std::move(label.Bytes);
        cue.LabelInUtf8 = label.InUtf8;
        cue.Note = std::move(note.Bytes);
        cue.NoteInUtf8 = note.InUtf8;
    }
}

}  // namespace

bool TextsTakeTargetCodePage(const ImportSource& source)
{
    return HoldsTypedText(FormatOfText(source));
}

ImportedList ImportList(const ImportSource& source, const ImportTarget& target, const Settings& settings)
{
    const ListFormat format = FormatOfText(source);
    ImportedList list = Parse(source, format, target, settings);
    if (!list.Error.empty()) return list;
    // Texts are converted before duplicates are sought, so cues are compared in the form the list
    // will hold.
    StoreTextsIn(list, format, target.CodePage);
    // A list that brings no rate takes the target's: 0 with a target of 44100 becomes 44100.
    if (list.SampleRate <= 0) list.SampleRate = target.Rate;
    if (settings.DeleteDuplicateCues) RemoveDuplicateCues(list.Cues, 0);
    return list;
}

}  // namespace ms
