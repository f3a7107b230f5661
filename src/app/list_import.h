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
};

// The list for a WAV file at `targetRate` (times in seconds become frames at that rate) whose
// `CSET` chunk names `targetCodePage` (0 without one). A format that cannot be imported
// (chapters) or a text that is not of the format gives an Error.
ImportedList ImportList(const ImportSource& source, int32_t targetRate, uint16_t targetCodePage,
                        const Settings& settings);

}  // namespace ms
