#pragma once
// Reading and writing whole files for the commands, with the person asked to
// retry when a file cannot be opened.

#include <optional>
#include <string>

#include "app/workspace.h"

namespace ms {

// The file's bytes. When it cannot be opened, shows `cannotOpenFormat` (one
// %s for the path) with Retry and Cancel until it opens or the person
// cancels (nothing then).
std::optional<std::string> ReadFileWithRetry(Workspace& ws, const std::string& path, const char* cannotOpenFormat);

enum class SaveOutcome { Saved, Cancelled, Failed };

// Replaces `path` by `bytes`. When the file cannot be created, shows
// `cannotOpenFormat` with Retry and Cancel; when writing fails, shows "Error
// writing to file '<path>'." and the old file stays as it was.
SaveOutcome SaveFileWithRetry(Workspace& ws, const std::string& path, const std::string& bytes,
                              const char* cannotOpenFormat);

}  // namespace ms
