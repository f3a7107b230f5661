#pragma once
// Cues as comma-separated values (RFC 4180: a header row, CR LF line ends, fields quoted where
// they hold a comma, a quote or a line end), and cues read back from such a table. Texts are
// written as their bytes.

#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <string_view>

#include "files/listed_file.h"

namespace ms {

// The header row "path,number,begin,length,begin_seconds,length_seconds,label,note,type,sample_rate".
std::string CueCsvHeader();
// One row per cue, each ending with CR LF.
std::string RenderCueCsvRows(const ListedFile& file);
// The same rows handed to `write` in pieces of about a megabyte.
void WriteCueCsvRows(const ListedFile& file, const std::function<void(std::string_view)>& write);

// Columns are found by their header names, in any order; "begin" or "begin_seconds" is needed,
// the others are optional. Frames count at the row's "sample_rate", or at `targetRate` without
// one. Rows of several rates are refused: a list has one rate. The list's Paths are those of the
// "path" column (also with an error); rows of several paths are refused unless `onlyPath` takes
// only the rows of that path.
ImportedList ParseCueCsv(std::string_view text, int32_t targetRate,
                         const std::optional<std::string>& onlyPath = std::nullopt);

}  // namespace ms
