#pragma once
// Where a command's text goes: standard output for "-", else a file replaced as a whole (written
// beside it, flushed and renamed), so a failed export never leaves half a list behind.

#include <string>
#include <string_view>

namespace ms::cli {

inline constexpr const char* kStandardStream = "-";

// The error text, or empty when the bytes were written.
std::string WriteOutput(const std::string& path, std::string_view bytes);

}  // namespace ms::cli
