#pragma once
// Levels given on the command line: dBFS, with or without the unit ("-50dB", "-50dBFS", "-50").

#include <optional>
#include <string_view>

namespace ms::cli {

// A finite level at or below 0 dBFS; nothing for any other text.
std::optional<double> ParseLevelArgument(std::string_view text);

}  // namespace ms::cli
