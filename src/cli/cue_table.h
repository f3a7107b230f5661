#pragma once
// The plain table `list` prints: the columns of the window's cue table, times in the active
// display format, columns padded to their widest cell.

#include <string>

#include "core/cue_formatter.h"
#include "files/listed_file.h"

namespace ms::cli {

std::string RenderCueTable(const ListedFile& file, const RenderContext& context);

}  // namespace ms::cli
