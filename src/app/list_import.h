#pragma once
// Cues read from a list file of any of the exchange formats, made ready for the list the way the
// window's loaders make them: owner marks applied, duplicates dropped.

#include <optional>
#include <string>

#include "files/list_format.h"
#include "files/listed_file.h"
#include "settings/settings.h"

namespace ms {

struct ImportSource {
    std::string Path;  // as named on the command line; "-" for standard input
    std::string Bytes;
    ListFormat Format = ListFormat::Clt;
    // The owner prefix for a cue list file that names none, when prefixes are on.
    std::optional<std::string> Prefix;
    // Only the cues the list gives this file (its path column or field); without it, a list that
    // names several files is refused.
    std::optional<std::string> OnlyPath;
};

// The WAV file a list is imported into.
struct ImportTarget {
    // Times in seconds become frames at this rate.
    int32_t Rate = 0;
    // The end of its audio at that rate (0 when unknown): where the last chapter of a chapters
    // file ends when it was a point.
    int64_t Frames = 0;
    // The code page its `CSET` chunk names (0 without one).
    uint16_t CodePage = 0;
};

// Whether ImportList puts the list's texts in the target's code page (JSON, label tracks and
// chapters hold Unicode text); cue list files, cue sheets and CSV bring their own bytes, so an
// import of them need not learn the target's code page.
bool TextsTakeTargetCodePage(const ImportSource& source);

// The list for `target`. A text that is not of the format, or that holds the cues of several
// files when no OnlyPath is given, gives an Error; Paths are the files the text names, also then.
// A label track (.txt) that begins with ";FFMETADATA1" is read as chapters.
ImportedList ImportList(const ImportSource& source, const ImportTarget& target, const Settings& settings);

}  // namespace ms
