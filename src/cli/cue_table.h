#pragma once
// The plain table `list` prints: the columns of the window's cue table, times in the active
// display format, columns padded to their widest cell.

#include <functional>
#include <string>
#include <string_view>

#include "core/cue_formatter.h"
#include "files/listed_file.h"

namespace ms::cli {

std::string RenderCueTable(const ListedFile& file, const RenderContext& context);
// The same text handed to `write` in pieces of about a megabyte.
void WriteCueTable(const ListedFile& file, const RenderContext& context,
                   const std::function<void(std::string_view)>& write);

}  // namespace ms::cli
