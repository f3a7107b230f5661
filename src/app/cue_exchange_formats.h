#pragma once
// The list file formats the window imports and exports, as its file dialogs offer them: one
// table gives each filter its format, so a filter's position and its format cannot drift apart.

#include <optional>
#include <string>

#include "app/ui_port.h"
#include "files/list_format.h"

namespace ms {

enum class ExchangeDirection { Import, Export };

// "Text|pattern|..." for the dialog of `direction`: every format the window reads (import, led
// by one filter for all of them) or writes (export), then "All files".
std::string ExchangeFilter(ExchangeDirection direction);

// The format of a chosen file: its extension names it; the chosen filter does when the extension
// names none, or tells chapters from label tracks, which share .txt. Nothing when neither tells,
// or for a format that cannot go that way (chapters are written only).
std::optional<ListFormat> ExchangeFormatOf(const FileChoice& choice, ExchangeDirection direction);

}  // namespace ms
