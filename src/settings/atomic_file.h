#pragma once
// Whole-file reads and all-or-nothing file replacement for small files such
// as the settings file. Errors come back as messages that name the file.

#include <optional>
#include <string>

#include "core/user_message.h"

namespace ms {

// Reads the whole file into `bytes`. A missing file sets `missing` and is
// not an error.
std::optional<UserMessage> ReadWholeFile(const std::string& path, std::string& bytes, bool& missing);

// Writes `bytes` to a new file beside the target, flushes it to disk and
// renames it over the target, so a failure at any point leaves the old file
// as it was. A symbolic link is followed, so the link itself stays in place;
// an existing file keeps its permissions.
std::optional<UserMessage> ReplaceFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace ms
